// The pixel rules on a device finer than the window: k device pixels to a
// window pixel, k = 1, 1.5, 2, 3 (and the odd 2.625 of some phones). Lines
// are drawn as in a window k times larger with lines 2k wide; each pixel of
// a glyph becomes a rectangle of device pixels. No OpenGL: the integer scales
// are checked against the renderer itself in the GL tests.
#include "raster/raster_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Scale {
    int window;
    int device;
};

// A window of 40 pixels on devices of 40, 60, 80, 120 and 105 pixels.
const Scale scales[] = {{40, 40}, {40, 60}, {40, 80}, {40, 120}, {40, 105}};

TEST(DeviceEdge, RoundsTheScaledEdgeHalvesUpwards)
{
    struct Case {
        int e, window, device, edge;
    };
    for (const Case& c : {Case{0, 40, 60, 0}, Case{1, 40, 60, 2},  // 1.5 -> 2
                          Case{2, 40, 60, 3}, Case{3, 40, 60, 5},  // 4.5 -> 5
                          Case{40, 40, 60, 60}, Case{1, 8, 21, 3},  // 2.625 -> 3
                          Case{3, 8, 21, 8},                        // 7.875 -> 8
                          Case{4, 8, 21, 11},                       // 10.5 -> 11
                          Case{7, 7, 7, 7}, Case{5, 10, 30, 15}}) {
        EXPECT_EQ(deviceEdge(c.e, c.window, c.device), c.edge)
            << c.e << " of " << c.window << " on " << c.device;
    }
}

std::set<std::pair<int, int>> pixelsOf(const std::vector<PixelSpan>& spans)
{
    std::set<std::pair<int, int>> pixels;
    for (const PixelSpan& span : spans)
        for (int x = span.x0; x < span.x1; ++x)
            pixels.insert({x, span.row});
    return pixels;
}

// Text at the window's corners and edges, partly outside it: on the device,
// exactly the rectangles of the window's own pixels, and nothing outside the
// device.
TEST(ScaledGlyphs, EachWindowPixelBecomesItsBlock)
{
    struct Placement {
        const char* text;
        float x, y;  // the raster position, window coordinates from the bottom left
    };
    const Placement placements[] = {{"Kg", 0.0f, 36.0f},      // top left, cut at the top
                                    {"W|", 31.5f, 0.0f},      // bottom right, cut at the right
                                    {"nivoa 10", -20.0f, 3.0f},  // starts left of the window
                                    {"@", 12.25f, 12.75f}};
    for (const Scale& scale : scales) {
        for (const Placement& p : placements) {
            SCOPED_TRACE(std::string(p.text) + " on " + std::to_string(scale.device));
            std::vector<PixelSpan> windowSpans;
            std::vector<PixelSpan> deviceSpans;
            const RasterPosition at{true, p.x, p.y};
            const RasterPosition after =
                appendBitmapText(p.text, at, {scale.window, scale.window, scale.window, scale.window},
                                 windowSpans);
            const RasterPosition deviceAfter = appendBitmapText(
                p.text, at, {scale.window, scale.window, scale.device, scale.device}, deviceSpans);
            EXPECT_EQ(after.x, deviceAfter.x);  // positions stay the window's
            ASSERT_FALSE(windowSpans.empty());

            std::set<std::pair<int, int>> rectangles;
            for (const auto& [x, row] : pixelsOf(windowSpans)) {
                // Rows count from the top; the edges from the bottom.
                const int y = scale.window - 1 - row;
                const int left = deviceEdge(x, scale.window, scale.device);
                const int right = deviceEdge(x + 1, scale.window, scale.device);
                const int top = scale.device - deviceEdge(y + 1, scale.window, scale.device);
                const int bottom = scale.device - deviceEdge(y, scale.window, scale.device);
                EXPECT_GE(right - left, 1);
                EXPECT_GE(bottom - top, 1);
                for (int dy = top; dy < bottom; ++dy)
                    for (int dx = left; dx < right; ++dx)
                        rectangles.insert({dx, dy});
            }
            const std::set<std::pair<int, int>> device = pixelsOf(deviceSpans);
            EXPECT_EQ(device, rectangles);
            for (const auto& [x, row] : device) {
                EXPECT_TRUE(x >= 0 && x < scale.device && row >= 0 && row < scale.device)
                    << x << ", " << row;
            }
        }
    }
}

// A long line in each octant, through the middle of the window: at every
// column (or row, for lines that span more up than across) away from its
// ends, one span of round(2k) device pixels centred on the line scaled by k.
TEST(ScaledLines, AreTwoKPixelsWideAlongTheScaledLine)
{
    float identity[16];
    identityMatrix(identity);
    const int viewport[4] = {0, 0, 40, 40};
    // Ends in drawing units -1..1; one line per octant.
    const float ends[][4] = {{-0.8f, -0.3f, 0.8f, 0.25f},  {-0.8f, 0.3f, 0.8f, -0.2f},
                             {0.8f, -0.35f, -0.8f, 0.3f},  {0.8f, 0.3f, -0.8f, -0.3f},
                             {-0.3f, -0.8f, 0.25f, 0.8f},  {0.3f, -0.8f, -0.2f, 0.8f},
                             {-0.35f, 0.8f, 0.3f, -0.8f},  {0.3f, 0.8f, -0.3f, -0.8f}};
    for (const Scale& scale : scales) {
        const double k = static_cast<double>(scale.device) / scale.window;
        const int width = static_cast<int>(std::floor(2 * k + 0.5));
        for (const auto& e : ends) {
            SCOPED_TRACE(std::to_string(k) + ": " + std::to_string(e[0]) + ", " +
                         std::to_string(e[1]) + " to " + std::to_string(e[2]) + ", " +
                         std::to_string(e[3]));
            for (const bool depth : {true, false}) {
                const LineState state =
                    lineState(identity, identity, viewport,
                             {scale.window, scale.window, scale.device, scale.device}, 2.0f, depth);
                PixelMask mask;
                mask.reset(scale.device, scale.device);
                coverLine(state, e[0], e[1], e[2], e[3], mask);
                const bool acrossMost = std::fabs(e[2] - e[0]) >= std::fabs(e[3] - e[1]);
                const double half = scale.device / 2.0;
                // Device coordinates of the ends, y from the top.
                const double x0 = (e[0] + 1) * half, y0 = (1 - e[1]) * half;
                const double x1 = (e[2] + 1) * half, y1 = (1 - e[3]) * half;
                const int from = static_cast<int>(std::ceil(0.25 * scale.device));
                const int to = static_cast<int>(std::floor(0.75 * scale.device));
                for (int along = from; along < to; ++along) {
                    std::vector<int> set;
                    for (int across = 0; across < scale.device; ++across)
                        if (acrossMost ? mask.at(along, across) : mask.at(across, along))
                            set.push_back(across);
                    ASSERT_EQ(static_cast<int>(set.size()), width) << "at " << along;
                    EXPECT_EQ(set.back() - set.front() + 1, width) << "one span, at " << along;
                    const double t = ((along + 0.5) - (acrossMost ? x0 : y0)) /
                                     ((acrossMost ? x1 : y1) - (acrossMost ? x0 : y0));
                    const double centre = (acrossMost ? y0 + t * (y1 - y0) : x0 + t * (x1 - x0));
                    EXPECT_NEAR((set.front() + set.back() + 1) / 2.0, centre, 1.0) << "at " << along;
                }
            }
        }
    }
}

}  // namespace
