#include "lines.h"

#include "line_setup.h"
#include "numbers.h"
#include "transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace raster_numbers;
using raster_line_setup::noPixelCentreBetween;
using raster_line_setup::setUpLine;
using raster_transform::clipMask;
using raster_transform::clipSegment;
using raster_transform::transformed;
using raster_transform::TransformedVertex;
using raster_transform::WindowVertex;

LineState lineState(const float projection[16], const float modelview[16], const int viewport[4],
                  const DeviceSize& size, float lineWidth, bool depthBuffer)
{
    LineState state{};
    multiplyInFloat(projection, modelview, state.mvp);
    const float* m = state.mvp;
    state.flat = m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f &&
                std::isfinite(m[8]) && std::isfinite(m[9]);

    // On a finer device the window's coordinates are k times larger: the
    // viewport and the line's width are.
    const double kx = static_cast<double>(size.deviceWidth) / size.width;
    const double ky = static_cast<double>(size.deviceHeight) / size.height;
    const int windowWidth = size.deviceWidth;
    const int windowHeight = size.deviceHeight;
    const float scaled[4] = {static_cast<float>(viewport[0] * kx), static_cast<float>(viewport[1] * ky),
                             static_cast<float>(viewport[2] * kx), static_cast<float>(viewport[3] * ky)};
    lineWidth = static_cast<float>(lineWidth * kx);

    // The window's rows run down from the top, so the y mapping is flipped.
    const float halfWidth = 0.5f * scaled[2];
    const float halfHeight = 0.5f * scaled[3];
    state.scale[0] = halfWidth;
    state.translate[0] = halfWidth + scaled[0];
    state.scale[1] = -halfHeight;
    state.translate[1] = static_cast<float>(windowHeight) - (halfHeight + scaled[1]);
    state.width = windowWidth;
    state.height = windowHeight;
    state.lineWidth = lineWidth;
    state.clipFactor = depthBuffer ? 1.0f : 0.5f;

    state.region[0] = 0;
    state.region[1] = 0;
    state.region[2] = windowWidth - 1;
    state.region[3] = windowHeight - 1;
    if (!depthBuffer) {
        // Without clipping at the view volume the viewport acts as a scissor.
        const float x0 = state.translate[0] - state.scale[0];
        const float y0 = state.translate[1] - std::fabs(state.scale[1]);
        state.region[0] = std::max(state.region[0], static_cast<int>(x0 + 0.499f));
        state.region[2] = std::min(state.region[2], static_cast<int>(state.scale[0] * 2.0f + x0 - 0.501f));
        state.region[1] = std::max(state.region[1], static_cast<int>(y0 + 0.499f));
        state.region[3] = std::min(state.region[3],
                                  static_cast<int>(std::fabs(state.scale[1]) * 2.0f + y0 - 0.501f));
    }
    return state;
}

namespace {

// Whether setUpLine may find pixels for the line from a to b: false when its
// tests leave no pixel centre between the line's ends along its major axis,
// where it gives up. The same tests without a branch on the data, so that
// four lines go through them side by side.
bool mayCoverPixels(const LineState& state, WindowVertex a, WindowVertex b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float area = dx * dx + dy * dy;
    const float floorAX = std::floor(a.x);
    const float floorAY = std::floor(a.y);
    const float floorBX = std::floor(b.x);
    const float floorBY = std::floor(b.y);
    const float x1diff = a.x - floorAX - 0.5f;
    const float y1diff = a.y - floorAY - 0.5f;
    const float x2diff = b.x - floorBX - 0.5f;
    const float y2diff = b.y - floorBY - 0.5f;
    const bool startInside = std::fabs(x1diff) + std::fabs(y1diff) < 0.5;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);

    // x-major: the columns between the ends.
    const float dydx = dx != 0.0f ? dy / dx : 0.0f;
    const float y2x = (y2diff == -0.5 && dy < 0) ? 0.5f : y2diff;
    const float yStart = fracf(a.y) + x1diff * dydx;
    const float yEnd = fracf(b.y) + x2diff * dydx;
    const bool xDrawStart = startInside || (sign(x1diff) != sign(-dx) &&
                                            (sign(-y1diff) != sign(dy) ||
                                             (yStart < 1.0 && yStart > 0.0)));
    const bool xDrawEnd = !(std::fabs(x2diff) + std::fabs(y2x) < 0.5) &&
                          sign(x2diff) == sign(-dx) &&
                          (sign(-y2x) == sign(dy) || (yEnd < 1.0 && yEnd > 0.0));
    const bool xFixStart = (sign(-x1diff) != sign(dx)) != xDrawStart;
    const bool xFixEnd = ((sign(x2diff) == sign(-dx)) || x2diff == 0) != xDrawEnd;
    const float xOffsetA =
        xFixStart ? static_cast<float>(dx < 0 ? -x1diff - 0.5 : -x1diff + 0.5) : 0.0f;
    const float xOffsetB =
        xFixEnd ? static_cast<float>(dx < 0 ? -x2diff - 0.5 : -x2diff + 0.5) : 0.0f;

