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

// Segments that a procedure emits at level n (up to 30): 4^n - 1, none at
// n <= 0.
std::size_t hilbertSegments(int n);
