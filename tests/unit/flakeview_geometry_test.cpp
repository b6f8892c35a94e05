#include "common/copy_zoom.h"
#include "common/curve_ranges.h"
#include "common/followed_point.h"
#include "flakeview/window.h"
#include "flakeview/koch.h"
#include "numbers_table.h"
#include "reference_koch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Segment {
    float x0, y0, x1, y1;
};

// Blocks the program's snowflake at level n into a buffer of exactly the
// announced size and returns its segments.
std::vector<Segment> snowflakeAt(int n)
{
    std::vector<float> buffer(snowflakeSegments(n) * 4);
    level = n;
    const SnowflakeWalk walk = walkSnowflake(buffer.data(), snowflakeSegments(n));
    EXPECT_EQ(walk.segments, snowflakeSegments(n)) << "the announced size was not used up";
    // Back where it started, up to rounding.
    EXPECT_NEAR(walk.endX, -0.5, 1e-9);
    EXPECT_NEAR(walk.endY, 0.3, 1e-9);

    std::vector<Segment> segments;
    for (std::size_t i = 0; i < buffer.size(); i += 4)
        segments.push_back({buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3]});
    return segments;
}

const double sqrt3 = std::sqrt(3.0);
const double tolerance = 1e-6;  // vertices are stored as floats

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
            ASSERT_NEAR(std::hypot(s[i].x1 - s[i].x0, s[i].y1 - s[i].y0), length, 1e-6);
            if (i > 0) {
                // Each move starts from the very pen position the last one left.
                ASSERT_EQ(s[i].x0, s[i - 1].x1);
                ASSERT_EQ(s[i].y0, s[i - 1].y1);
            }
        }
        EXPECT_NEAR(s.back().x1, -0.5, 1e-6);
        EXPECT_NEAR(s.back().y1, 0.3, 1e-6);
    }
}

TEST(Snowflake, ExtentsAtEveryLevel)
{
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        double minX = 1, maxX = -1, minY = 1, maxY = -1;
        for (const Segment& s : snowflakeAt(n)) {
            minX = std::min<double>({minX, s.x0, s.x1});
            maxX = std::max<double>({maxX, s.x0, s.x1});
            minY = std::min<double>({minY, s.y0, s.y1});
            maxY = std::max<double>({maxY, s.y0, s.y1});
        }
        EXPECT_NEAR(minX, -0.5, tolerance);
        EXPECT_NEAR(maxX, 0.5, tolerance);
        EXPECT_NEAR(minY, 0.3 - sqrt3 / 2, tolerance);
        EXPECT_NEAR(maxY, n == 0 ? 0.3 : 0.3 + sqrt3 / 6, tolerance);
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

// The looked-up cosines and sines must change nothing: every vertex is the
// float nearest to what the plain turtle computes, and the pen ends on the
// very double the plain turtle ends on.
TEST(Snowflake, BitIdenticalToThePlainTurtle)
{
    for (int n = 0; n <= 8; ++n) {
        SCOPED_TRACE(n);
        std::vector<reference::Segment> expected;
        const double endHeading = reference::snowflake(
            n, [](void* into, const reference::Segment& s) {
                static_cast<std::vector<reference::Segment>*>(into)->push_back(s);
            }, &expected);
        const std::vector<Segment> got = snowflakeAt(n);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].x0, static_cast<float>(expected[i].x0)) << i;
            ASSERT_EQ(got[i].y0, static_cast<float>(expected[i].y0)) << i;
            ASSERT_EQ(got[i].x1, static_cast<float>(expected[i].x1)) << i;
            ASSERT_EQ(got[i].y1, static_cast<float>(expected[i].y1)) << i;
        }
        EXPECT_EQ(penX, expected.back().x1);
        EXPECT_EQ(penY, expected.back().y1);
        EXPECT_EQ(headingDeg, endHeading);
    }
}

