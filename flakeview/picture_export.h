// The snowflake as a picture file instead of a window.
#pragma once

#include "../common/motion_picture.h"

// The window's side in pixels when it opens, and the picture's unless --size
// says otherwise.
constexpr int initialWindowSide = 900;

// What the window shows at its view (the initial one, unless the view of
// common/view.h says otherwise) when it is size x size pixels:
// the snowflake at `level`, then the three labels.
// With `morph` from 0 to 1, the figure a followed level change up from
// `level` shows that far on its way (its labels those of the next level);
// with `colour`, the curve coloured by position.
Scene snowflakeScene(int size, double morph = -1.0, bool colour = false);

// The same for one figure of a motion (common/motion_picture.h): the snowflake of the figure's level, raised, with its labels.
Scene snowflakeFigureScene(int size, const MotionFigure& figure, bool colour);