    // y-major: the rows between the ends.
    const float dxdy = dy != 0.0f ? dx / dy : 0.0f;
    const float x2y = (x2diff == -0.5 && dx < 0) ? 0.5f : x2diff;
    const float xStart = fracf(a.x) + y1diff * dxdy;
    const float xEnd = fracf(b.x) + y2diff * dxdy;
    const bool yDrawStart = startInside || (sign(-y1diff) != sign(dy) &&
                                            (sign(x1diff) != sign(-dx) ||
                                             (xStart < 1.0 && xStart > 0.0)));
    const bool yDrawEnd = !(std::fabs(x2y) + std::fabs(y2diff) < 0.5) &&
                          sign(-y2diff) == sign(dy) &&
                          (sign(x2y) == sign(-dx) || (xEnd < 1.0 && xEnd >= 0.0));
    const bool yFixStart = (sign(y1diff) == sign(dy)) != yDrawStart;
    const bool yFixEnd = ((sign(-y2diff) == sign(dy)) || y2diff == 0) != yDrawEnd;
    const float yOffsetA =
        yFixStart ? static_cast<float>(dy > 0 ? -y1diff + 0.5 : -y1diff - 0.5) : 0.0f;
    const float yOffsetB =
        yFixEnd ? static_cast<float>(dy > 0 ? -y2diff + 0.5 : -y2diff - 0.5) : 0.0f;

    const float endA = xMajor ? a.x + xOffsetA : a.y + yOffsetA;
    const float endB = xMajor ? b.x + xOffsetB : b.y + yOffsetB;
    const int snappedA = subpixelSnap(endA - 0.5f);
    const int snappedB = subpixelSnap(endB - 0.5f);
    const int bias = xMajor ? fixedOne - 1 : fixedOne;
    const int low = xMajor ? state.region[0] : state.region[1];
    const int high = xMajor ? state.region[2] : state.region[3];
    return area != 0 && !noPixelCentreBetween(snappedA, snappedB, bias, low, high);
}

bool sameBits(float a, float b)
{
    std::uint32_t x;
    std::uint32_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Sets up what is left of a segment once clipped.
void coverTransformed(const LineState& state, const TransformedVertex& v0,
                      const TransformedVertex& v1, PixelMask& mask)
{
    WindowVertex w0{};
    WindowVertex w1{};
    if (clipSegment(state, v0, v1, w0, w1))
        setUpLine(state, w0, w1, mask);
}

}  // namespace

void coverLine(const LineState& state, float x0, float y0, float x1, float y1, PixelMask& mask)
{
    coverTransformed(state, transformed(state, x0, y0), transformed(state, x1, y1), mask);
}

void coverLines(const LineState& state, const float* segments, std::size_t count, PixelMask& mask)
{
    std::size_t i = 0;
    if (state.flat) {
        // Four segments side by side as far as most of them go: transformed,
        // and tested for a pixel centre along their major axes. Only those
        // that may cover a pixel, or must be clipped, go on one by one.
        constexpr int lanes = 4;
        const float* m = state.mvp;
        for (; i + lanes <= count; i += lanes, segments += 4 * lanes) {
            WindowVertex a[lanes];
            WindowVertex b[lanes];
            unsigned outside[lanes];
            bool may[lanes];
            for (int k = 0; k < lanes; ++k) {
                const float* g = segments + 4 * k;
                const float ax = m[12] + (g[1] * m[4] + g[0] * m[0]);
                const float ay = m[13] + (g[1] * m[5] + g[0] * m[1]);
                const float bx = m[12] + (g[3] * m[4] + g[2] * m[0]);
                const float by = m[13] + (g[3] * m[5] + g[2] * m[1]);
                outside[k] = clipMask({{ax, ay, 0.0f, 1.0f}}) | clipMask({{bx, by, 0.0f, 1.0f}});
                a[k] = {fusedMultiplyAdd(ax, state.scale[0], state.translate[0]),
                        fusedMultiplyAdd(ay, state.scale[1], state.translate[1])};
                b[k] = {fusedMultiplyAdd(bx, state.scale[0], state.translate[0]),
                        fusedMultiplyAdd(by, state.scale[1], state.translate[1])};
            }
            for (int k = 0; k < lanes; ++k)
                may[k] = mayCoverPixels(state, a[k], b[k]);
            for (int k = 0; k < lanes; ++k) {
                const float* g = segments + 4 * k;
                if (outside[k] != 0)
                    coverLine(state, g[0], g[1], g[2], g[3], mask);
                else if (may[k])
                    setUpLine(state, a[k], b[k], mask);
            }
        }
    }
    // A curve's segment starts where the last one ended: that vertex is
    // transformed once.
    TransformedVertex end{};
    float endX = 0.0f;
    float endY = 0.0f;
    for (std::size_t first = i; i < count; ++i, segments += 4) {
        const bool continues =
            i > first && sameBits(segments[0], endX) && sameBits(segments[1], endY);
        const TransformedVertex start = continues ? end : transformed(state, segments[0], segments[1]);
        endX = segments[2];
        endY = segments[3];
        end = transformed(state, endX, endY);
        coverTransformed(state, start, end, mask);
    }
}
