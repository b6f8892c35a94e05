// The mouse zooms and pans the curve (see common/view.h): the world window
// shown is narrowed or moved, and still stretches with the window.
#pragma once

void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);
