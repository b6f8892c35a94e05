#include "common/curve_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Segment {
    float x0, y0, x1, y1;
};

void storeBoxes(const std::vector<Segment>& curve)
{
    beginCurveBoxes();
    for (const Segment& s : curve) {
        boxVertex(s.x0, s.y0);
        boxVertex(s.x1, s.y1);
    }
    finishCurveBoxes();
}

std::vector<SegmentRange> rangesIn(const UnitBox& box)
{
    std::vector<SegmentRange> ranges{{7, 7}};  // cleared by the call
    visibleRanges(box, ranges);
    return ranges;
}

std::string text(const std::vector<SegmentRange>& ranges)
{
    std::string out;
    for (const SegmentRange& r : ranges)
        out += "[" + std::to_string(r.first) + "+" + std::to_string(r.count) + "]";
    return out;
}

// 128 unit segments rightwards along y = 0 from x = 0, then 128 leftwards
// along y = 10 back to x = 0: blocks 0 and 1 lie below blocks 3 and 2.
std::vector<Segment> hairpin()
{
    std::vector<Segment> curve;
    for (int i = 0; i < 128; ++i)
        curve.push_back({float(i), 0, float(i + 1), 0});
    for (int i = 128; i > 0; --i)
        curve.push_back({float(i), 10, float(i - 1), 10});
    return curve;
}

TEST(CurveRanges, ChoosesTheRunsWhoseBoxesMeetTheWindowMergingNeighbours)
{
    storeBoxes(hairpin());
    ASSERT_EQ(boxedSegments(), 256u);
    struct Case {
        UnitBox box;
        std::string ranges;
    };
    for (const Case& c : {
             Case{{-1, 200, -1, 11}, "[0+256]"},           // all of it
             Case{{0, 10, -1, 11}, "[0+64][192+64]"},        // the two ends
             Case{{60, 70, -1, 11}, "[0+256]"},              // all four blocks meet it
             Case{{100, 110, -1, 1}, "[64+64]"},             // the lower line only
             Case{{100, 110, 9, 11}, "[128+64]"},            // the upper line only
             Case{{64, 64, 0, 0}, "[0+128]"},                // a point both blocks share
             Case{{10, 20, 0.5, 9.5}, ""},                   // between the lines
             Case{{-5, -0.001, -1, 11}, ""},                 // left of it
             Case{{128.001, 140, -1, 11}, ""},               // right of it
             Case{{0, 128, 10, 20}, "[128+128]"},            // touching the top edge
         }) {
        SCOPED_TRACE(std::to_string(c.box.left) + " " + std::to_string(c.box.right) + " " +
                     std::to_string(c.box.bottom) + " " + std::to_string(c.box.top));
        EXPECT_EQ(text(rangesIn(c.box)), c.ranges);
    }
}

TEST(CurveRanges, ALastBlockShorterThanTheRestEndsAtTheCurvesEnd)
{
    std::vector<Segment> line;
    for (int i = 0; i < 1000; ++i)
        line.push_back({float(i), 0, float(i + 1), 0});
    storeBoxes(line);
    EXPECT_EQ(text(rangesIn({990, 2000, -1, 1})), "[960+40]");
    EXPECT_EQ(text(rangesIn({-1, 2000, -1, 1})), "[0+1000]");
    EXPECT_EQ(text(rangesIn({100, 200, -1, 1})), "[64+192]");
}

// Boxing whole segments builds the boxes that boxing their vertices builds.
TEST(CurveRanges, SegmentsAtOnceGiveTheBoxesOfTheirVertices)
{
    std::vector<Segment> curve = hairpin();
    for (int i = 0; i < 100; ++i)
        curve.push_back({float(i % 7), float(-i), float(i % 5), float(3 - i)});
    std::vector<std::string> byVertex;
    std::vector<std::string> bySegment;
    const std::vector<UnitBox> views = {{0, 10, -1, 11}, {60, 70, -1, 11}, {2, 3, -50, -40},
                                        {5, 6, -100, -90}, {-1, 200, -200, 20}};
    storeBoxes(curve);
    for (const UnitBox& v : views)
        byVertex.push_back(text(rangesIn(v)));
    beginCurveBoxes();
    for (const Segment& s : curve)
        boxSegment(s.x0, s.y0, s.x1, s.y1);
    finishCurveBoxes();
    for (const UnitBox& v : views)
        bySegment.push_back(text(rangesIn(v)));
    EXPECT_EQ(bySegment, byVertex);
    EXPECT_EQ(byVertex[2], "[256+64]");
}

TEST(CurveRanges, VerticesOutsideABuildLeaveTheBoxesAlone)
{
    storeBoxes(hairpin());
    for (int i = 0; i < 1000; ++i)
        boxVertex(-50.0f, 5.0f);
    EXPECT_EQ(boxedSegments(), 256u);
    EXPECT_EQ(text(rangesIn({-60, -40, 0, 10})), "");
    EXPECT_EQ(text(rangesIn({-60, 200, -1, 11})), "[0+256]");
}

TEST(CurveRanges, AnEmptyCurveHasNoRanges)
{
    storeBoxes({});
    EXPECT_EQ(text(rangesIn({-1e9, 1e9, -1e9, 1e9})), "");
    storeBoxes({{0, 0, 1, 1}});
    EXPECT_EQ(text(rangesIn({-1, 2, -1, 2})), "[0+1]");
}