// The boxes built with the snowflake, most of them worked out from the
// shape of a level-3 curve rather than from its segments: every segment that
// meets a view lies in a chosen range, and deep views choose little.
TEST(Snowflake, ItsBoxesHoldEverySegmentThatMeetsAView)
{
    std::mt19937 random(3);
    for (const int n : {0, 2, 3, 4, 6}) {
        SCOPED_TRACE("level " + std::to_string(n));
        beginCurveBoxes();
        const std::vector<Segment> segments = snowflakeAt(n);
        finishCurveBoxes();
        ASSERT_EQ(boxedSegments(), segments.size());
        std::uniform_real_distribution<double> place(-0.7, 0.7);
        std::size_t chosenSegments = 0;
        for (int trial = 0; trial < 300; ++trial) {
            // Views from a tenth of the figure down to a sliver, and points.
            const double size = std::pow(10.0, -1 - trial % 6);
            const double left = place(random);
            const double bottom = place(random);
            const UnitBox view{left, left + size, bottom, bottom + size * (trial % 3)};
            std::vector<SegmentRange> ranges;
            visibleRanges(view, ranges);
            std::vector<bool> chosen(segments.size(), false);
            for (const SegmentRange& r : ranges)
                for (std::size_t i = r.first; i < r.first + r.count && i < chosen.size(); ++i)
                    chosen[i] = true;
            chosenSegments += static_cast<std::size_t>(std::count(chosen.begin(), chosen.end(), true));
            for (std::size_t i = 0; i < segments.size(); ++i) {
                const Segment& s = segments[i];
                const bool meets = std::max(s.x0, s.x1) >= view.left &&
                                   std::min(s.x0, s.x1) <= view.right &&
                                   std::max(s.y0, s.y1) >= view.bottom &&
                                   std::min(s.y0, s.y1) <= view.top;
                if (meets) {
                    ASSERT_TRUE(chosen[i]) << "segment " << i << ", trial " << trial;
                }
            }
        }
        if (n == 6) {
            EXPECT_LT(chosenSegments, segments.size() * 300 / 20);
        }
    }
}

// Exactly along the segments: views that touch a single vertex of a level-5
// snowflake choose the block holding it, though the block's box was never
// taken from its segments.
TEST(Snowflake, AViewOfOneVertexChoosesItsBlock)
{
    beginCurveBoxes();
    const std::vector<Segment> segments = snowflakeAt(5);
    finishCurveBoxes();
    for (std::size_t i = 0; i < segments.size(); i += 37) {
        const Segment& s = segments[i];
        std::vector<SegmentRange> ranges;
        visibleRanges({s.x1, s.x1, s.y1, s.y1}, ranges);
        const bool held = std::any_of(ranges.begin(), ranges.end(), [&](const SegmentRange& r) {
            return r.first <= i && i < r.first + r.count;
        });
        EXPECT_TRUE(held) << "segment " << i;
    }
}

TEST(Turtle, AnyHeadingMovesAsTheFormulaSays)
{
    // Headings off the 60-degree grid, or far outside the usual range, are
    // computed directly rather than looked up.
    for (double heading : {45.0, -30.0, 1e-9, 60.0 * 100000, -60.0 * 100000 + 1, 720.0, -1440.0}) {
        SCOPED_TRACE(heading);
        penX = 0.25;
        penY = -0.5;
        headingDeg = heading;
        penDown = false;
        turtleForward(0.75);
        const double theta = heading * 3.141592653589793 / 180.0;
        EXPECT_EQ(penX, 0.25 + 0.75 * std::cos(theta));
        EXPECT_EQ(penY, -0.5 + 0.75 * std::sin(theta));
    }
    penDown = true;
}

TEST(Turtle, SegmentsBeyondTheBufferAreDroppedNotWritten)
{
    const float guard = 12345.0f;
    std::vector<float> buffer(4 * 2 + 3, guard);  // room for two segments and a bit
    level = 1;
    EXPECT_EQ(walkSnowflake(buffer.data(), 2).segments, 2u);
    for (std::size_t i = 8; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], guard);
    EXPECT_NE(buffer[0], guard);

    // No buffer at all: the pen still goes round and nothing is written.
    const SnowflakeWalk walk = walkSnowflake(nullptr, 0);
    EXPECT_EQ(walk.segments, 0u);
    EXPECT_NEAR(walk.endX, -0.5, 1e-9);
    EXPECT_EQ(headingDeg, -240.0);
}

TEST(Turtle, PenUpMovesWithoutEmitting)
{
    std::vector<float> buffer(4, 0.0f);
    segmentOut = buffer.data();
    segmentOutEnd = buffer.data() + buffer.size();
    penX = 0.0;
    penY = 0.0;
    headingDeg = 90.0;
    penDown = false;
    turtleForward(2.0);
    EXPECT_EQ(segmentOut, buffer.data());
    EXPECT_NEAR(penX, 0.0, 1e-15);
    EXPECT_EQ(penY, 2.0);
    penDown = true;
    segmentOut = segmentOutEnd = nullptr;
}

