// The frame and the key handlers of the Hilbert curve viewer.
#pragma once

void onDisplay();
void onKeyboard(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
