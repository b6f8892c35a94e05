// The renderer's steps are those of Mesa 22.3: the fixed-function vertex
// program and the draw module's viewport and clip stages
// (src/gallium/auxiliary/draw), llvmpipe's line set-up
// (src/gallium/drivers/llvmpipe/lp_setup_line.c) and its edge functions, and
// the raster position and glBitmap of src/mesa/main. Expressions keep the
// renderer's types (float, or double where a double constant takes part), so
// that each rounding happens where it happens there.
#include "raster_rules.h"

#include "font_9x15.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int fixedOrder = 8;  // sub-pixel bits of the rasteriser
constexpr int fixedOne = 1 << fixedOrder;

// Round half away from zero, through a float sum.
int iround(float f)
{
    return f >= 0.0f ? static_cast<int>(f + 0.5f) : static_cast<int>(f - 0.5f);
}

int subpixelSnap(float a)
{
    return iround(fixedOne * a);
}

bool sign(float x)
{
    return x >= 0;
}

float fracf(float f)
{
    return f - std::floor(f);
}

// a * b + c with one rounding, as the renderer's generated code computes the
// viewport transform. The product of two floats is exact in a double.
float fusedMultiplyAdd(float a, float b, float c)
{
    return static_cast<float>(static_cast<double>(a) * static_cast<double>(b) + c);
}

// Floor of v / fixedOne.
int shiftDown(int v)
{
    return v >= 0 ? v >> fixedOrder : -((-v + fixedOne - 1) >> fixedOrder);
}

// Column-major matrix product a * b, summed left to right in float.
void multiply(const float a[16], const float b[16], float product[16])
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            product[col * 4 + row] = a[row] * b[col * 4] + a[4 + row] * b[col * 4 + 1] +
                                     a[8 + row] * b[col * 4 + 2] + a[12 + row] * b[col * 4 + 3];
}

struct ClipVertex {
    float v[4];  // x, y, z, w
};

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

// Outside the view volume's x and y planes, as the generated code tests.
unsigned clipMask(const ClipVertex& c)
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

struct WindowVertex {
    float x;
    float y;
};

WindowVertex toWindowGenerated(const LineView& view, const ClipVertex& c)
{
    // The flat views' w is 1, whose reciprocal needs no division.
    const float oneOverW = c.v[3] == 1.0f ? 1.0f : 1.0f / c.v[3];
    return {fusedMultiplyAdd(c.v[0] * oneOverW, view.scale[0], view.translate[0]),
            fusedMultiplyAdd(c.v[1] * oneOverW, view.scale[1], view.translate[1])};
}

