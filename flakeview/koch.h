// Turtle graphics pen and the Koch snowflake drawn with it. No window code
// lives here: segments are written as floats into a caller's buffer, which
// the frame hands to OpenGL in one draw call and a test simply reads.
#pragma once

#include "../common/curve_numbers.h"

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
// browser, between its events): startSnowflakeWalk for level n, then
// walkSnowflakePiece until it returns 1 (it returns the part done), then
// endSnowflakeWalk. The turtle takes exactly drawSnowflake's steps in
// drawSnowflake's order, so every segment is the same to the bit. With
// `rise` below 1 each piece's tips are then raised only that far
// (raiseTips): the figure between level n - 1 and level n.
void startSnowflakeWalk(int n, double rise, float* store, std::size_t room);
double walkSnowflakePiece();
SnowflakeWalk endSnowflakeWalk();

// Level n's segments, four for each of level n - 1 (a to p1, p1 to the tip,
// the tip to p3, p3 to b), with each tip moved to rise of the way from the
// middle of p1 and p3 to where it is: the midpoint at 0, where it is at 1.
// The other points stay; at 0 the figure is the level below's.
void raiseTips(float* segments, std::size_t count, double rise);

// The snowflake's numbers at a level (the level as typed, its figure that of
// level 0 at most): its side is 1, its segments 3^-n long, 3 (4/3)^n in all,
// the area it encloses 8/5 - (3/5)(4/9)^n of the triangle's, tending to 8/5,
// and its limit's dimension log 4 / log 3.
CurveNumbers snowflakeNumbers(int level);

// The place t (0 to 1) of the way along level n's snowflake by length, as
// the walk would put it, found by descending the recursion to its segment
// rather than walking the curve: the followed point's trail (J).
void snowflakePointAlong(int n, double t, double& x, double& y);

// Segments that drawSnowflake emits at level n (up to 30): 3 * 4^n, three
// at n <= 0.
std::size_t snowflakeSegments(int n);

// The arrow keys keep the level within these bounds, and a level typed on the
// console is lowered to the highest one: each level costs four times the last.
constexpr int lowestLevel = 0;
constexpr int highestLevel = 10;
