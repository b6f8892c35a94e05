// The mouse zooms and pans the curve (see common/view.h): the world window
// shown is narrowed or moved, and still stretches with the window.
#pragma once

#include "../common/view.h"

void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);

// Puts the current view's mapping into the model-view matrix.
void applyView();

// The drawing units that the window may light at the current view: the
// shown box and the line's reach beyond it.
ViewBox visibleBox();
