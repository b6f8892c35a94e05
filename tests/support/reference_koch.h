// A plain Koch snowflake turtle kept beside the tests as the yardstick: one
// cosine and one sine per forward move, every segment handed on in double
// precision. The program's turtle must produce exactly these vertices.
#pragma once

namespace reference {

struct Segment {
    double x0, y0, x1, y1;
};

// Calls emit(context, segment) for each segment of the snowflake at `level`,
// in drawing order. Returns the heading the turtle ends with.
double snowflake(int level, void (*emit)(void* context, const Segment&), void* context);

// Draws the snowflake one GL_LINES primitive per segment with double-precision
// vertices: the slow, obvious way that batched drawing is measured against.
void drawImmediate(int level);

}  // namespace reference