// The walk in pieces takes the turtle through the very steps of the whole
// walk: every segment the same to the bit, and the pen's end, at levels
// below, at and above the pieces' own.
TEST(SnowflakeWalkInPieces, IsTheWholeWalkToTheBit)
{
    for (const int n : {-2, 0, 1, 5, 6, 7, 8, 10}) {
        SCOPED_TRACE(n);
        level = n;
        const std::size_t segments = snowflakeSegments(n);
        std::vector<float> whole(segments * 4);
        const SnowflakeWalk wholeWalk = walkSnowflake(whole.data(), segments);
        std::vector<float> pieces(segments * 4, -7.0f);
        startSnowflakeWalk(n, 1.0, pieces.data(), segments);
        double done = 0.0;
        int count = 0;
        while (done < 1.0) {
            const double next = walkSnowflakePiece();
            EXPECT_GT(next, done);
            done = next;
            ++count;
        }
        EXPECT_EQ(count, 3 << (2 * std::max(n - 6, 0)));  // three sides of level-6 pieces
        const SnowflakeWalk pieceWalk = endSnowflakeWalk();
        EXPECT_EQ(pieceWalk.segments, wholeWalk.segments);
        EXPECT_EQ(pieceWalk.endX, wholeWalk.endX);
        EXPECT_EQ(pieceWalk.endY, wholeWalk.endY);
        EXPECT_EQ(std::memcmp(pieces.data(), whole.data(), whole.size() * sizeof(float)), 0);
    }
    level = 0;
}

// A level change's figure: each tip of level n rises from the middle of its
// neighbours, tip(T) = m + T (tip - m); every other point stays where level
// n has it. The walk in pieces raises each piece's tips alike.
TEST(SnowflakeBetweenLevels, EachTipRisesFromTheMiddleOfItsNeighbours)
{
    for (const int n : {1, 3, 7}) {
        SCOPED_TRACE(n);
        level = n;
        const std::size_t segments = snowflakeSegments(n);
        std::vector<float> whole(segments * 4);
        walkSnowflake(whole.data(), segments);
        for (const double rise : {0.0, 0.5, 1.0}) {
            SCOPED_TRACE(rise);
            std::vector<float> raised = whole;
            raiseTips(raised.data(), segments, rise);
            for (std::size_t g = 0; g < segments; g += 4) {
                const float* before = &whole[4 * g];
                const float* after = &raised[4 * g];
                const double mx = (static_cast<double>(before[4]) + before[10]) / 2;
                const double my = (static_cast<double>(before[5]) + before[11]) / 2;
                EXPECT_EQ(after[6], static_cast<float>(mx + rise * (before[6] - mx)));
                EXPECT_EQ(after[7], static_cast<float>(my + rise * (before[7] - my)));
                EXPECT_EQ(after[8], after[6]);
                EXPECT_EQ(after[9], after[7]);
                for (const int k : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15})
                    EXPECT_EQ(after[k], before[k]);
            }
            if (rise == 1.0) {
                EXPECT_EQ(raised, whole);
            }
            std::vector<float> pieces(segments * 4);
            startSnowflakeWalk(n, rise, pieces.data(), segments);
            while (walkSnowflakePiece() < 1.0) {
            }
            EXPECT_EQ(endSnowflakeWalk().segments, segments);
            EXPECT_EQ(pieces, raised);
        }
    }
    level = 0;
}

// The numbers the window shows, for the levels that bound them and a tie
// in the last digit, from the table the page's tests share.
TEST(SnowflakeNumbers, LinesForTheLevelsThatBoundThem)
{
    const auto table = expectedNumbers("flakeview");
    ASSERT_GE(table.size(), 5u);
    for (const auto& [input, expected] : table)
        EXPECT_EQ(numberLines(snowflakeNumbers(expected.level)), expected.lines) << input;
}

}  // namespace

namespace {

// z -> start + turn * (z - from), with `turn` the complex number that
// takes the chord from..to onto start..end: the similarity between two
// pieces of the curve given by their ends.
struct Similarity {
    double fromX, fromY, startX, startY, turnRe, turnIm;
    void map(double x, double y, double& outX, double& outY) const
    {
        const double dx = x - fromX;
        const double dy = y - fromY;
        outX = startX + turnRe * dx - turnIm * dy;
        outY = startY + turnRe * dy + turnIm * dx;
    }
};

Similarity chordToChord(const Segment& fromFirst, const Segment& fromLast, const Segment& toFirst,
                        const Segment& toLast)
{
    const double ax = fromLast.x1 - fromFirst.x0;
    const double ay = fromLast.y1 - fromFirst.y0;
    const double bx = toLast.x1 - toFirst.x0;
    const double by = toLast.y1 - toFirst.y0;
    const double norm = ax * ax + ay * ay;
    return {fromFirst.x0, fromFirst.y0, toFirst.x0, toFirst.y0, (bx * ax + by * ay) / norm,
            (by * ax - bx * ay) / norm};
}

}  // namespace

