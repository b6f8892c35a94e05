#include "hilbert.h"

#include "../common/curve_ranges.h"

#include <cmath>

float step = 0.0f;
float penX = 0.0f;
float penY = 0.0f;

static void discardVertex(float, float) {}

VertexSink vertexSink = discardVertex;

void lineBy(float dx, float dy)
{
    vertexSink(2 * penX - 1, 2 * penY - 1);
    vertexSink(2 * (penX + dx) - 1, 2 * (penY + dy) - 1);
    penX += dx;
    penY += dy;
}

// Every level's connecting moves are one cell long: h is the same at every
// depth of the recursion.

void hilbertDown(int n)
{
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
