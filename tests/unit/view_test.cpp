#include "common/view.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr UnitBox square{-0.8, 0.8, -0.8, 0.8};  // flakeview's 900 x 900 window
constexpr UnitBox snowflake{-0.5, 0.5, -0.567, 0.589};
constexpr int side = 900;
constexpr UnitBox worldWindow{-10.0, 10.0, -10.0, 10.0};  // fillview's
constexpr UnitBox hilbertD{-1.0, 5.0, -1.0, 5.0};
constexpr int wheelAway = 3;
constexpr int wheelToward = 4;

class View : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetView();
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    }
    Framing window{square, snowflake, side, side};
};

void expectSameBox(const UnitBox& got, const UnitBox& want, double margin = 0)
{
    EXPECT_NEAR(got.left, want.left, margin);
    EXPECT_NEAR(got.right, want.right, margin);
    EXPECT_NEAR(got.bottom, want.bottom, margin);
    EXPECT_NEAR(got.top, want.top, margin);
}

TEST_F(View, AZoomIntoACopyDrawsTheBoxInAboutItsFixedPoint)
{
    // fillview's zoom half way into its second copy: the box the window
    // shows shrinks by sqrt 2 about (-1, 5), which stays at its pixel; the
    // copy's quadrant fills the window's whole box at scale 2.
    const double s = std::sqrt(2.0);
    copyZoomView = {s, -1.0, 5.0};
    const UnitBox half = shownBox(worldWindow);
    expectSameBox(half, {-1.0 - 9.0 / s, -1.0 + 11.0 / s, 5.0 - 15.0 / s, 5.0 + 5.0 / s}, 1e-12);
    copyZoomView = {2.0, -1.0, 5.0};
    const UnitBox end = shownBox(worldWindow);
    // The copy's quadrant (-1..2, 2..5) where the curve's box (-1..5) was.
    const auto pixel = [](const UnitBox& box, double x) {
        return (x - box.left) / (box.right - box.left) * 700;
    };
    EXPECT_NEAR(pixel(end, 2.0), pixel(worldWindow, 5.0), 1e-9);
    EXPECT_NEAR(pixel(end, -1.0), pixel(worldWindow, -1.0), 1e-9);
    // At scale 1 the view's box itself, to the bit, whatever the point.
    copyZoomView = {1.0, 123.0, -7.0};
    const UnitBox plain = shownBox(worldWindow);
    EXPECT_EQ((std::vector<double>{plain.left, plain.right, plain.bottom, plain.top}),
              (std::vector<double>{-10.0, 10.0, -10.0, 10.0}));
    copyZoomView = {};
}

TEST_F(View, TheInitialViewShowsTheInitialBoxItself)
{
    const UnitBox wide{-1.6, 1.6, -0.8, 0.8};
    const UnitBox shown = shownBox(wide);
    // Bit for bit: the window is mapped exactly as it would be without a view.
    EXPECT_EQ(shown.left, wide.left);
    EXPECT_EQ(shown.right, wide.right);
    EXPECT_EQ(shown.bottom, wide.bottom);
    EXPECT_EQ(shown.top, wide.top);
    EXPECT_FALSE(resetView());
}

TEST_F(View, PixelCentresMapToDrawingUnits)
{
    struct Case {
        int x, y;
        double ux, uy;
    };
    const double pixel = 1.6 / side;
    for (const Case& c : {Case{0, 0, -0.8 + pixel / 2, 0.8 - pixel / 2},
                          Case{899, 899, 0.8 - pixel / 2, -0.8 + pixel / 2},
                          Case{450, 449, pixel / 2, pixel / 2}}) {
        double ux = 0;
        double uy = 0;
        unitsAt(square, side, side, c.x, c.y, ux, uy);
        EXPECT_NEAR(ux, c.ux, 1e-12) << c.x;
        EXPECT_NEAR(uy, c.uy, 1e-12) << c.y;
    }
}

