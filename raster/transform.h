// From a vertex in drawing units to the window: the fixed-function
// transform, the view volume's clip test, the viewport transform, and the
// clipping of a segment. Internal to the pixel rules.
#pragma once

#include "lines.h"

namespace raster_transform {

struct ClipVertex {
    float v[4];  // x, y, z, w
};

struct WindowVertex {
    float x;
    float y;
};

// Outside the view volume's x and y planes, as the generated code tests.
inline unsigned clipMask(const ClipVertex& c)
{
    unsigned mask = 0;
    if (c.v[0] > c.v[3])
        mask |= 1;
    if (0.0f > c.v[0] + c.v[3])
        mask |= 2;
    if (c.v[1] > c.v[3])
        mask |= 4;
    if (0.0f > c.v[1] + c.v[3])
        mask |= 8;
    return mask;
}

// A vertex as the renderer has it once transformed: in clip coordinates,
// which planes it lies beyond, and where it lands in the window.
struct TransformedVertex {
    ClipVertex clip;
    unsigned outside;
    WindowVertex window;
};

TransformedVertex transformed(const LineState& state, float x, float y);

// The window positions of what is left of the segment between two
// transformed vertices once clipped in clip coordinates against the planes
// either end lies beyond (an end beyond none keeps its own); false when
// nothing is left.
bool clipSegment(const LineState& state, const TransformedVertex& v0, const TransformedVertex& v1,
                 WindowVertex& w0, WindowVertex& w1);

}  // namespace raster_transform
