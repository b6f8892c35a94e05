// The window's event handlers other than the frame: view, keys, mouse,
// error report.
#pragma once

#include "../common/view.h"

void onReshape(int width, int height);

// What a window of that size (with an area) shows at the initial view: the
// shorter side spans -0.8 to 0.8, the figure keeps its proportions.
ViewBox initialViewBox(int width, int height);
void onKeyboard(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
void onIdle();

// The mouse zooms and pans the snowflake (see common/view.h); the labels
// stay where they are.
void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);

// The window as the view sees it, as the last reshape with an area left it.
ViewWindow viewWindow();

// The drawing units that the window may light at the current view: the
// shown box and the line's reach beyond it. Everything before a reshape.
ViewBox visibleBox();

// Arms onIdle so that it reports any OpenGL error left behind. onIdle disarms
// itself once no error is pending, so an untouched window costs no CPU.
void watchForGlErrors();