// Whatever the notches, the point under the pointer stays under it, and two
// notches make the Koch curve's own factor 3.
TEST_F(View, WheelZoomsAboutThePointUnderThePointer)
{
    struct Notch {
        int button, x, y, notches;
    };
    for (const Notch& n : {Notch{wheelAway, 168, 281, 1}, Notch{wheelAway, 168, 281, 2},
                           Notch{wheelAway, 700, 100, 3}, Notch{wheelToward, 10, 880, 2},
                           Notch{wheelToward, 450, 450, 1}, Notch{wheelToward, 899, 0, 0}}) {
        SCOPED_TRACE(std::to_string(n.x) + "," + std::to_string(n.y));
        double ux = 0, uy = 0;
        unitsAt(shownBox(square), side, side, n.x, n.y, ux, uy);
        const double before = shownBox(square).right - shownBox(square).left;
        EXPECT_TRUE(viewMouse(window, n.button, GLUT_DOWN, n.x, n.y));
        EXPECT_FALSE(viewMouse(window, n.button, GLUT_UP, n.x, n.y));
        EXPECT_EQ(zoomNotches, n.notches);
        double after_x = 0, after_y = 0;
        unitsAt(shownBox(square), side, side, n.x, n.y, after_x, after_y);
        EXPECT_NEAR(after_x, ux, 1e-12);
        EXPECT_NEAR(after_y, uy, 1e-12);
        const double factor = before / (shownBox(square).right - shownBox(square).left);
        EXPECT_NEAR(factor, n.button == wheelAway ? std::sqrt(3.0) : 1 / std::sqrt(3.0), 1e-12);
    }
    EXPECT_NEAR(shownBox(square).right - shownBox(square).left, 1.6, 1e-12);
}

TEST_F(View, ZoomStopsAtTheInitialScaleAndAtTheHighestNotch)
{
    EXPECT_FALSE(viewMouse(window, wheelToward, GLUT_DOWN, 300, 300));
    for (int notch = 1; notch <= 14; ++notch)
        EXPECT_TRUE(viewMouse(window, wheelAway, GLUT_DOWN, 300, 300)) << notch;
    const UnitBox deepest = shownBox(square);
    EXPECT_FALSE(viewMouse(window, wheelAway, GLUT_DOWN, 300, 300));
    expectSameBox(shownBox(square), deepest);
    EXPECT_NEAR((deepest.right - deepest.left) * 2187, 1.6, 1e-12);
    // A notch outside the window (a drag may carry the pointer there) does nothing.
    for (const auto& [x, y] : {std::pair{-1, 300}, {300, -1}, {side, 300}, {300, side}})
        EXPECT_FALSE(viewMouse(window, wheelToward, GLUT_DOWN, x, y));
    EXPECT_EQ(zoomNotches, 14);
}

// What glOrtho gets from the shown box: single precision, distinct bounds.
void expectDistinctInFloat(const UnitBox& box)
{
    EXPECT_NE(static_cast<float>(box.left), static_cast<float>(box.right));
    EXPECT_NE(static_cast<float>(box.bottom), static_cast<float>(box.top));
}

double floatStepAt(double magnitude)
{
    const float f = static_cast<float>(std::fabs(magnitude));
    return std::nextafter(f, INFINITY) - f;
}

TEST(ZoomBound, APixelSpansAtLeastEightFloatStepsOfTheFigureAndTheView)
{
    struct Case {
        Framing window;
        int notches;  // about the initial centre
    };
    // flakeview's and fillview's windows at their own sizes and others;
    // nothing sensible for a window without pixels.
    for (const Case& c : {Case{{square, snowflake, 900, 900}, 14},
                          Case{{square, snowflake, 100, 100}, 18},
                          Case{{square, snowflake, 1, 1}, 27},
                          Case{{{-0.8, 0.8, -720, 720}, snowflake, 1, 900}, 27},
                          Case{{worldWindow, hilbertD, 700, 700}, 16},
                          Case{{worldWindow, hilbertD, 1400, 700}, 14},
                          Case{{worldWindow, hilbertD, 100, 100}, 19},
                          Case{{worldWindow, hilbertD, 1, 1}, 28},
                          Case{{square, snowflake, 0, 900}, 0}}) {
        resetView();
        const Framing& w = c.window;
        const int n = highestZoomNotch(w);
        EXPECT_EQ(n, c.notches) << w.width << " x " << w.height;
        EXPECT_TRUE(zoomAllowed(w, 0, 0, 0));  // the initial scale, always
        if (n == 0)
            continue;
        const double unitsPerPixel = std::min((w.initial.right - w.initial.left) / w.width,
                                              (w.initial.top - w.initial.bottom) / w.height);
        const double figureStep = floatStepAt(std::max(-w.figure.left, w.figure.top));
        EXPECT_GE(unitsPerPixel / std::pow(3.0, n / 2.0), 8 * figureStep);
        EXPECT_FALSE(zoomAllowed(w, n + 1, 0, 0));
    }
}

