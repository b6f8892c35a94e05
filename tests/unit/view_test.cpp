#include "view.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr ViewBox square{-0.8, 0.8, -0.8, 0.8};  // flakeview's 900 x 900 window
constexpr int side = 900;
constexpr int wheelAway = 3;
constexpr int wheelToward = 4;

class View : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetView();
        viewMouse(window, GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    }
    ViewWindow window{square, side, side, 14};
};

void expectSameBox(const ViewBox& got, const ViewBox& want, double margin = 0)
{
    EXPECT_NEAR(got.left, want.left, margin);
    EXPECT_NEAR(got.right, want.right, margin);
    EXPECT_NEAR(got.bottom, want.bottom, margin);
    EXPECT_NEAR(got.top, want.top, margin);
}

TEST_F(View, TheInitialViewShowsTheInitialBoxItself)
{
    const ViewBox wide{-1.6, 1.6, -0.8, 0.8};
    const ViewBox shown = shownBox(wide);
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
    const ViewBox deepest = shownBox(square);
    EXPECT_FALSE(viewMouse(window, wheelAway, GLUT_DOWN, 300, 300));
    expectSameBox(shownBox(square), deepest);
    EXPECT_NEAR((deepest.right - deepest.left) * 2187, 1.6, 1e-12);
    // A notch outside the window (a drag may carry the pointer there) does nothing.
    for (const auto& [x, y] : {std::pair{-1, 300}, {300, -1}, {side, 300}, {300, side}})
        EXPECT_FALSE(viewMouse(window, wheelToward, GLUT_DOWN, x, y));
    EXPECT_EQ(zoomNotches, 14);
}

TEST(ZoomBound, APixelSpansAtLeastEightFloatSteps)
{
    struct Case {
        double unitsPerPixel, reach;
        int notches;
    };
    // flakeview's 900 pixels for 1.6 units, fillview's 700 or 1400 pixels
    // for 20 units; nothing sensible for a window without pixels.
    for (const Case& c : {Case{1.6 / 900, 0.6, 14}, Case{20.0 / 700, 7.0, 16},
                          Case{20.0 / 1400, 7.0, 14}, Case{1.6 / 0.0, 0.6, 0},
                          Case{0.0, 0.6, 0}}) {
        const int n = highestZoomNotch(c.unitsPerPixel, c.reach);
        EXPECT_EQ(n, c.notches) << c.unitsPerPixel;
        if (n > 0) {
            const float reach = static_cast<float>(c.reach);
            const double floatStep = std::nextafter(reach, INFINITY) - reach;
            EXPECT_GE(c.unitsPerPixel / std::pow(3.0, n / 2.0), 8 * floatStep);
            EXPECT_LT(c.unitsPerPixel / std::pow(3.0, (n + 1) / 2.0), 8 * floatStep);
        }
    }
}

// The picture follows the pointer: the point grabbed stays under it, at any
// zoom, also when the pointer leaves the window.
TEST_F(View, DraggingMovesThePictureWithThePointer)
{
    viewMouse(window, wheelAway, GLUT_DOWN, 600, 200);
    double grabbedX = 0, grabbedY = 0;
    unitsAt(shownBox(square), side, side, 100, 100, grabbedX, grabbedY);
    viewMouse(window, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    for (const auto& [x, y] : {std::pair{130, 80}, {-50, 950}, {400, 400}}) {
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
        const ViewBox shown = shownBox(square);
        EXPECT_EQ(shown.left, square.left);
        EXPECT_EQ(shown.top, square.top);
        EXPECT_FALSE(viewMouse(window, button, GLUT_DOWN, 10, 10));  // already there
    }
}

}  // namespace
