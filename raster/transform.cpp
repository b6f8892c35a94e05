// The draw module's steps (src/gallium/auxiliary/draw): the generated
// vertex code's transform and clip test, and the clip stage.
#include "transform.h"

#include "numbers.h"

#include <algorithm>
#include <cmath>

namespace raster_transform {

using namespace raster_numbers;

namespace {

// The fixed-function position: one multiply and three multiply-adds down the
// matrix columns, each rounded (z = 0, w = 1 for two-component vertices).
ClipVertex toClip(const float m[16], float x, float y)
{
    ClipVertex c;
    for (int i = 0; i < 4; ++i) {
        float t = x * m[i];
        t = y * m[4 + i] + t;
        t = 0.0f * m[8 + i] + t;
        c.v[i] = 1.0f * m[12 + i] + t;
    }
    return c;
}

WindowVertex toWindowGenerated(const LineState& state, const ClipVertex& c)
{
    // The flat views' w is 1, whose reciprocal needs no division.
    const float oneOverW = c.v[3] == 1.0f ? 1.0f : 1.0f / c.v[3];
    return {fusedMultiplyAdd(c.v[0] * oneOverW, state.scale[0], state.translate[0]),
            fusedMultiplyAdd(c.v[1] * oneOverW, state.scale[1], state.translate[1])};
}

WindowVertex toWindowClipped(const LineState& state, const ClipVertex& c)
{
    const float oneOverW = 1.0f / c.v[3];
    return {c.v[0] * oneOverW * state.scale[0] + state.translate[0],
            c.v[1] * oneOverW * state.scale[1] + state.translate[1]};
}

float clipDistance(const ClipVertex& c, int plane, float factor)
{
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    p[plane / 2] = (plane % 2 == 0) ? -factor : factor;
    return c.v[0] * p[0] + c.v[1] * p[1] + c.v[2] * p[2] + c.v[3] * p[3];
}

ClipVertex interpolate(float t, const ClipVertex& out, const ClipVertex& in)
{
    ClipVertex r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = out.v[i] + t * (in.v[i] - out.v[i]);
    return r;
}

}  // namespace

TransformedVertex transformed(const LineState& state, float x, float y)
{
    if (!state.flat) {
        const ClipVertex c = toClip(state.mvp, x, y);
        return {c, clipMask(c), toWindowGenerated(state, c)};
    }
    // toClip's steps without those that give nothing: z's column adds zero,
    // w is 1 and its reciprocal 1.
    const float* m = state.mvp;
    const ClipVertex c{{m[12] + (y * m[4] + x * m[0]), m[13] + (y * m[5] + x * m[1]), 0.0f, 1.0f}};
    return {c, clipMask(c),
            {fusedMultiplyAdd(c.v[0], state.scale[0], state.translate[0]),
             fusedMultiplyAdd(c.v[1], state.scale[1], state.translate[1])}};
}

bool clipSegment(const LineState& state, const TransformedVertex& v0, const TransformedVertex& v1,
                 WindowVertex& w0, WindowVertex& w1)
{
    const unsigned mask0 = v0.outside;
    const unsigned mask1 = v1.outside;
    if ((mask0 | mask1) == 0) {
        w0 = v0.window;
        w1 = v1.window;
        return true;
    }
    if (mask0 & mask1)
        return false;  // both beyond the same plane

    // Clipped in clip coordinates against the planes either end is beyond;
    // an end beyond none keeps its window position.
    const ClipVertex& c0 = v0.clip;
    const ClipVertex& c1 = v1.clip;
    float t0 = 0.0f;
    float t1 = 0.0f;
    for (int plane = 0; plane < 4; ++plane) {
        if (!((mask0 | mask1) & (1u << plane)))
            continue;
        const float dp0 = clipDistance(c0, plane, state.clipFactor);
        const float dp1 = clipDistance(c1, plane, state.clipFactor);
        if (!std::isfinite(dp0) || !std::isfinite(dp1))
            return false;
        if (dp1 < 0.0f)
            t1 = std::max(t1, dp1 / (dp1 - dp0));
        if (dp0 < 0.0f)
            t0 = std::max(t0, dp0 / (dp0 - dp1));
        if (t0 + t1 >= 1.0f)
            return false;
    }
    w0 = mask0 ? toWindowClipped(state, interpolate(t0, c0, c1)) : v0.window;
    w1 = mask1 ? toWindowClipped(state, interpolate(t1, c1, c0)) : v1.window;
    return true;
}

}  // namespace raster_transform
