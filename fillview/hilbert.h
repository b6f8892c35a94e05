// The Hilbert curve, emitted as line segments by four mutually recursive
// procedures, one per side on which the level-1 shape is open. No window code
// lives here: vertices go to vertexSink, which the frame points at OpenGL and
// a test points at a recorder.
#pragma once

#include "../common/curve_numbers.h"

#include <cstddef>

extern float step;  // side of one grid cell, in curve units
extern float penX;  // pen position in curve units
extern float penY;

using VertexSink = void (*)(float x, float y);
extern VertexSink vertexSink;

// Emits the segment from the pen to the pen moved by (dx, dy), in world
// units (2p - 1), and moves the pen there.
void lineBy(float dx, float dy);

void hilbertDown(int n);
void hilbertLeft(int n);
void hilbertRight(int n);
void hilbertUp(int n);

// The procedure for an orientation letter (D, L, R, U in either case), or
// nullptr for any other character.
using HilbertProcedure = void (*)(int n);
HilbertProcedure hilbertFor(char orientation);

// Puts the pen where every frame starts it for level n: step = 3 / 2^n
// (in single precision), the pen on the centre of the first cell.
void startPen(int n);

// Where a walk of the curve left off: the segments it wrote and where the
// pen ended.
struct HilbertWalk {
    std::size_t segments;
    float endX, endY;
};

// Starts the pen for level n and walks the procedure of `orientation` (none
// for another letter) into `store`, which has room for `room` segments:
// x0, y0, x1, y1 in world units, each vertex also handed to the curve's
// boxes. Segments beyond the room are dropped. The vertex sink is as before
// afterwards.
HilbertWalk walkHilbert(char orientation, int n, float* store, std::size_t room);

// The figure between level n - 1 and level n of `orientation`, rise of the
// way up, walked into `store` as walkHilbert walks level n: point k of level
// n - 1 gives points 4k to 4k + 3 of level n, which move from it (from level
// 0, which has none, from the middle of the four) to their own places, p =
// c + rise (p - c). At rise 1 it is walkHilbert's level n itself. The pen
// ends as the walk of level n leaves it.
HilbertWalk walkHilbertBetween(char orientation, int n, double rise, float* store,
                               std::size_t room);

// The place t (0 to 1) of the way along level n's curve of `orientation` by
// length, the very point a walk's segments give, found from the cells'
// order alone (the classic index-to-cell descent) rather than a walk: the
// followed point's trail (J). Level 0 has no segment: its one cell's
// centre.
void hilbertPointAlong(char orientation, int n, double t, double& x, double& y);

// The curve's numbers at a level (as typed; nothing is drawn below level 1):
// 4^n - 1 segments of 6 / 2^n world units each, the 4^n cells of the 6 x 6
// square all visited, and a limit of dimension 2.
CurveNumbers hilbertNumbers(int level);

// Segments that a procedure emits at level n (up to 30): 4^n - 1, none at
// n <= 0.
std::size_t hilbertSegments(int n);