// Against every segment one by one: a segment whose own box meets the view
// is always in a chosen range, and the ranges are in order, apart, and
// within the curve.
TEST(CurveRanges, NoSegmentThatMeetsTheViewIsLeftOut)
{
    std::mt19937 random(16);
    std::uniform_int_distribution<int> turn(0, 3);
    std::vector<Segment> walk;
    float x = 0;
    float y = 0;
    for (int i = 0; i < 20000; ++i) {
        const int t = turn(random);
        const float nx = x + (t == 0) - (t == 1);
        const float ny = y + (t == 2) - (t == 3);
        walk.push_back({x, y, nx, ny});
        x = nx;
        y = ny;
    }
    storeBoxes(walk);
    std::uniform_real_distribution<double> place(-120, 120);
    std::uniform_real_distribution<double> size(0, 20);
    int culled = 0;  // trials that left something out
    for (int trial = 0; trial < 200; ++trial) {
        const double left = place(random);
        const double bottom = place(random);
        const UnitBox view{left, left + size(random), bottom, bottom + size(random)};
        const std::vector<SegmentRange> ranges = rangesIn(view);
        std::vector<bool> chosen(walk.size(), false);
        std::size_t end = 0;
        for (std::size_t r = 0; r < ranges.size(); ++r) {
            ASSERT_GT(ranges[r].count, 0u);
            ASSERT_TRUE(r == 0 || ranges[r].first > end) << text(ranges);
            end = ranges[r].first + ranges[r].count;
            ASSERT_LE(end, walk.size());
            for (std::size_t i = ranges[r].first; i < end; ++i)
                chosen[i] = true;
        }
        for (std::size_t i = 0; i < walk.size(); ++i) {
            const Segment& s = walk[i];
            const bool meets = std::fmax(s.x0, s.x1) >= view.left &&
                               std::fmin(s.x0, s.x1) <= view.right &&
                               std::fmax(s.y0, s.y1) >= view.bottom &&
                               std::fmin(s.y0, s.y1) <= view.top;
            if (meets) {
                ASSERT_TRUE(chosen[i]) << "segment " << i << " of trial " << trial;
            }
        }
        culled += std::count(chosen.begin(), chosen.end(), false) > 0 ? 1 : 0;
    }
    EXPECT_GT(culled, 150);
}

TEST(CurveRanges, TheBoxesCostAFewPerCentOfTheCurve)
{
    std::vector<Segment> line(3 * 4096 * 16, Segment{0, 0, 1, 1});
    storeBoxes(line);
    const double curveBytes = line.size() * sizeof(Segment);
    EXPECT_LE(curveBoxBytes(), 0.03 * curveBytes);
}

// One segment lying `pixels` outside the window, along an edge or past a
// corner, in a window whose pixels differ in width and height.
struct Outside {
    const char* where;
    int dx, dy;  // -1 left / below, 1 right / above, 0 along the window
};

constexpr UnitBox shown{-10, 10, -5, 5};
constexpr int windowWidth = 700;
constexpr int windowHeight = 350;

std::vector<SegmentRange> rangesOfSegmentOutside(const Outside& o, double pixels,
                                                 const UnitBox& window)
{
    const double px = (window.right - window.left) / windowWidth;
    const double py = (window.top - window.bottom) / windowHeight;
    // A short segment parallel to the edge it lies beyond, or a point past a corner.
    double x = o.dx < 0 ? window.left - pixels * px : o.dx > 0 ? window.right + pixels * px : 0;
    double y = o.dy < 0 ? window.bottom - pixels * py : o.dy > 0 ? window.top + pixels * py : 0;
    const float ex = o.dx == 0 ? 1.0f : 0.0f;
    const float ey = o.dy == 0 ? 1.0f : 0.0f;
    storeBoxes({{float(x - ex), float(y - ey), float(x + ex), float(y + ey)}});
    return rangesIn(reachedBox(window, windowWidth, windowHeight));
}

TEST(CurveRanges, TheLinesReachKeepsSegmentsUpToTwoPixelsOutsideEveryEdge)
{
    // Pixels twice as tall as they are wide, as in a stretched fillview window.
    const UnitBox stretched{shown.left, shown.right, shown.bottom * 2, shown.top * 2};
    for (const Outside& o : {Outside{"left", -1, 0}, {"right", 1, 0}, {"below", 0, -1},
                             {"above", 0, 1}, {"bottom left", -1, -1}, {"top left", -1, 1},
                             {"bottom right", 1, -1}, {"top right", 1, 1}}) {
        for (const double pixels : {0.0, 0.5, 1.0, 1.5, 2.0, 2.5}) {
            SCOPED_TRACE(std::string(o.where) + " " + std::to_string(pixels));
            EXPECT_EQ(text(rangesOfSegmentOutside(o, pixels, stretched)), "[0+1]");
            // The window's own box would lose the segment that a 2-pixel
            // line lights beyond it.
            if (pixels > 0) {
                EXPECT_EQ(text(rangesIn(stretched)), "");
            }
        }
        for (const double pixels : {3.5, 10.0}) {
            SCOPED_TRACE(std::string(o.where) + " " + std::to_string(pixels));
            EXPECT_EQ(text(rangesOfSegmentOutside(o, pixels, stretched)), "");
        }
    }
}

TEST(CurveRanges, AWindowWithoutAreaReachesEverything)
{
    storeBoxes({{1e6f, 1e6f, 2e6f, 2e6f}});
    EXPECT_EQ(text(rangesIn(reachedBox(shown, 0, 350))), "[0+1]");
    EXPECT_EQ(text(rangesIn(reachedBox(shown, 700, 0))), "[0+1]");
}

}  // namespace
