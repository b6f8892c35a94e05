#include "koch.h"

#include <cmath>

int level = 0;
double penX = 0.0;
double penY = 0.0;
double headingDeg = 0.0;
bool penDown = true;

static void discardSegment(double, double, double, double) {}

SegmentSink segmentSink = discardSegment;

void turtleForward(double length)
{
    const double theta = headingDeg * 3.141592653589793 / 180.0;
    const double nextX = penX + length * std::cos(theta);
    const double nextY = penY + length * std::sin(theta);
    if (penDown)
        segmentSink(penX, penY, nextX, nextY);
    penX = nextX;
    penY = nextY;
}

void kochCurve(int n, double length)
{
    if (n <= 0) {
        turtleForward(length);
        return;
    }
    const double part = length / 3.0;
    kochCurve(n - 1, part);
    headingDeg += 60.0;
    kochCurve(n - 1, part);
    headingDeg -= 120.0;
    kochCurve(n - 1, part);
    headingDeg += 60.0;
    kochCurve(n - 1, part);
}

void drawSnowflake()
{
    penX = -0.5;
    penY = 0.3;
    penDown = true;
    headingDeg = 0.0;
    kochCurve(level, 1.0);
    headingDeg -= 120.0;
    kochCurve(level, 1.0);
    headingDeg -= 120.0;
    kochCurve(level, 1.0);
}
