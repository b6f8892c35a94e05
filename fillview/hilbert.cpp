#include "hilbert.h"

#include "../common/curve_ranges.h"
#include "../common/followed_point.h"

#include <algorithm>
#include <cmath>
#include <vector>

float step = 0.0f;
float penX = 0.0f;
float penY = 0.0f;

static void discardVertex(float, float) {}

// Never null at the start, so lineBy can move the pen before a real sink is set.
VertexSink vertexSink = discardVertex;

void lineBy(float dx, float dy)
{
    // At level 1 the pen starts at 0.75 and the step is 1.5, so a move right runs from 0.5 to 3.5.
    vertexSink(2 * penX - 1, 2 * penY - 1);
    vertexSink(2 * (penX + dx) - 1, 2 * (penY + dy) - 1);
    penX += dx;
    penY += dy;
}

// Every level's connecting moves are one cell long: h is the same at every
// depth of the recursion.

void hilbertDown(int n)
{
    // Ends the recursion without drawing, so level 1 is the three connecting moves alone: up,
    // right, down. Each level has four times the segments of the last plus three: 0, 3, 15, 63.
    if (n <= 0)
        return;
    const int m = n - 1;
    const float h = step;
    hilbertLeft(m);
    lineBy(0, +h);
    hilbertDown(m);
    lineBy(+h, 0);
    hilbertDown(m);
    lineBy(0, -h);
    hilbertRight(m);
}

// hilbertDown with x and y exchanged, in the moves and in the procedures called.
void hilbertLeft(int n)
{
    if (n <= 0)
        return;
    const int m = n - 1;
    const float h = step;
    hilbertDown(m);
    lineBy(+h, 0);
    hilbertLeft(m);
    lineBy(0, +h);
    hilbertLeft(m);
    lineBy(-h, 0);
    hilbertUp(m);
}

// hilbertLeft turned by half a turn: each sign is reversed, so the curve grows left and down from
// the pen.
void hilbertRight(int n)
{
    if (n <= 0)
        return;
    const int m = n - 1;
    const float h = step;
    hilbertUp(m);
    lineBy(-h, 0);
    hilbertRight(m);
    lineBy(0, -h);
    hilbertRight(m);
    lineBy(+h, 0);
    hilbertDown(m);
}

// hilbertDown turned by half a turn in the same way.
void hilbertUp(int n)
{
    if (n <= 0)
        return;
    const int m = n - 1;
    const float h = step;
    hilbertRight(m);
    lineBy(0, -h);
    hilbertUp(m);
    lineBy(-h, 0);
    hilbertUp(m);
    lineBy(0, +h);
    hilbertLeft(m);
}

HilbertProcedure hilbertFor(char orientation)
{
    switch (orientation) {
    case 'D': case 'd': return hilbertDown;
    case 'L': case 'l': return hilbertLeft;
    case 'R': case 'r': return hilbertRight;
    case 'U': case 'u': return hilbertUp;
    default: return nullptr;
    }
}

void startPen(int n)
{
    // pow rather than a shift: any typed level, however negative, is safe.
    step = static_cast<float>(3.0 / std::pow(2.0, n));
    penX = penY = step * 0.5f;
}

namespace {

float* storeOut = nullptr;
float* storeEnd = nullptr;

void storeVertex(float x, float y)
{
    // Equality is enough: the room is a multiple of four floats and each vertex takes two. A
    // dropped vertex skips the boxes too, but the pen still moves on.
    if (storeOut == storeEnd)
        return;
    storeOut[0] = x;
    storeOut[1] = y;
    storeOut += 2;
    boxVertex(x, y);
}

}  // namespace

HilbertWalk walkHilbert(char orientation, int n, float* store, std::size_t room)
{
    startPen(n);
    storeOut = store;
    storeEnd = store + room * 4;
    const VertexSink previous = vertexSink;
    vertexSink = storeVertex;
    if (const HilbertProcedure walk = hilbertFor(orientation))
        walk(n);
    vertexSink = previous;
    const auto written = static_cast<std::size_t>(storeOut - store) / 4;
    storeOut = storeEnd = nullptr;
    return {written, penX, penY};
}

std::size_t hilbertSegments(int n)
{
    return powerOfFour(n) - 1;
}

namespace {

// A level's walk as the figures between it and the next level start from:
// a followed change shows many of those figures, and walking both levels
// again for each costs more than blending what they were. `points`: the
// start of the first segment, then every segment's end (none below level 1).
struct KeptWalk {
    char orientation = 0;
    int level = -1;
    std::vector<float> store;
    std::vector<float> points;
    HilbertWalk walk{};
};
KeptWalk lowerKept;
KeptWalk upperKept;

// Level n's walk, walked into `kept` unless it holds it already; then what
// walking it again does besides is done as well: its vertices go to the
// boxes being gathered and the pen ends where the walk leaves it.
const KeptWalk& keptWalk(KeptWalk& kept, char orientation, int n)
{
    if (kept.level == n && kept.orientation == orientation) {
        startPen(n);
        for (std::size_t i = 0; i + 1 < kept.store.size(); i += 2)
            boxVertex(kept.store[i], kept.store[i + 1]);
        penX = kept.walk.endX;
        penY = kept.walk.endY;
        return kept;
    }
    const std::size_t segments = hilbertSegments(n);
    kept.orientation = orientation;
    kept.level = n;
    kept.store.assign(segments * 4, 0.0f);
    kept.walk = walkHilbert(orientation, n, kept.store.data(), segments);
    kept.store.resize(kept.walk.segments * 4);
    kept.points.clear();
    if (kept.walk.segments == 0)
        return kept;
    kept.points.reserve((kept.walk.segments + 1) * 2);
    kept.points.insert(kept.points.end(), {kept.store[0], kept.store[1]});
    for (std::size_t i = 0; i < kept.walk.segments; ++i)
        kept.points.insert(kept.points.end(), {kept.store[4 * i + 2], kept.store[4 * i + 3]});
    return kept;
}

}  // namespace

