// The keys both programs handle alike: Esc ends the program, the left and
// right arrow keys step the level within the program's bounds and redraw.
#pragma once

void onKeyboard(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
