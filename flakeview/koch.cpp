#include "koch.h"

#include "../common/curve_ranges.h"

#include <cmath>

int level = 0;
double penX = 0.0;
double penY = 0.0;
double headingDeg = 0.0;
bool penDown = true;

float* segmentOut = nullptr;
float* segmentOutEnd = nullptr;

namespace {

double radians(double degrees)
{
    return degrees * 3.141592653589793 / 180.0;
}

// The snowflake only ever turns by multiples of 60 degrees, so the few
// headings it meets get their cosine and sine computed once, with the very
// expression a forward move would use, and looked up after that.
constexpr int turnsCovered = 256;  // headings -15360..15300 degrees
struct Direction {
    double cosine, sine;
};

struct DirectionTable {
    Direction entries[2 * turnsCovered];
    DirectionTable()
    {
        for (int turns = -turnsCovered; turns < turnsCovered; ++turns) {
            const double theta = radians(turns * 60.0);
            entries[turns + turnsCovered] = {std::cos(theta), std::sin(theta)};
        }
    }
};

const DirectionTable directions;

Direction directionOf(double degrees)
{
    if (degrees >= -60.0 * turnsCovered && degrees < 60.0 * turnsCovered) {
        const int turns = static_cast<int>(degrees / 60.0);
        if (turns * 60.0 == degrees)
            return directions.entries[turns + turnsCovered];
    }
    const double theta = radians(degrees);
    return {std::cos(theta), std::sin(theta)};
}

}  // namespace

void turtleForward(double length)
{
    const Direction d = directionOf(headingDeg);
    const double nextX = penX + length * d.cosine;
    const double nextY = penY + length * d.sine;
    if (penDown && segmentOutEnd - segmentOut >= 4) {
        const auto x0 = static_cast<float>(penX);
        const auto y0 = static_cast<float>(penY);
        const auto x1 = static_cast<float>(nextX);
        const auto y1 = static_cast<float>(nextY);
        segmentOut[0] = x0;
        segmentOut[1] = y0;
        segmentOut[2] = x1;
        segmentOut[3] = y1;
        segmentOut += 4;
        boxSegment(x0, y0, x1, y1);
    }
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

std::size_t snowflakeSegments(int n)
{
    std::size_t segments = 3;
    for (int i = 0; i < n && i < 30; ++i)
        segments *= 4;
    return segments;
}