HilbertWalk walkHilbertBetween(char orientation, int n, double rise, float* store,
                               std::size_t room)
{
    if (rise >= 1.0 || n <= 0 || !hilbertFor(orientation))
        return walkHilbert(orientation, n, store, room);
    const std::vector<float>& lower = keptWalk(lowerKept, orientation, n - 1).points;
    const KeptWalk& upperLevel = keptWalk(upperKept, orientation, n);
    const std::vector<float>& upper = upperLevel.points;
    const HilbertWalk& upperWalk = upperLevel.walk;
    const std::size_t count = upper.size() / 2;
    // Each point of level n - 1 gives four of level n, which start from it
    // (from level 0, which has none, from the middle of the four).
    auto from = [&](std::size_t point, double& x, double& y) {
        const std::size_t k = point / 4;
        if (n - 1 >= 1) {
            x = lower[2 * k];
            y = lower[2 * k + 1];
            return;
        }
        x = y = 0.0;
        for (std::size_t j = 4 * k; j < 4 * k + 4; ++j) {
            x += upper[2 * j];
            y += upper[2 * j + 1];
        }
        x /= 4;
        y /= 4;
    };
    std::vector<float> moved(upper.size());
    for (std::size_t i = 0; i < count; ++i) {
        double cx = 0.0;
        double cy = 0.0;
        from(i, cx, cy);
        moved[2 * i] = static_cast<float>(cx + rise * (upper[2 * i] - cx));
        moved[2 * i + 1] = static_cast<float>(cy + rise * (upper[2 * i + 1] - cy));
    }
    const std::size_t segments = std::min(count - 1, room);
    for (std::size_t i = 0; i < segments; ++i) {
        float* s = store + 4 * i;
        s[0] = moved[2 * i];
        s[1] = moved[2 * i + 1];
        s[2] = moved[2 * i + 2];
        s[3] = moved[2 * i + 3];
        boxSegment(s[0], s[1], s[2], s[3]);
    }
    // The pen as the walk of level n leaves it.
    return {segments, upperWalk.endX, upperWalk.endY};
}

namespace {

// Cell `index` of the curve that turns as hilbertDown turns, 2^n cells a
// side, counted from its first cell (which is 0, 0).
void downCell(int n, std::size_t index, long& cx, long& cy)
{
    cx = cy = 0;
    std::size_t rest = index;
    for (long side = 1; side < (1L << n); side *= 2) {
        const long rx = static_cast<long>(1 & (rest / 2));
        const long ry = static_cast<long>(1 & (rest ^ static_cast<std::size_t>(rx)));
        if (ry == 0) {
            if (rx == 1) {
                cx = side - 1 - cx;
                cy = side - 1 - cy;
            }
            std::swap(cx, cy);
        }
        cx += side * rx;
        cy += side * ry;
        rest /= 4;
    }
}

// The centre of cell `index` in world units, as the pen reaches it: L is D
// mirrored in the diagonal, U is D turned half round, R is L turned half
// round.
void cellCentre(char orientation, int n, std::size_t index, double& x, double& y)
{
    long cx = 0;
    long cy = 0;
    downCell(n, index, cx, cy);
    switch (orientation) {
    case 'L': case 'l': std::swap(cx, cy); break;
    case 'U': case 'u': cx = -cx; cy = -cy; break;
    case 'R': case 'r': std::swap(cx, cy); cx = -cx; cy = -cy; break;
    default: break;
    }
    const double cell = 3.0 / std::pow(2.0, n);
    x = 2.0 * (cell * 0.5 + static_cast<double>(cx) * cell) - 1.0;
    y = 2.0 * (cell * 0.5 + static_cast<double>(cy) * cell) - 1.0;
}

}  // namespace

void hilbertPointAlong(char orientation, int n, double t, double& x, double& y)
{
    const int levels = std::max(n, 0);
    CurvePlace place{};
    if (!placeAlong(t, hilbertSegments(levels), place)) {
        cellCentre(orientation, 0, 0, x, y);
        return;
    }
    double x1 = 0.0;
    double y1 = 0.0;
    cellCentre(orientation, levels, place.segment, x, y);
    cellCentre(orientation, levels, place.segment + 1, x1, y1);
    x += place.along * (x1 - x);
    y += place.along * (y1 - y);
}

CurveNumbers hilbertNumbers(int level)
{
    const int n = std::max(level, 0);
    const double cells = static_cast<double>(powerOfFour(n));
    const double side = 6.0 / std::pow(2.0, n);
    return {level,
            cells - 1,
            side,
            (cells - 1) * side,
            "polja",
            cells,
            ", ceo kvadrat 6 × 6",
            2.0,
            ""};
}
