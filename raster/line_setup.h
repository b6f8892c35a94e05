// llvmpipe's set-up of a wide line in the window: the ends moved by the
// diamond-exit rule, the line widened along its minor axis into a quad, and
// the quad's pixels by the bottom-left fill convention. Internal to the
// pixel rules.
#pragma once

#include "lines.h"
#include "numbers.h"
#include "transform.h"

#include <algorithm>

namespace raster_line_setup {

using raster_transform::WindowVertex;

// Whether no pixel whose centre the fill convention puts between the two
// subpixel coordinates (with `bias` for ties) lies from `low` to `high`:
// the quad's bounding box along one axis, empty.
inline bool noPixelCentreBetween(int a, int b, int bias, int low, int high)
{
    using raster_numbers::shiftDown;
    const int first = std::max(shiftDown(std::min(a, b) + bias), low);
    const int last = std::min(shiftDown(std::max(a, b) + bias) - 1, high);
    return first > last;
}

// llvmpipe's set-up of a line that is not smoothed or multisampled.
void setUpLine(const LineState& state, WindowVertex a, WindowVertex b, PixelMask& mask);

}  // namespace raster_line_setup
