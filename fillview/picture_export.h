// The Hilbert curve as a picture file instead of a window.
#pragma once

#include "../common/motion_picture.h"

// The window's side in pixels when it opens, and the picture's unless --size
// says otherwise.
constexpr int initialWindowSide = 700;

// What the window shows at its view (the initial one, unless the view of
// common/view.h says otherwise) when it is size x size pixels:
// the curve of `orientation` at `level`, -10..10 stretched over the window.
// With `morph` from 0 to 1, the figure a followed level change up from
// `level` shows that far on its way; with `colour`, the curve coloured by
// position.
Scene hilbertScene(int size, double morph = -1.0, bool colour = false);

// The same for one figure of a motion (common/motion_picture.h): the curve of `orientation` at the figure's level, raised.
Scene hilbertFigureScene(int size, const MotionFigure& figure, bool colour);
