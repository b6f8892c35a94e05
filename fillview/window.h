// How fillview's window frames the curve: the world window -10..10 on both
// axes, stretched with the window (the toolkit's default reshape only sets
// the viewport), narrowed or moved by the view (common/view.h); and what the
// program tells the shell.
#pragma once

#include "../common/view.h"
#include "../shell/program.h"

// The window as the view sees it: the world window, the curve's box for the
// orientation, the window's size.
Framing windowFraming();

// The part of the world window the view shows: -10..10 on both axes at the
// initial view.
UnitBox shownWorldBox();

// Puts the current view's mapping into the model-view matrix.
void applyView();

// The default reshape tells the program nothing: the frame calls this to
// bring a zoom deeper than the window's present size allows within bounds.
void fitViewToViewport();

// The drawing units that the window may light at the current view: the
// shown box and the line's reach beyond it.
UnitBox visibleBox();

// Where the last walk of the curve left the pen.
extern float walkEndX;
extern float walkEndY;

// fillview for the shell's handlers: its level, the curve's walk in the
// orientation typed, and the window above.
extern const ViewerProgram fillviewProgram;
