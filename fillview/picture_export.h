// The Hilbert curve as a picture file instead of a window.
#pragma once

#include "../common/picture.h"

// The window's side in pixels when it opens, and the picture's unless --size
// says otherwise.
constexpr int initialWindowSide = 700;

// What the window shows at its view (the initial one, unless the view of
// common/view.h says otherwise) when it is size x size pixels:
// the curve of `orientation` at `level`, -10..10 stretched over the window.
Picture hilbertPicture(int size);