// Far from the origin floats are coarser: the same window allows less zoom
// there, and whatever it allows still maps to distinct float bounds.
TEST(ZoomBound, FarFromTheFigureTheViewsOwnCoordinatesDecide)
{
    resetView();
    const Framing tiny{square, snowflake, 1, 1};
    const int nearby = highestZoomNotch(tiny);
    for (const double offset : {1.0, 100.0, 1e4, 1e6}) {
        panX = offset;
        panY = -offset;
        const int far = highestZoomNotch(tiny);
        EXPECT_LT(far, nearby) << offset;
        zoomNotches = far;
        const UnitBox box = shownBox(square);
        expectDistinctInFloat(box);
        EXPECT_GE(box.right - box.left, 8 * floatStepAt(box.right)) << offset;
    }
    resetView();
}

// In a one-pixel window a pixel spans 1.6 units: a drag of 100 pixels would
// carry the view 160 units away. The centre stops where the figure's edge
// meets the view's edge.
TEST(PanLimit, ADragKeepsTheFigureWithinReachInAnyWindow)
{
    for (const Framing& w : {Framing{square, snowflake, 1, 1},
                                Framing{square, snowflake, 900, 900},
                                Framing{worldWindow, hilbertD, 2, 2}}) {
        resetView();
        viewMouse(w, GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
        viewMouse(w, 3, GLUT_DOWN, 0, 0);  // one notch in
        const UnitBox before = shownBox(w.initial);
        const double halfWidth = (before.right - before.left) / 2;
        const double halfHeight = (before.top - before.bottom) / 2;
        for (const auto& [x, y] : {std::pair{100000, 100000}, {-100000, -100000}}) {
            viewMouse(w, GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
            viewMotion(w, x, y);
            viewMouse(w, GLUT_LEFT_BUTTON, GLUT_UP, x, y);
            const UnitBox shown = shownBox(w.initial);
            const double centreX = (shown.left + shown.right) / 2;
            const double centreY = (shown.bottom + shown.top) / 2;
            // A drag to the lower right moves the picture there: the view
            // goes up and left, as far as the figure's left and top edges.
            EXPECT_NEAR(centreX, x > 0 ? w.figure.left - halfWidth : w.figure.right + halfWidth,
                        1e-12);
            EXPECT_NEAR(centreY, y > 0 ? w.figure.top + halfHeight : w.figure.bottom - halfHeight,
                        1e-12);
        }
    }
    resetView();
}

// A zoom about a point beyond the figure may leave the centre farther out
// than a drag could take it; a drag then never makes it jump in.
TEST(PanLimit, ADragNeverJumpsFromWhereAZoomLeftTheView)
{
    resetView();
    const Framing w{square, snowflake, side, side};
    viewMouse(w, GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    for (int notch = 0; notch < 8; ++notch)
        viewMouse(w, 3, GLUT_DOWN, 0, 0);  // the top left corner, outside the figure
    const UnitBox zoomed = shownBox(square);
    viewMouse(w, GLUT_LEFT_BUTTON, GLUT_DOWN, 450, 450);
    // The picture dragged down and right: the view would go farther up and
    // left, away from the figure. It is held where it was.
    EXPECT_FALSE(viewMotion(w, 451, 452));
    EXPECT_EQ(shownBox(square).left, zoomed.left);
    EXPECT_EQ(shownBox(square).top, zoomed.top);
    // Back towards the figure it moves.
    EXPECT_TRUE(viewMotion(w, 440, 430));
    EXPECT_GT(shownBox(square).left, zoomed.left);
    EXPECT_LT(shownBox(square).top, zoomed.top);
    viewMouse(w, GLUT_LEFT_BUTTON, GLUT_UP, 440, 430);
    resetView();
}

// The deepest zoom of a one-pixel window is far too deep for a large one:
// a resize brings it out to the new bound, about the same centre.
TEST(FitToWindow, AResizeLowersTheZoomToTheNewBoundAboutTheCentre)
{
    resetView();
    const Framing tiny{square, snowflake, 1, 1};
    const Framing large{square, snowflake, side, side};
    viewMouse(tiny, GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    panX = 0.1;
    panY = 0.2;
    while (viewMouse(tiny, 3, GLUT_DOWN, 0, 0)) {
    }
    const int deepest = zoomNotches;
    const double centreX = panX;
    const double centreY = panY;
    EXPECT_TRUE(fitViewToWindow(large));
    EXPECT_LT(zoomNotches, deepest);
    EXPECT_EQ(zoomNotches, highestZoomNotch(large));
    EXPECT_TRUE(zoomAllowed(large, zoomNotches, panX, panY));
    EXPECT_EQ(panX, centreX);
    EXPECT_EQ(panY, centreY);
    EXPECT_FALSE(fitViewToWindow(large));  // nothing more to do
    // The view's centre lost beyond the figure (the old window allowed it)
    // comes back within reach.
    panX = 500.0;
    EXPECT_TRUE(fitViewToWindow(large));
    EXPECT_LE(shownBox(square).left, snowflake.right);
    resetView();
    EXPECT_FALSE(fitViewToWindow(tiny));  // the initial view fits everywhere
}

// Every window size, every zoom the wheel reaches, every drag: glOrtho's
// bounds stay distinct in float.
TEST(ZoomBound, NoMappingCollapsesAtAnySizeOrPlace)
{
    for (const auto& [width, height] : {std::pair{1, 1}, {2, 2}, {1, 900}, {900, 1}, {900, 900}}) {
        const double w = width;
        const double h = height;
        const UnitBox initial = width > height ? UnitBox{-0.8 * w / h, 0.8 * w / h, -0.8, 0.8}
                                               : UnitBox{-0.8, 0.8, -0.8 * h / w, 0.8 * h / w};
        const Framing window{initial, snowflake, width, height};
        resetView();
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
        viewMotion(window, 100, 100);
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_UP, 100, 100);
        for (int notch = 0; notch < 40; ++notch) {
            viewMouse(window, 3, GLUT_DOWN, 0, 0);
            expectDistinctInFloat(shownBox(initial));
        }
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
        viewMotion(window, -100, 100);
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_UP, -100, 100);
        expectDistinctInFloat(shownBox(initial));
    }
    resetView();
}

// The picture follows the pointer: the point grabbed stays under it, at any
// zoom, also when the pointer leaves the window.
TEST_F(View, DraggingMovesThePictureWithThePointer)
{
    viewMouse(window, wheelAway, GLUT_DOWN, 600, 200);
    double grabbedX = 0, grabbedY = 0;
    unitsAt(shownBox(square), side, side, 100, 100, grabbedX, grabbedY);
    viewMouse(window, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    for (const auto& [x, y] : {std::pair{130, 80}, {-50, 850}, {400, 400}}) {
        EXPECT_TRUE(viewMotion(window, x, y));
        double ux = 0, uy = 0;
        unitsAt(shownBox(square), side, side, x, y, ux, uy);
        EXPECT_NEAR(ux, grabbedX, 1e-12);
        EXPECT_NEAR(uy, grabbedY, 1e-12);
    }
    EXPECT_FALSE(viewMotion(window, 400, 400));
    // Letting go somewhere no motion was reported still ends the drag there.
    EXPECT_TRUE(viewMouse(window, GLUT_LEFT_BUTTON, GLUT_UP, 410, 390));
    double ux = 0, uy = 0;
    unitsAt(shownBox(square), side, side, 410, 390, ux, uy);
    EXPECT_NEAR(ux, grabbedX, 1e-12);
    EXPECT_NEAR(uy, grabbedY, 1e-12);
    EXPECT_FALSE(viewMotion(window, 500, 500));  // no button held: no pan
}

TEST_F(View, RightOrMiddleButtonReturnsToTheInitialView)
{
    for (const int button : {GLUT_RIGHT_BUTTON, GLUT_MIDDLE_BUTTON}) {
        viewMouse(window, wheelAway, GLUT_DOWN, 600, 200);
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
        viewMotion(window, 120, 90);
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_UP, 120, 90);
        EXPECT_TRUE(viewMouse(window, button, GLUT_DOWN, 10, 10));
        EXPECT_FALSE(viewMouse(window, button, GLUT_UP, 10, 10));
        const UnitBox shown = shownBox(square);
        EXPECT_EQ(shown.left, square.left);
        EXPECT_EQ(shown.top, square.top);
        EXPECT_FALSE(viewMouse(window, button, GLUT_DOWN, 10, 10));  // already there
    }
}

// A drag lasts from a left press to its release as the view saw them. Once
// anything else ends it (its release lost), motion with a button held, as
// the toolkit reports it, pans nothing; a wheel's notch does not end it.
TEST_F(View, ADragEndsWithAnyOtherButtonOrAHiddenWindow)
{
    struct Case {
        const char* what;
        void (*interrupt)(const Framing& window);
        bool stillDragging;
    };
    const Case cases[] = {
        {"right pressed", [](const Framing& w) { viewMouse(w, GLUT_RIGHT_BUTTON, GLUT_DOWN, 5, 5); }, false},
        {"right let go", [](const Framing& w) { viewMouse(w, GLUT_RIGHT_BUTTON, GLUT_UP, 5, 5); }, false},
        {"middle pressed", [](const Framing& w) { viewMouse(w, GLUT_MIDDLE_BUTTON, GLUT_DOWN, 5, 5); }, false},
        {"middle let go", [](const Framing& w) { viewMouse(w, GLUT_MIDDLE_BUTTON, GLUT_UP, 5, 5); }, false},
        {"a side button", [](const Framing& w) { viewMouse(w, 7, GLUT_DOWN, 5, 5); }, false},
        {"a side button let go", [](const Framing& w) { viewMouse(w, 8, GLUT_UP, 5, 5); }, false},
        {"window hidden", [](const Framing&) { endDrag(); }, false},
        {"a wheel notch", [](const Framing& w) { viewMouse(w, wheelToward, GLUT_DOWN, 450, 450); }, true},
        {"a sideways notch", [](const Framing& w) { viewMouse(w, 5, GLUT_DOWN, 450, 450); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetView();
        viewMouse(window, wheelAway, GLUT_DOWN, 450, 450);
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
        EXPECT_TRUE(viewMotion(window, 120, 90));
        c.interrupt(window);
        const double x = panX;
        const double y = panY;
        EXPECT_EQ(viewMotion(window, 200, 200), c.stillDragging);
        EXPECT_EQ(panX != x || panY != y, c.stillDragging);
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_UP, 200, 200);
    }
    resetView();
}

// The sequence that once kept a drag alive: a drag, the window unmapped, the
// release lost, then the right button held and moved. The view comes back
// to the initial one and stays there.
TEST_F(View, ARightButtonDragAfterALostReleaseLeavesTheInitialView)
{
    viewMouse(window, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    EXPECT_TRUE(viewMotion(window, 130, 100));
    endDrag();
    EXPECT_TRUE(viewMouse(window, GLUT_RIGHT_BUTTON, GLUT_DOWN, 300, 300));
    EXPECT_FALSE(viewMotion(window, 350, 320));
    EXPECT_FALSE(viewMouse(window, GLUT_RIGHT_BUTTON, GLUT_UP, 350, 320));
    expectSameBox(shownBox(square), square);
}

// A second press while a drag goes on (its release lost) starts the drag
// afresh where it happened: the picture does not jump.
TEST_F(View, ASecondPressStartsTheDragAfresh)
{
    viewMouse(window, wheelAway, GLUT_DOWN, 450, 450);
    viewMouse(window, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMotion(window, 140, 100);
    const double before = panX;
    viewMouse(window, GLUT_LEFT_BUTTON, GLUT_DOWN, 600, 600);
    EXPECT_EQ(panX, before);
    EXPECT_TRUE(viewMotion(window, 610, 600));
    const double unitsPerPixel = (square.right - square.left) / std::sqrt(3.0) / side;
    EXPECT_NEAR(panX, before - 10 * unitsPerPixel, 1e-12);
    viewMouse(window, GLUT_LEFT_BUTTON, GLUT_UP, 610, 600);
    resetView();
}

}  // namespace
