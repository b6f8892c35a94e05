// llvmpipe's line set-up (src/gallium/drivers/llvmpipe/lp_setup_line.c)
// and its edge functions, step for step.
#include "line_setup.h"

#include "numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace raster_line_setup {

using namespace raster_numbers;

namespace {

// Fills the pixels whose sample points lie inside the quad, given in fixed point. setUpLine has
// already taken half a pixel off the corners, so pixel (px, py) is sampled at (px * fixedOne, py *
// fixedOne). The corners must keep the winding setUpLine gives them: reversed, the edge values
// would be negative inside and nothing would be filled.
void rasteriseQuad(const LineState& state, const int x[4], const int y[4], PixelMask& mask)
{
    // Bounding box in pixels, for the bottom-left fill convention.
    const int minX = std::min({x[0], x[1], x[2], x[3]});
    const int maxX = std::max({x[0], x[1], x[2], x[3]});
    const int minY = std::min({y[0], y[1], y[2], y[3]});
    const int maxY = std::max({y[0], y[1], y[2], y[3]});
    // The region's bounds are inclusive. In x the lower edge counts and the upper does not:
    // corners at 0 and 2 * fixedOne give pixels 0 and 1.
    const int left = std::max(shiftDown(minX + fixedOne - 1), state.region[0]);
    const int right = std::min(shiftDown(maxX + fixedOne - 1) - 1, state.region[2]);
    // In y it is the other way round: corners at 0 and 2 * fixedOne give rows 1 and 2.
    const int top = std::max(shiftDown(minY + fixedOne), state.region[1]);
    const int bottom = std::min(shiftDown(maxY + fixedOne) - 1, state.region[3]);
    if (left > right || top > bottom)
        return;

    // Edge functions, positive inside; ties go to left and bottom edges.
    std::int64_t c[4];
    std::int64_t dcdx[4];
    std::int64_t dcdy[4];
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        dcdy[i] = x[i] - x[j];
        dcdx[i] = y[i] - y[j];
        c[i] = dcdx[i] * x[i] - dcdy[i] * y[i];
        // The values are whole numbers, so adding 1 turns the test "above 0" into "0 or above" for
        // this edge. Neighbouring quads that share an edge thus do not both fill a pixel on it.
        if (dcdx[i] < 0 || (dcdx[i] == 0 && dcdy[i] < 0))
            ++c[i];
        // Scaled only after c is worked out from the unscaled differences: from here on a step is
        // one whole pixel.
        dcdx[i] *= fixedOne;
        dcdy[i] *= fixedOne;
    }
    for (int py = top; py <= bottom; ++py) {
        std::int64_t e[4];
        for (int i = 0; i < 4; ++i)
            e[i] = c[i] + dcdy[i] * py - dcdx[i] * left;
        for (int px = left; px <= right; ++px) {
            if (e[0] > 0 && e[1] > 0 && e[2] > 0 && e[3] > 0)
                mask.set(px, py);
            for (int i = 0; i < 4; ++i)
                e[i] -= dcdx[i];
        }
    }
}

}  // namespace

