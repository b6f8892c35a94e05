// How flakeview's window frames the snowflake: the reshape handler keeps
// the shorter side at -0.8..0.8 drawing units, and the view (common/view.h)
// zooms and pans within that; and what the program tells the shell.
#pragma once

#include "../common/view.h"
#include "../shell/program.h"

void onReshape(int width, int height);

// What a window of that size (with an area) shows at the initial view: the
// shorter side spans -0.8 to 0.8, the figure keeps its proportions.
UnitBox initialViewBox(int width, int height);

// The window as the view sees it, as the last reshape with an area left it.
Framing windowFraming();
// The same for a window of `width` x `height` (an exported picture's).
Framing framingFor(int width, int height);

// Loads the view's mapping into the projection matrix.
void applyView();

// The drawing units that the window may light at the current view: the
// shown box and the line's reach beyond it. Everything before a reshape.
UnitBox visibleBox();

// flakeview for the shell's handlers: its level, the snowflake's walk and
// the window above.
extern const ViewerProgram flakeviewProgram;
