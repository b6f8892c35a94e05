// What the user watches the figure do, as pure arithmetic: a followed level
// change, the pen, the palette and the numbers' lines.
#include "common/copy_zoom.h"
#include "common/curve_numbers.h"
#include "common/followed_point.h"
#include "common/state_line.h"
#include "common/text_placement.h"
#include "common/level_change.h"
#include "common/palette.h"
#include "common/tracing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(LevelChange, RunsASecondAndEndsAtItsLevel)
{
    LevelChange change;
    startLevelChange(change, 3, 4, 1000.0);
    EXPECT_TRUE(change.active);
    EXPECT_EQ(change.t, 0.0);
    EXPECT_TRUE(advanceLevelChange(change, 1250.0));
    EXPECT_DOUBLE_EQ(change.t, 0.25);
    EXPECT_EQ(lowerLevel(change), 3);
    EXPECT_DOUBLE_EQ(riseOf(change), 0.25);
    advanceLevelChange(change, 2200.0);
    EXPECT_EQ(change.t, 1.0);
    EXPECT_FALSE(change.active);
    // Down: the same figures the other way round.
    startLevelChange(change, 4, 3, 0.0);
    advanceLevelChange(change, 250.0);
    EXPECT_EQ(lowerLevel(change), 3);
    EXPECT_DOUBLE_EQ(riseOf(change), 0.75);
}

TEST(LevelChange, PausedItStepsByTwentiethsAndReachesAHalfExactly)
{
    // From anywhere a pause may catch it, the steps land on multiples of
    // 1/20, and ten of them from 0 are exactly one half.
    for (const double caught : {0.0, 0.013, 0.05, 0.4999, 0.5, 0.731, 0.95, 0.999}) {
        SCOPED_TRACE(caught);
        LevelChange change;
        startLevelChange(change, 1, 2, 0.0);
        advanceLevelChange(change, caught * levelChangeMilliseconds);
        pauseLevelChange(change, true, caught * levelChangeMilliseconds);
        EXPECT_FALSE(advanceLevelChange(change, 5000.0));  // the clock moves nothing
        const double before = change.t;
        EXPECT_TRUE(stepLevelChange(change, 1));
        EXPECT_GT(change.t, before);
        EXPECT_LE(change.t - before, 1.0 / 20 + 1e-12);
        EXPECT_DOUBLE_EQ(change.t * 20, std::round(change.t * 20));
        for (int i = 0; i < 25; ++i)
            stepLevelChange(change, -1);
        EXPECT_EQ(change.t, 0.0);
        EXPECT_FALSE(stepLevelChange(change, -1));
        for (int i = 0; i < 10; ++i)
            stepLevelChange(change, 1);
        EXPECT_EQ(change.t, 0.5);
    }
}

TEST(LevelChange, ResumedItGoesOnFromWhereItStood)
{
    LevelChange change;
    startLevelChange(change, 5, 6, 0.0);
    advanceLevelChange(change, 300.0);
    pauseLevelChange(change, true, 300.0);
    stepLevelChange(change, 1);  // 0.35
    pauseLevelChange(change, false, 10000.0);
    advanceLevelChange(change, 10100.0);
    EXPECT_DOUBLE_EQ(change.t, 0.45);
    // Stepped to its end while paused, it ends once resumed.
    pauseLevelChange(change, true, 10100.0);
    for (int i = 0; i < 20; ++i)
        stepLevelChange(change, 1);
    EXPECT_TRUE(change.active);
    pauseLevelChange(change, false, 10200.0);
    EXPECT_FALSE(change.active);
}

TEST(CopyZoom, RunsTwoSecondsAndResumesOnItsOwnClock)
{
    // The zoom into a copy is a change of its own length: T by its clock,
    // paused and resumed on it, from the copy's level to the one below.
    LevelChange zoom;
    startLevelChange(zoom, 4, 3, 0.0);
    zoom.milliseconds = copyZoomMilliseconds;
    advanceLevelChange(zoom, 500.0);
    EXPECT_DOUBLE_EQ(zoom.t, 0.25);
    pauseLevelChange(zoom, true, 500.0);
    stepLevelChange(zoom, 1);  // 0.3
    pauseLevelChange(zoom, false, 9000.0);
    advanceLevelChange(zoom, 10000.0);
    EXPECT_DOUBLE_EQ(zoom.t, 0.8);
    advanceLevelChange(zoom, 10400.0);
    EXPECT_FALSE(zoom.active);
    // A change started after it takes its own second again.
    LevelChange change;
    startLevelChange(change, 3, 4, 0.0);
    advanceLevelChange(change, 500.0);
    EXPECT_DOUBLE_EQ(change.t, 0.5);
}