WindowVertex toWindowClipped(const LineView& view, const ClipVertex& c)
{
    const float oneOverW = 1.0f / c.v[3];
    return {c.v[0] * oneOverW * view.scale[0] + view.translate[0],
            c.v[1] * oneOverW * view.scale[1] + view.translate[1]};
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

void rasteriseQuad(const LineView& view, const int x[4], const int y[4], PixelMask& mask)
{
    // Bounding box in pixels, for the bottom-left fill convention.
    const int minX = std::min({x[0], x[1], x[2], x[3]});
    const int maxX = std::max({x[0], x[1], x[2], x[3]});
    const int minY = std::min({y[0], y[1], y[2], y[3]});
    const int maxY = std::max({y[0], y[1], y[2], y[3]});
    const int left = std::max(shiftDown(minX + fixedOne - 1), view.region[0]);
    const int right = std::min(shiftDown(maxX + fixedOne - 1) - 1, view.region[2]);
    const int top = std::max(shiftDown(minY + fixedOne), view.region[1]);
    const int bottom = std::min(shiftDown(maxY + fixedOne) - 1, view.region[3]);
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
        if (dcdx[i] < 0 || (dcdx[i] == 0 && dcdy[i] < 0))
            ++c[i];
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

// Whether no pixel whose centre the fill convention puts between the two
// subpixel coordinates (with `bias` for ties) lies from `low` to `high`:
// rasteriseQuad's bounding box along one axis, empty.
bool noPixelCentreBetween(int a, int b, int bias, int low, int high)
{
    const int first = std::max(shiftDown(std::min(a, b) + bias), low);
    const int last = std::min(shiftDown(std::max(a, b) + bias) - 1, high);
    return first > last;
}

// Whether setUpLine may find pixels for the line from a to b: false when its
// tests leave no pixel centre between the line's ends along its major axis,
// where it gives up. The same tests without a branch on the data, so that
// four lines go through them side by side.
bool mayCoverPixels(const LineView& view, WindowVertex a, WindowVertex b)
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
    const int low = xMajor ? view.region[0] : view.region[1];
    const int high = xMajor ? view.region[2] : view.region[3];
    return area != 0 && !noPixelCentreBetween(snappedA, snappedB, bias, low, high);
}

// llvmpipe's set-up of a line that is not smoothed or multisampled.
void setUpLine(const LineView& view, WindowVertex a, WindowVertex b, PixelMask& mask)
{
    const float width = std::max(1.0f, view.lineWidth);
    const WindowVertex* v1 = &a;
    const WindowVertex* v2 = &b;

    float dx = v1->x - v2->x;
    float dy = v1->y - v2->y;
    const float area = dx * dx + dy * dy;
    if (area == 0)
        return;

    const float pixelOffset = 0.5f;
    int x[4];
    int y[4];
    float xOffset = 0;
    float yOffset = 0;
    float xOffsetEnd = 0;
    float yOffsetEnd = 0;

    const float x1diff = v1->x - std::floor(v1->x) - 0.5f;
    const float y1diff = v1->y - std::floor(v1->y) - 0.5f;
    float x2diff = v2->x - std::floor(v2->x) - 0.5f;
    float y2diff = v2->y - std::floor(v2->y) - 0.5f;

    // The width counts in whole pixels.
    const int fixedWidth = iround(width) * fixedOne;

    bool drawStart;
    bool drawEnd;

    if (std::fabs(dx) >= std::fabs(dy)) {
        // x-major: the line's ends are tested against the diamonds around
        // the pixel centres; an end inside a diamond it does not leave is
        // moved to that diamond's edge.
        if (y2diff == -0.5 && dy < 0)
            y2diff = 0.5;

        if (std::fabs(x1diff) + std::fabs(y1diff) < 0.5) {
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

        const bool willDrawStart = sign(-x1diff) != sign(dx);
        const bool willDrawEnd = (sign(x2diff) == sign(-dx)) || x2diff == 0;

        if (dx < 0) {
            std::swap(v1, v2);
            dx = -dx;
            dy = -dy;
            if (willDrawStart != drawStart) {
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
        if (noPixelCentreBetween(x[0], x[1], fixedOne - 1, view.region[0], view.region[2]))
            return;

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

        if (dy > 0) {
            std::swap(v1, v2);
            dx = -dx;
            dy = -dy;
            if (willDrawStart != drawStart) {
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
        if (noPixelCentreBetween(y[0], y[1], fixedOne, view.region[1], view.region[3]))
            return;
    }

    rasteriseQuad(view, x, y, mask);
}

}  // namespace

void identityMatrix(float matrix[16])
{
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void orthoMatrix(double left, double right, double bottom, double top, float matrix[16])
{
    // The driver's own steps: float arguments, float arithmetic, near -1 and
    // far 1.
    const auto l = static_cast<float>(left);
    const auto r = static_cast<float>(right);
    const auto b = static_cast<float>(bottom);
    const auto t = static_cast<float>(top);
    const float n = -1.0f;
    const float f = 1.0f;
    identityMatrix(matrix);
    matrix[0] = 2.0f / (r - l);
    matrix[12] = -(r + l) / (r - l);
    matrix[5] = 2.0f / (t - b);
    matrix[13] = -(t + b) / (t - b);
    matrix[10] = -2.0f / (f - n);
    matrix[14] = -(f + n) / (f - n);
    // The product with the identity adds zeros, which turns -0 into +0.
    for (int i = 0; i < 16; ++i)
        matrix[i] += 0.0f;
}

int deviceEdge(int e, int window, int device)
{
    // floor(e * device / window + 1/2), in whole numbers.
    const long long numerator = 2LL * e * device + window;
    const long long denominator = 2LL * window;
    const long long quotient = numerator / denominator;
    return static_cast<int>(quotient - ((numerator % denominator != 0) && (numerator < 0)));
}

LineView lineView(const float projection[16], const float modelview[16], const int viewport[4],
                  const DeviceSize& size, float lineWidth, bool depthBuffer)
{
    LineView view{};
    multiply(projection, modelview, view.mvp);
    const float* m = view.mvp;
    view.flat = m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f &&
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
    view.scale[0] = halfWidth;
    view.translate[0] = halfWidth + scaled[0];
    view.scale[1] = -halfHeight;
    view.translate[1] = static_cast<float>(windowHeight) - (halfHeight + scaled[1]);
    view.width = windowWidth;
    view.height = windowHeight;
    view.lineWidth = lineWidth;
    view.clipFactor = depthBuffer ? 1.0f : 0.5f;

    view.region[0] = 0;
    view.region[1] = 0;
    view.region[2] = windowWidth - 1;
    view.region[3] = windowHeight - 1;
    if (!depthBuffer) {
        // Without clipping at the view volume the viewport acts as a scissor.
        const float x0 = view.translate[0] - view.scale[0];
        const float y0 = view.translate[1] - std::fabs(view.scale[1]);
        view.region[0] = std::max(view.region[0], static_cast<int>(x0 + 0.499f));
        view.region[2] = std::min(view.region[2], static_cast<int>(view.scale[0] * 2.0f + x0 - 0.501f));
        view.region[1] = std::max(view.region[1], static_cast<int>(y0 + 0.499f));
        view.region[3] = std::min(view.region[3],
                                  static_cast<int>(std::fabs(view.scale[1]) * 2.0f + y0 - 0.501f));
    }
    return view;
}

void PixelMask::reset(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    bits_.assign(static_cast<std::size_t>(width_) * height_, 0);
}

void PixelMask::appendRuns(std::vector<PixelRun>& runs) const
{
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* line = bits_.data() + static_cast<std::size_t>(row) * width_;
        int x = 0;
        while (x < width_) {
            const std::uint8_t* set =
                static_cast<const std::uint8_t*>(std::find(line + x, line + width_, 1));
            if (set == line + width_)
                break;
            const int start = static_cast<int>(set - line);
            const int end = static_cast<int>(std::find(set, line + width_, 0) - line);
            runs.push_back({row, start, end});
            x = end;
        }
    }
}

namespace {

// A vertex as the renderer has it once transformed: in clip coordinates,
// which planes it lies beyond, and where it lands in the window.
struct TransformedVertex {
    ClipVertex clip;
    unsigned outside;
    WindowVertex window;
};

TransformedVertex transformed(const LineView& view, float x, float y)
{
    if (!view.flat) {
        const ClipVertex c = toClip(view.mvp, x, y);
        return {c, clipMask(c), toWindowGenerated(view, c)};
    }
    // toClip's steps without those that give nothing: z's column adds zero,
    // w is 1 and its reciprocal 1.
    const float* m = view.mvp;
    const ClipVertex c{{m[12] + (y * m[4] + x * m[0]), m[13] + (y * m[5] + x * m[1]), 0.0f, 1.0f}};
    return {c, clipMask(c),
            {fusedMultiplyAdd(c.v[0], view.scale[0], view.translate[0]),
             fusedMultiplyAdd(c.v[1], view.scale[1], view.translate[1])}};
}

void coverTransformed(const LineView& view, const TransformedVertex& v0,
                      const TransformedVertex& v1, PixelMask& mask)
{
    const unsigned mask0 = v0.outside;
    const unsigned mask1 = v1.outside;
    if ((mask0 | mask1) == 0) {
        setUpLine(view, v0.window, v1.window, mask);
        return;
    }
    if (mask0 & mask1)
        return;  // both beyond the same plane

    // Clipped in clip coordinates against the planes either end is beyond;
    // an end beyond none keeps its window position.
    const ClipVertex& c0 = v0.clip;
    const ClipVertex& c1 = v1.clip;
    float t0 = 0.0f;
    float t1 = 0.0f;
    for (int plane = 0; plane < 4; ++plane) {
        if (!((mask0 | mask1) & (1u << plane)))
            continue;
        const float dp0 = clipDistance(c0, plane, view.clipFactor);
        const float dp1 = clipDistance(c1, plane, view.clipFactor);
        if (!std::isfinite(dp0) || !std::isfinite(dp1))
            return;
        if (dp1 < 0.0f)
            t1 = std::max(t1, dp1 / (dp1 - dp0));
        if (dp0 < 0.0f)
            t0 = std::max(t0, dp0 / (dp0 - dp1));
        if (t0 + t1 >= 1.0f)
            return;
    }
    const WindowVertex w0 = mask0 ? toWindowClipped(view, interpolate(t0, c0, c1)) : v0.window;
    const WindowVertex w1 = mask1 ? toWindowClipped(view, interpolate(t1, c1, c0)) : v1.window;
    setUpLine(view, w0, w1, mask);
}

bool sameBits(float a, float b)
{
    std::uint32_t x;
    std::uint32_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

}  // namespace

void coverLine(const LineView& view, float x0, float y0, float x1, float y1, PixelMask& mask)
{
    coverTransformed(view, transformed(view, x0, y0), transformed(view, x1, y1), mask);
}

void coverLines(const LineView& view, const float* segments, std::size_t count, PixelMask& mask)
{
    std::size_t i = 0;
    if (view.flat) {
        // Four segments side by side as far as most of them go: transformed,
        // and tested for a pixel centre along their major axes. Only those
        // that may cover a pixel, or must be clipped, go on one by one.
        constexpr int lanes = 4;
        const float* m = view.mvp;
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
                a[k] = {fusedMultiplyAdd(ax, view.scale[0], view.translate[0]),
                        fusedMultiplyAdd(ay, view.scale[1], view.translate[1])};
                b[k] = {fusedMultiplyAdd(bx, view.scale[0], view.translate[0]),
                        fusedMultiplyAdd(by, view.scale[1], view.translate[1])};
            }
            for (int k = 0; k < lanes; ++k)
                may[k] = mayCoverPixels(view, a[k], b[k]);
            for (int k = 0; k < lanes; ++k) {
                const float* g = segments + 4 * k;
                if (outside[k] != 0)
                    coverLine(view, g[0], g[1], g[2], g[3], mask);
                else if (may[k])
                    setUpLine(view, a[k], b[k], mask);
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
        const TransformedVertex start = continues ? end : transformed(view, segments[0], segments[1]);
        endX = segments[2];
        endY = segments[3];
        end = transformed(view, endX, endY);
        coverTransformed(view, start, end, mask);
    }
}

RasterPosition rasterPosition(const float projection[16], const float modelview[16],
                              const int viewport[4], double x, double y)
{
    const float object[4] = {static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f};
    float eye[4];
    float clip[4];
    for (int i = 0; i < 4; ++i)
        eye[i] = modelview[i] * object[0] + modelview[4 + i] * object[1] +
                 modelview[8 + i] * object[2] + modelview[12 + i] * object[3];
    for (int i = 0; i < 4; ++i)
        clip[i] = projection[i] * eye[0] + projection[4 + i] * eye[1] +
                  projection[8 + i] * eye[2] + projection[12 + i] * eye[3];

    if (clip[2] < -clip[3] || clip[2] > clip[3] || clip[0] > clip[3] || clip[0] < -clip[3] ||
        clip[1] > clip[3] || clip[1] < -clip[3])
        return {false, 0.0f, 0.0f};

    const float d = (clip[3] == 0.0F) ? 1.0F : 1.0F / clip[3];
    const float halfWidth = 0.5f * static_cast<float>(viewport[2]);
    const float halfHeight = 0.5f * static_cast<float>(viewport[3]);
    return {true, clip[0] * d * halfWidth + (halfWidth + static_cast<float>(viewport[0])),
            clip[1] * d * halfHeight + (halfHeight + static_cast<float>(viewport[1]))};
}

namespace {

// Appends the window's run of pixels `row` (from the top), x0 to x1, as the
// device's runs.
void appendDeviceRun(const DeviceSize& size, int row, int x0, int x1, std::vector<PixelRun>& runs)
{
    if (size.deviceWidth == size.width && size.deviceHeight == size.height) {
        runs.push_back({row, x0, x1});
        return;
    }
    // Rows are counted from the top; window coordinates from the bottom.
    const int bottom = size.height - 1 - row;
    const int top = size.deviceHeight - deviceEdge(bottom + 1, size.height, size.deviceHeight);
    const int end = size.deviceHeight - deviceEdge(bottom, size.height, size.deviceHeight);
    const int left = deviceEdge(x0, size.width, size.deviceWidth);
    const int right = deviceEdge(x1, size.width, size.deviceWidth);
    for (int r = top; r < end; ++r)
        runs.push_back({r, left, right});
}

}  // namespace

RasterPosition appendBitmapText(const std::string& text, RasterPosition start,
                                const DeviceSize& size, std::vector<PixelRun>& runs)
{
    const int windowWidth = size.width;
    const int windowHeight = size.height;
    if (!start.valid)
        return start;
    const float epsilon = 0.0001F;
    RasterPosition position = start;
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code == 0)
            continue;  // glutBitmapCharacter draws codes 1 to 255 only
        const int left = static_cast<int>(std::floor(position.x + epsilon - font9x15XOrigin));
        const int base = static_cast<int>(std::floor(position.y + epsilon - font9x15YOrigin));
        for (int r = 0; r < font9x15Rows; ++r) {
            const int row = windowHeight - 1 - (base + r);
            if (row < 0 || row >= windowHeight)
                continue;
            const unsigned bits = (font9x15[code][2 * r] << 8) | font9x15[code][2 * r + 1];
            int column = 0;
            while (column < font9x15Width) {
                if (!(bits & (0x8000u >> column))) {
                    ++column;
                    continue;
                }
                int end = column;
                while (end < font9x15Width && (bits & (0x8000u >> end)))
                    ++end;
                const int x0 = std::max(left + column, 0);
                const int x1 = std::min(left + end, windowWidth);
                if (x0 < x1)
                    appendDeviceRun(size, row, x0, x1, runs);
                column = end;
            }
        }
        position.x += static_cast<float>(font9x15Width);
    }
    return position;
}