// Turns the line into a quad widened along its minor axis, after moving its ends so that the fill
// agrees with the diamond rule: a start inside its pixel's diamond is drawn, an end inside one is
// not. Segments joined end to end therefore do not both draw the shared pixel.
void setUpLine(const LineState& state, WindowVertex a, WindowVertex b, PixelMask& mask)
{
    const float width = std::max(1.0f, state.lineWidth);
    const WindowVertex* v1 = &a;
    const WindowVertex* v2 = &b;

    float dx = v1->x - v2->x;
    float dy = v1->y - v2->y;
    const float area = dx * dx + dy * dy;
    if (area == 0)
        return;

    // Moves pixel centres onto whole numbers, where rasteriseQuad samples: the centre 3.5 becomes
    // 3.
    const float pixelOffset = 0.5f;
    int x[4];
    int y[4];
    float xOffset = 0;
    float yOffset = 0;
    float xOffsetEnd = 0;
    float yOffsetEnd = 0;

    // Distances from the pixel's centre, from -0.5 up to but not including 0.5; 3.25 gives -0.25.
    const float x1diff = v1->x - std::floor(v1->x) - 0.5f;
    const float y1diff = v1->y - std::floor(v1->y) - 0.5f;
    float x2diff = v2->x - std::floor(v2->x) - 0.5f;
    float y2diff = v2->y - std::floor(v2->y) - 0.5f;

    // The width counts in whole pixels.
    const int fixedWidth = iround(width) * fixedOne;

    bool drawStart;
    bool drawEnd;

    // dx and dy point from the end back to the start, so -dx is the direction of travel. An exact
    // diagonal counts as x-major.
    if (std::fabs(dx) >= std::fabs(dy)) {
        // x-major: the line's ends are tested against the diamonds around
        // the pixel centres; an end inside a diamond it does not leave is
        // moved to that diamond's edge.
        if (y2diff == -0.5 && dy < 0)
            y2diff = 0.5;

        if (std::fabs(x1diff) + std::fabs(y1diff) < 0.5) {
            // Past this test, a start already beyond the centre in x has missed the diamond, while
            // one still heading for the centre on both axes must cross it.
            drawStart = true;
        } else if (sign(x1diff) == sign(-dx)) {
            drawStart = false;
        } else if (sign(-y1diff) != sign(dy)) {
            drawStart = true;
        } else {
            const float yintersect = fracf(v1->y) + x1diff * (dy / dx);
            drawStart = (yintersect < 1.0 && yintersect > 0.0);
        }

        if (std::fabs(x2diff) + std::fabs(y2diff) < 0.5) {
            drawEnd = false;
        } else if (sign(x2diff) != sign(-dx)) {
            drawEnd = false;
        } else if (sign(-y2diff) == sign(dy)) {
            drawEnd = true;
        } else {
            const float yintersect = fracf(v2->y) + x2diff * (dy / dx);
            drawEnd = (yintersect < 1.0 && yintersect > 0.0);
        }

        // What the fill would do with the ends left alone: a column is covered when its centre
        // lies between them. Where this differs from the diamond's answer, the end is moved below.
        const bool willDrawStart = sign(-x1diff) != sign(dx);
        const bool willDrawEnd = (sign(x2diff) == sign(-dx)) || x2diff == 0;

        if (dx < 0) {
            // Puts the right-hand end in v1, which gives the quad its winding. The line's start is
            // now v2, so its correction goes into the End offsets.
            std::swap(v1, v2);
            dx = -dx;
            dy = -dy;
            if (willDrawStart != drawStart) {
                // Moves the start to its pixel's left edge. A start at 3.75 inside the diamond has
                // x1diff 0.25 and offset -0.75, so it moves to 3.0 and the centre 3.5 is covered.
                // The y offset slides it along the line, keeping the slope.
                xOffsetEnd = -x1diff - 0.5;
                yOffsetEnd = xOffsetEnd * (dy / dx);
            }
            if (willDrawEnd != drawEnd) {
                xOffset = -x2diff - 0.5;
                yOffset = xOffset * (dy / dx);
            }
        } else {
            if (willDrawStart != drawStart) {
                xOffset = -x1diff + 0.5;
                yOffset = xOffset * (dy / dx);
            }
            if (willDrawEnd != drawEnd) {
                xOffsetEnd = -x2diff + 0.5;
                yOffsetEnd = xOffsetEnd * (dy / dx);
            }
        }

        // Widened along y, the minor axis. A line that covers no column's
        // centre covers no pixel: most segments of a fine curve end here.
        x[0] = x[3] = subpixelSnap(v1->x + xOffset - pixelOffset);
        x[1] = x[2] = subpixelSnap(v2->x + xOffsetEnd - pixelOffset);
        // The bias must match the one rasteriseQuad adds to its x bounds, or this shortcut could
        // drop a line that has pixels to fill.
        if (noPixelCentreBetween(x[0], x[1], fixedOne - 1, state.region[0], state.region[2]))
            return;

        // The width is measured along y, not across the line. At width 1 the quad is one pixel
        // high, and with one of its two y edges excluded a level line fills one pixel in each
        // column.
        y[0] = subpixelSnap(v1->y + yOffset - pixelOffset) - fixedWidth / 2;
        y[1] = subpixelSnap(v2->y + yOffsetEnd - pixelOffset) - fixedWidth / 2;
        y[2] = subpixelSnap(v2->y + yOffsetEnd - pixelOffset) + fixedWidth / 2;
        y[3] = subpixelSnap(v1->y + yOffset - pixelOffset) + fixedWidth / 2;
    } else {
        // y-major: the same with the axes' roles exchanged.
        if (x2diff == -0.5 && dx < 0)
            x2diff = 0.5;

        if (std::fabs(x1diff) + std::fabs(y1diff) < 0.5) {
            drawStart = true;
        } else if (sign(-y1diff) == sign(dy)) {
            drawStart = false;
        } else if (sign(x1diff) != sign(-dx)) {
            drawStart = true;
        } else {
            const float xintersect = fracf(v1->x) + y1diff * (dx / dy);
            drawStart = (xintersect < 1.0 && xintersect > 0.0);
        }

        if (std::fabs(x2diff) + std::fabs(y2diff) < 0.5) {
            drawEnd = false;
        } else if (sign(-y2diff) != sign(dy)) {
            drawEnd = false;
        } else if (sign(x2diff) == sign(-dx)) {
            drawEnd = true;
        } else {
            const float xintersect = fracf(v2->x) + y2diff * (dx / dy);
            drawEnd = (xintersect < 1.0 && xintersect >= 0.0);
        }

        const bool willDrawStart = sign(y1diff) == sign(dy);
        const bool willDrawEnd = (sign(-y2diff) == sign(dy)) || y2diff == 0;

        // Here v1 must be the end with the smaller y, the opposite of the x-major order, because
        // widening along x would otherwise reverse the winding.
        if (dy > 0) {
            std::swap(v1, v2);
            dx = -dx;
            dy = -dy;
            if (willDrawStart != drawStart) {
                // A start at y = 3.25 inside its diamond, heading for smaller y, gets offset 0.75
                // and moves to 4.0, so the centre 3.5 is covered.
                yOffsetEnd = -y1diff + 0.5;
                xOffsetEnd = yOffsetEnd * (dx / dy);
            }
            if (willDrawEnd != drawEnd) {
                yOffset = -y2diff + 0.5;
                xOffset = yOffset * (dx / dy);
            }
        } else {
            if (willDrawStart != drawStart) {
                yOffset = -y1diff - 0.5;
                xOffset = yOffset * (dx / dy);
            }
            if (willDrawEnd != drawEnd) {
                yOffsetEnd = -y2diff - 0.5;
                xOffsetEnd = yOffsetEnd * (dx / dy);
            }
        }

        // Widened along x, the minor axis.
        x[0] = subpixelSnap(v1->x + xOffset - pixelOffset) - fixedWidth / 2;
        x[1] = subpixelSnap(v2->x + xOffsetEnd - pixelOffset) - fixedWidth / 2;
        x[2] = subpixelSnap(v2->x + xOffsetEnd - pixelOffset) + fixedWidth / 2;
        x[3] = subpixelSnap(v1->x + xOffset - pixelOffset) + fixedWidth / 2;

        y[0] = y[3] = subpixelSnap(v1->y + yOffset - pixelOffset);
        y[1] = y[2] = subpixelSnap(v2->y + yOffsetEnd - pixelOffset);
        // The bias is fixedOne here, as in rasteriseQuad's y bounds, where ties fall the other way
        // than in x.
        if (noPixelCentreBetween(y[0], y[1], fixedOne, state.region[1], state.region[3]))
            return;
    }

    rasteriseQuad(state, x, y, mask);
}

}  // namespace raster_line_setup