TEST(CopyZoom, TheViewScalesByTheFactorToTheTAboutItsPointAndTheNumbersSaySo)
{
    const struct {
        CopyZoom zoom;
        double t;
        double scale;
    } cases[] = {
        {{3, -0.5, 0.3, 0}, 0.0, 1.0},  {{3, -0.5, 0.3, 0}, 0.5, std::sqrt(3.0)},
        {{3, -0.5, 0.3, 0}, 0.95, std::pow(3.0, 0.95)}, {{3, -0.5, 0.3, 0}, 1.0, 1.0},
        {{2, -1.0, 5.0, 1}, 0.5, std::sqrt(2.0)}, {{2, -1.0, 5.0, 1}, 2.0, 1.0},
    };
    for (const auto& c : cases) {
        const CopyZoomView view = copyZoomViewAt(c.zoom, c.t);
        EXPECT_DOUBLE_EQ(view.scale, c.scale) << c.t;
        if (view.scale != 1.0) {
            EXPECT_EQ((std::vector<double>{view.x, view.y}),
                      (std::vector<double>{c.zoom.fixedX, c.zoom.fixedY}));
        }
    }
    EXPECT_EQ(copyZoomLine(3), "4 kopije, 1/3 veličine: dimenzija log 4 / log 3");
    EXPECT_EQ(copyZoomLine(2), "4 kopije, 1/2 veličine: dimenzija log 4 / log 2");
}

TEST(Tracing, DrawsTheWholeCurveInEightSecondsAtAnyLevel)
{
    for (const std::size_t total : {3u, 768u, 3145728u}) {
        SCOPED_TRACE(total);
        Tracing pen;
        startTracing(pen, total, 0.0);
        EXPECT_EQ(tracedSegments(pen), 0u);
        advanceTracing(pen, 4000.0);
        EXPECT_NEAR(static_cast<double>(tracedSegments(pen)), total / 2.0, 1.0);
        advanceTracing(pen, 8000.0);
        EXPECT_EQ(tracedSegments(pen), total);
        EXPECT_FALSE(pen.active);  // done: the full picture stands
    }
}

TEST(Tracing, PaceGoesFromOneSegmentASecondToTheWholeCurveAtOnce)
{
    Tracing pen;
    startTracing(pen, 64, 0.0);
    int slower = 0;
    while (changeTracingPace(pen, -1, 64))
        ++slower;
    EXPECT_EQ(slower, 3);  // 64 s for 64 segments: one a second
    EXPECT_EQ(tracingSeconds(pen), 64.0);
    while (changeTracingPace(pen, 1, 64)) {
    }
    EXPECT_EQ(tracingSeconds(pen), 0.0);
    advanceTracing(pen, 1.0);
    EXPECT_EQ(tracedSegments(pen), 64u);
    EXPECT_FALSE(pen.active);
}

// The pace outlives the pen and the level, but never lets a pen at a lower
// level take longer than a segment a second (the usual 8 s at the least).
TEST(Tracing, ThePaceIsKeptWithinWhatTheLevelShownAllows)
{
    struct Case {
        std::size_t setAt;  // the segments at the level where - is pressed
        int slower;         // how often
        std::size_t drawn;  // the segments of the next pen
        double seconds;     // the time it takes
    };
    const Case cases[] = {
        {12288, 15, 12, 8.0},    // flakeview 6 slowed down, then a pen at level 1
        {12288, 15, 12288, 8192.0},
        {12288, 3, 768, 64.0},   // a pace the next level allows stays
        {63, 3, 63, 32.0},       // set before any pen: fillview 3
        {3, 5, 3, 8.0},          // never below the usual pace
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        Tracing pen;
        for (int i = 0; i < c.slower; ++i)
            changeTracingPace(pen, -1, c.setAt);
        startTracing(pen, c.drawn, 0.0);
        EXPECT_EQ(tracingSeconds(pen), c.seconds);
        advanceTracing(pen, c.seconds * 1000.0);
        EXPECT_FALSE(pen.active);  // done within its time
    }
}

