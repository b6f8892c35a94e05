/*
 * Walks a Koch snowflake with a recursive turtle and passes each segment to a callback, which for
 * drawImmediate draws it at once. The turtle holds position and heading between moves, so each
 * segment starts exactly where the last one ended.
 */
#include "reference_koch.h"

#include <GL/gl.h>

#include <cmath>

namespace reference {
namespace {

struct Turtle {
    double x, y, heading;
    void (*emit)(void*, const Segment&);
    void* context;

    void forward(double length)
    {
        const double theta = heading * 3.141592653589793 / 180.0;
        const double nextX = x + length * std::cos(theta);
        const double nextY = y + length * std::sin(theta);
        emit(context, {x, y, nextX, nextY});
        x = nextX;
        y = nextY;
    }

    // Level n makes 4^n moves of length / 3^n. The turns +60, -120, +60 cancel, so each call
    // leaves the heading as it found it.
    void koch(int n, double length)
    {
        if (n <= 0) {
            forward(length);
            return;
        }
        koch(n - 1, length / 3.0);
        heading += 60.0;
        koch(n - 1, length / 3.0);
        heading -= 120.0;
        koch(n - 1, length / 3.0);
        heading += 60.0;
        koch(n - 1, length / 3.0);
    }
};

void emitImmediate(void*, const Segment& s)
{
    glBegin(GL_LINES);
    glVertex2d(s.x0, s.y0);
    glVertex2d(s.x1, s.y1);
    glEnd();
}

}  // namespace

double snowflake(int level, void (*emit)(void*, const Segment&), void* context)
{
    Turtle turtle{-0.5, 0.3, 0.0, emit, context};
    turtle.koch(level, 1.0);
    turtle.heading -= 120.0;
    turtle.koch(level, 1.0);
    turtle.heading -= 120.0;
    turtle.koch(level, 1.0);
    // Two turns of -120 from 0 leave -240; the heading isn't wrapped.
    return turtle.heading;
}

void drawImmediate(int level)
{
    snowflake(level, emitImmediate, nullptr);
}

}  // namespace reference
