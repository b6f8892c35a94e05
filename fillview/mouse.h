// The mouse zooms and pans the curve (see common/view.h): the world window
// shown is narrowed or moved, and still stretches with the window.
#pragma once

#include "../common/view.h"

void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);

// The window as the view sees it: the world window, the curve's box for the
// orientation, the window's size.
ViewWindow viewWindow();

// The part of the world window the view shows: -10..10 on both axes at the
// initial view.
ViewBox shownWorldBox();

// Puts the current view's mapping into the model-view matrix.
void applyView();

// The default reshape tells the program nothing: the frame calls this to
// bring a zoom deeper than the window's present size allows within bounds.
void fitViewToViewport();

// The drawing units that the window may light at the current view: the
// shown box and the line's reach beyond it.
ViewBox visibleBox();