TEST(Tracing, PausedItMovesOneSegmentAtATime)
{
    Tracing pen;
    startTracing(pen, 100, 0.0);
    advanceTracing(pen, 1234.0);  // 15.4 segments

    pauseTracing(pen, true, 1234.0);
    const std::size_t at = tracedSegments(pen);
    EXPECT_TRUE(stepTracing(pen, 1));
    EXPECT_EQ(tracedSegments(pen), at + 1);
    EXPECT_TRUE(stepTracing(pen, -1));
    EXPECT_TRUE(stepTracing(pen, -1));
    EXPECT_EQ(tracedSegments(pen), at - 1);
    EXPECT_FALSE(advanceTracing(pen, 9000.0));
    EXPECT_EQ(tracedSegments(pen), at - 1);
}

TEST(Palette, RunsFromDarkBlueToGreenAlongTheCurve)
{
    const PaletteColour first = paletteColour(0);
    const PaletteColour last = paletteColour(paletteSteps - 1);
    EXPECT_EQ((std::vector<int>{first.r, first.g, first.b}), (std::vector<int>{71, 1, 85}));
    EXPECT_EQ((std::vector<int>{last.r, last.g, last.b}), (std::vector<int>{120, 209, 78}));
    // Lightness rises along it (in grey the order shows), within a rounding.
    double before = -1.0;
    for (int step = 0; step < paletteSteps; ++step) {
        const PaletteColour c = paletteColour(step);
        const double grey = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        EXPECT_GT(grey, before - 0.5) << step;
        before = grey;
    }
    // The steps cut any curve into consecutive bands, in order, and the four
    // segments that replace one at the next level take the steps of its own
    // stretch of the curve.
    for (const std::size_t count : {3u, 255u, 256u, 3145728u}) {
        EXPECT_EQ(bandStart(0, count), 0u);
        EXPECT_EQ(bandStart(paletteSteps, count), count);
        for (const std::size_t i : {std::size_t{0}, count / 3, count - 1}) {
            const int step = paletteStepOf(i, count);
            EXPECT_LE(bandStart(step, count), i);
            EXPECT_LT(i, bandStart(step + 1, count));
            const int stretchEnd = static_cast<int>((i + 1) * paletteSteps / count);
            for (std::size_t j = 4 * i; j < 4 * i + 4; ++j) {
                EXPECT_GE(paletteStepOf(j, 4 * count), step);
                EXPECT_LE(paletteStepOf(j, 4 * count), stretchEnd);
            }
        }
    }
}

TEST(CurveNumbers, LinesInTheProgramsWords)
{
    const CurveNumbers numbers{4,          768,        0.012345679012345678, 9.481481481481481,
                               "površina", 1.5765889346136261, " trougla", 1.2618595071429148,
                               "log 4 / log 3"};
    EXPECT_EQ(numberLines(numbers),
              (std::vector<std::string>{"nivo: 4", "duži: 768", "dužina duži: 0.0123457",
                                        "ukupna dužina: 9.48148", "površina: 1.57659 trougla",
                                        "dimenzija: 1.26186 (log 4 / log 3)"}));
    EXPECT_EQ(figure(3145728), "3145728");
    EXPECT_EQ(figure(1.0 / 59049), "1.69351e-05");
    EXPECT_EQ(figure(2), "2");
}

