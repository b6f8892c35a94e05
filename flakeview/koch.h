// Turtle graphics pen and the Koch snowflake drawn with it. No window code
// lives here: every segment goes to segmentSink, which the frame points at
// OpenGL and a test points at a recorder.
#pragma once

extern int level;          // recursion level of the snowflake
extern double penX;        // pen position in drawing units
extern double penY;
extern double headingDeg;  // degrees counter-clockwise from +x, never normalised
extern bool penDown;       // forward moves emit segments only while set

using SegmentSink = void (*)(double x0, double y0, double x1, double y1);
extern SegmentSink segmentSink;

void turtleForward(double length);
void kochCurve(int n, double length);
void drawSnowflake();

// The arrow keys keep the level within these bounds, and a level typed on the
// console is lowered to the highest one: each level costs four times the last.
constexpr int lowestLevel = 0;
constexpr int highestLevel = 10;
