// Turtle graphics pen and the Koch snowflake drawn with it. No window code
// lives here: segments are written as floats into a caller's buffer, which
// the frame hands to OpenGL in one draw call and a test simply reads.
#pragma once

#include <cstddef>

extern int level;          // recursion level of the snowflake
extern double penX;        // pen position in drawing units
extern double penY;
extern double headingDeg;  // degrees counter-clockwise from +x, never normalised
extern bool penDown;       // forward moves emit segments only while set

// Where the next segment goes: x0, y0, x1, y1, each the float nearest to the
// pen's double (as OpenGL would round it). Segments that find no room left
// before segmentOutEnd are dropped; size the buffer with snowflakeSegments.
// Every segment written also goes into the curve's boxes (curve_ranges.h).
extern float* segmentOut;
extern float* segmentOutEnd;

void turtleForward(double length);
void kochCurve(int n, double length);
void drawSnowflake();

// Where a walk of the snowflake left off: the segments it wrote and where
// the pen ended.
struct SnowflakeWalk {
    std::size_t segments;
    double endX, endY;
};

// Walks the snowflake at the current level (drawSnowflake) into `store`,
// which has room for `room` segments; segments beyond it are dropped.
SnowflakeWalk walkSnowflake(float* store, std::size_t room);

// The same walk in pieces, for a caller that must stop between them (the
// browser, between its events): startSnowflakeWalk, then walkSnowflakePiece
// until it returns 1 (it returns the part done), then endSnowflakeWalk. The
// turtle takes exactly drawSnowflake's steps in
// drawSnowflake's order, so every segment is the same to the bit.
void startSnowflakeWalk(float* store, std::size_t room);
double walkSnowflakePiece();
SnowflakeWalk endSnowflakeWalk();

// Segments that drawSnowflake emits at level n (up to 30): 3 * 4^n, three
// at n <= 0.
std::size_t snowflakeSegments(int n);

// The arrow keys keep the level within these bounds, and a level typed on the
// console is lowered to the highest one: each level costs four times the last.
constexpr int lowestLevel = 0;
constexpr int highestLevel = 10;
