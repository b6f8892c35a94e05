// The Hilbert curve, emitted as line segments by four mutually recursive
// procedures, one per side on which the level-1 shape is open. No window code
// lives here: vertices go to vertexSink, which the frame points at OpenGL and
// a test points at a recorder.
#pragma once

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

// Segments that a procedure emits at level n (up to 30): 4^n - 1, none at
// n <= 0.
std::size_t hilbertSegments(int n);
