#include "koch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Segment {
    double x0, y0, x1, y1;
};

std::vector<Segment> recorded;

void recordSegment(double x0, double y0, double x1, double y1)
{
    recorded.push_back({x0, y0, x1, y1});
}

std::vector<Segment> snowflakeAt(int n)
{
    recorded.clear();
    segmentSink = recordSegment;
    level = n;
    drawSnowflake();
    return recorded;
}

const double sqrt3 = std::sqrt(3.0);
const double tolerance = 1e-12;

void expectSegment(const Segment& s, double x0, double y0, double x1, double y1)
{
    EXPECT_NEAR(s.x0, x0, tolerance);
    EXPECT_NEAR(s.y0, y0, tolerance);
    EXPECT_NEAR(s.x1, x1, tolerance);
    EXPECT_NEAR(s.y1, y1, tolerance);
}

TEST(Snowflake, LevelZeroAndBelowDrawTheTriangle)
{
    for (int n : {0, -1, -3, -1000}) {
        SCOPED_TRACE(n);
        const std::vector<Segment> s = snowflakeAt(n);
        ASSERT_EQ(s.size(), 3u);
        const double bottom = 0.3 - sqrt3 / 2;
        expectSegment(s[0], -0.5, 0.3, 0.5, 0.3);
        expectSegment(s[1], 0.5, 0.3, 0.0, bottom);
        expectSegment(s[2], 0.0, bottom, -0.5, 0.3);
    }
}

TEST(Snowflake, LevelOneFirstSideHasItsBumpOutward)
{
    const std::vector<Segment> s = snowflakeAt(1);
    ASSERT_EQ(s.size(), 12u);
    const double third = 1.0 / 6.0;
    const double peak = 0.3 + sqrt3 / 6;
    expectSegment(s[0], -0.5, 0.3, -third, 0.3);
    expectSegment(s[1], -third, 0.3, 0.0, peak);
    expectSegment(s[2], 0.0, peak, third, 0.3);
    expectSegment(s[3], third, 0.3, 0.5, 0.3);
}

TEST(Snowflake, SegmentCountLengthAndChainingAtEveryLevel)
{
    for (int n = 0; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const std::vector<Segment> s = snowflakeAt(n);
        ASSERT_EQ(s.size(), 3u << (2 * n));
        const double length = std::pow(3.0, -n);
        for (std::size_t i = 0; i < s.size(); ++i) {
            ASSERT_NEAR(std::hypot(s[i].x1 - s[i].x0, s[i].y1 - s[i].y0), length, 1e-12);
            if (i > 0) {
                // Each move starts from the very pen position the last one left.
                ASSERT_EQ(s[i].x0, s[i - 1].x1);
                ASSERT_EQ(s[i].y0, s[i - 1].y1);
            }
        }
        EXPECT_NEAR(s.back().x1, -0.5, 1e-9);
        EXPECT_NEAR(s.back().y1, 0.3, 1e-9);
    }
}

TEST(Snowflake, ExtentsAtEveryLevel)
{
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        double minX = 1, maxX = -1, minY = 1, maxY = -1;
        for (const Segment& s : snowflakeAt(n)) {
            minX = std::min({minX, s.x0, s.x1});
            maxX = std::max({maxX, s.x0, s.x1});
            minY = std::min({minY, s.y0, s.y1});
            maxY = std::max({maxY, s.y0, s.y1});
        }
        EXPECT_NEAR(minX, -0.5, 1e-9);
        EXPECT_NEAR(maxX, 0.5, 1e-9);
        EXPECT_NEAR(minY, 0.3 - sqrt3 / 2, 1e-9);
        EXPECT_NEAR(maxY, n == 0 ? 0.3 : 0.3 + sqrt3 / 6, 1e-9);
    }
}

TEST(Snowflake, TurtleEndsHeadingMinus240AndNextFrameStartsFresh)
{
    snowflakeAt(3);
    EXPECT_EQ(headingDeg, -240.0);
    EXPECT_NEAR(penX, -0.5, 1e-9);
    EXPECT_NEAR(penY, 0.3, 1e-9);

    // Leftover pen state (pen up, odd heading) must not leak into the next frame.
    penDown = false;
    headingDeg = 17.0;
    penX = 3.0;
    const std::vector<Segment> again = snowflakeAt(0);
    ASSERT_EQ(again.size(), 3u);
    expectSegment(again[0], -0.5, 0.3, 0.5, 0.3);
}

TEST(Turtle, PenUpMovesWithoutEmitting)
{
    recorded.clear();
    segmentSink = recordSegment;
    penX = 0.0;
    penY = 0.0;
    headingDeg = 90.0;
    penDown = false;
    turtleForward(2.0);
    EXPECT_TRUE(recorded.empty());
    EXPECT_NEAR(penX, 0.0, tolerance);
    EXPECT_NEAR(penY, 2.0, tolerance);
    penDown = true;
}

}  // namespace