TEST(SnowflakeCopies, EachIsTheLevelBelowsSideAtAThirdTurnedAsTheRecursionTurnsIt)
{
    // Copy q of a side heads as the recursion turns before it: 0, +60, -60, 0.
    const double turns[4] = {0.0, 60.0, -60.0, 0.0};
    for (int n = 1; n <= 6; ++n) {
        const std::vector<Segment> upper = snowflakeAt(n);
        const std::vector<Segment> lower = snowflakeAt(n - 1);
        std::vector<CopyRun> runs;
        flakeviewProgram.copies(n, runs);
        ASSERT_EQ(runs.size(), 12u) << n;
        const std::size_t perSide = lower.size() / 3;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const CopyRun& run = runs[r];
            const std::size_t side = r / 4;
            SCOPED_TRACE("level " + std::to_string(n) + ", side " + std::to_string(side) +
                         ", copy " + std::to_string(run.copy));
            ASSERT_EQ(run.count, perSide);
            ASSERT_EQ(run.copy, static_cast<int>(r % 4));
            const Segment* original = &lower[side * perSide];
            const Segment* copy = &upper[run.first];
            const Similarity s =
                chordToChord(original[0], original[perSide - 1], copy[0], copy[run.count - 1]);
            EXPECT_NEAR(std::hypot(s.turnRe, s.turnIm), 1.0 / 3.0, 1e-6);  // floats' rounding
            EXPECT_NEAR(std::atan2(s.turnIm, s.turnRe) * 180.0 / 3.141592653589793,
                        turns[run.copy], 1e-4);
            for (std::size_t i = 0; i < perSide; ++i) {
                double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
                s.map(original[i].x0, original[i].y0, x0, y0);
                s.map(original[i].x1, original[i].y1, x1, y1);
                expectSegment(copy[i], x0, y0, x1, y1);
            }
        }
    }
}

TEST(SnowflakeCopyZoom, ItsCopyScaledAboutItsFixedPointIsTheLevelBelowsFirstSide)
{
    const CopyZoom zoom = flakeviewProgram.copyZoom();
    EXPECT_EQ(zoom.factor, 3);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::vector<Segment> upper = snowflakeAt(n);
        const std::vector<Segment> lower = snowflakeAt(n - 1);
        std::vector<CopyRun> runs;
        flakeviewProgram.copies(n, runs);
        const CopyRun& run = runs.at(zoom.run);
        ASSERT_EQ(run.count, lower.size() / 3);
        const auto scaled = [&](double v, double fixed) { return fixed + zoom.factor * (v - fixed); };
        for (std::size_t i = 0; i < run.count; ++i) {
            const Segment& s = upper[run.first + i];
            expectSegment(lower[i], scaled(s.x0, zoom.fixedX), scaled(s.y0, zoom.fixedY),
                          scaled(s.x1, zoom.fixedX), scaled(s.y1, zoom.fixedY));
        }
        // The view zooms about that point: at T = 1 it is the first view again.
        const CopyZoomView half = copyZoomViewAt(zoom, 0.5);
        EXPECT_NEAR(half.scale, std::sqrt(3.0), 1e-12);
        EXPECT_EQ(copyZoomViewAt(zoom, 1.0).scale, 1.0);
        EXPECT_EQ(copyZoomViewAt(zoom, 0.0).scale, 1.0);
    }
}

TEST(SnowflakePointAlong, IsTheWalksPointAtThatLength)
{
    struct Known {
        int n;
        int twelfths;
        double x, y;
    };
    // The corners stay put; half way is the second side's middle at level
    // 0 and its bump's tip from level 1 on.
    const Known known[] = {
        {0, 0, -0.5, 0.3},  {4, 0, -0.5, 0.3},  {0, 4, 0.5, 0.3},
        {5, 4, 0.5, 0.3},   {0, 6, 0.25, 0.3 - sqrt3 / 4},
        {1, 6, 0.5, 0.3 - sqrt3 / 3}, {6, 6, 0.5, 0.3 - sqrt3 / 3},
        {0, 12, -0.5, 0.3}, {6, 12, -0.5, 0.3},
    };
    for (const Known& k : known) {
        double x = 0.0, y = 0.0;
        snowflakePointAlong(k.n, k.twelfths / 12.0, x, y);
        EXPECT_NEAR(x, k.x, tolerance) << k.n << " " << k.twelfths;
        EXPECT_NEAR(y, k.y, tolerance) << k.n << " " << k.twelfths;
    }
    for (int n = 0; n <= 6; ++n) {
        const std::vector<Segment> segments = snowflakeAt(n);
        for (int k = 0; k <= 12; ++k) {
            CurvePlace place{};
            ASSERT_TRUE(placeAlong(k / 12.0, segments.size(), place));
            const Segment& s = segments[place.segment];
            double x = 0.0, y = 0.0;
            snowflakePointAlong(n, k / 12.0, x, y);
            EXPECT_NEAR(x, s.x0 + (s.x1 - s.x0) * place.along, tolerance) << n << " " << k;
            EXPECT_NEAR(y, s.y0 + (s.y1 - s.y0) * place.along, tolerance) << n << " " << k;
        }
    }
}