// %g would round these ties to even; the page rounds them away from zero.
TEST(CurveNumbers, FiguresRoundATieAwayFromZero)
{
    const std::pair<double, const char*> cases[] = {
        {191.8125, "191.813"},      {-191.8125, "-191.813"}, {123456.5, "123457"},
        {999999.5, "1e+06"},        {0.1875, "0.1875"},      {1.0 / 3, "0.333333"},
        {1.0 / 59049, "1.69351e-05"}, {1535.9765625, "1535.98"}, {12345678.9, "1.23457e+07"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(figure(value), text) << value;
}

// A text block takes the first place that lies in the window and meets
// nothing taken; where none does, it stands nowhere.
TEST(TextPlacement, FirstPlaceClearOfTheFigure)
{
    const PixelBox window{0, 0, 900, 900};
    const PixelBox figure{164, 115, 736, 773};  // flakeview's at 900 x 900
    const PixelPlace home{44, 167};
    struct Case {
        double width, height;
        PixelBox window;
        bool placed;
        PixelPlace at;
    };
    const Case cases[] = {
        {308, 108, window, true, {44, 779}},              // under the figure
        {100, 40, window, true, {44, 167}},               // narrow: at home, left of the figure
        {308, 130, window, false, {}},                    // too tall for under it
        {308, 108, {0, 0, 900, 880}, false, {}},          // a shorter window
        {308, 108, {0, 0, 1400, 880}, true, {742, 167}},  // wider: right of it
    };
    for (const Case& c : cases) {
        PixelPlace chosen{-1, -1};
        const bool placed = placeClear(c.width, c.height, c.window, {figure},
                                       placesAround(home, figure, c.width, 6), chosen);
        EXPECT_EQ(placed, c.placed) << c.width << " x " << c.height;
        if (placed && c.placed) {
            EXPECT_TRUE(chosen.left == c.at.left && chosen.top == c.at.top)
                << chosen.left << ", " << chosen.top;
        }
    }
    EXPECT_TRUE(boxesMeet({0, 0, 10, 10}, {9, 9, 20, 20}));
    EXPECT_FALSE(boxesMeet({0, 0, 10, 10}, {10, 0, 20, 10}));  // edges touch: apart
}

}  // namespace

TEST(StateLine, SaysWhatMovesOrStandsPaused)
{
    LevelChange change;
    LevelChange halfWay{true, 2, 3, 0.5, true, 0.0};
    LevelChange goingDown{true, 4, 3, 0.25, false, 0.0};
    Tracing pen;
    Tracing drawing{true, 192, 40.6, 0, false, 0.0};
    Tracing paused{true, 192, 40.0, 0, true, 0.0};
    const struct {
        LevelChange change;
        Tracing pen;
        std::size_t step, steps;
        const char* line;
    } cases[] = {
        {change, pen, 0, 0, ""},
        {halfWay, pen, 0, 0, "nivo 2 → 3 · 50 % · pauza"},
        {goingDown, pen, 0, 0, "nivo 4 → 3 · 25 %"},
        {change, drawing, 0, 0, "pero 40 / 192"},
        {change, paused, 0, 0, "pero 40 / 192 · pauza"},
        {change, pen, 3, 12, "korak 3 / 12"},
        {halfWay, pen, 3, 12, "korak 3 / 12 · nivo 2 → 3 · 50 % · pauza"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stateLineText(c.change, c.pen, c.step, c.steps), c.line);
    // R's file, last, however much else the line says.
    EXPECT_EQ(stateLineText(change, pen, 0, 0, "flakeview-7.gif"), "snimljeno: flakeview-7.gif");
    EXPECT_EQ(stateLineText(halfWay, drawing, 3, 12, "fillview-3.gif"),
              "korak 3 / 12 · nivo 2 → 3 · 50 % · pauza · pero 40 / 192 · snimljeno: fillview-3.gif");
}

TEST(FollowedPoint, LiesTheFractionOfTheWayAlongTheSegments)
{
    const struct {
        double t;
        std::size_t segments;
        std::size_t segment;
        double along;
    } cases[] = {
        {0.0, 12, 0, 0.0},       {1.0 / 3, 12, 4, 0.0},  {0.5, 12, 6, 0.0},
        {1.0, 12, 11, 1.0},      {0.5, 3, 1, 0.5},       {1.0 / 3, 15, 5, 0.0},
        {0.5, 15, 7, 0.5},       {1.0, 1, 0, 1.0},       {-1.0, 4, 0, 0.0},
        {2.0, 4, 3, 1.0},
    };
    for (const auto& c : cases) {
        CurvePlace place{};
        ASSERT_TRUE(placeAlong(c.t, c.segments, place)) << c.t;
        EXPECT_EQ(place.segment, c.segment) << c.t << " of " << c.segments;
        EXPECT_NEAR(place.along, c.along, 1e-12) << c.t << " of " << c.segments;
    }
    CurvePlace none{};
    EXPECT_FALSE(placeAlong(0.5, 0, none));  // fillview's level 0: one cell, no segment
    EXPECT_EQ(followedPointLine(4, 1.0 / 6, 0.5), "tačka t = 1/3: (0.166667, 0.5)");
    EXPECT_EQ(followedPointLine(6, 0, -1), "tačka t = 1/2: (0, -1)");
    EXPECT_EQ(followedPointLine(0, 0, 0), "tačka t = 0: (0, 0)");
    EXPECT_EQ(followedPointLine(12, 2, 3), "tačka t = 1: (2, 3)");
}
