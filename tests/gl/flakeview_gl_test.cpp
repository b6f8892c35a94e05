// Handlers that need a real OpenGL context; run under a virtual X server.
#include "common/curve_ranges.h"
#include "common/view.h"
#include "flakeview/frame.h"
#include "flakeview/koch.h"
#include "flakeview/window.h"
#include "gl_test_window.h"
#include "platform/platform.h"
#include "reference_koch.h"
#include "shell/keys.h"
#include "shell/mouse.h"
#include "shell/page.h"
#include "shell/overlays.h"
#include "shell/program.h"
#include "shell/watching.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class GlContext : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openTestWindow("flakeview gl test", 900, 900, GLUT_RGB | GLUT_SINGLE);
        useProgram(flakeviewProgram);
    }
    void SetUp() override { clearGlErrors(); }
};

// Runs `action` with standard error sent to a temporary file; returns what it wrote.
template <typename Action>
std::string capturedStderr(Action action)
{
    std::fflush(stderr);
    std::FILE* sink = std::tmpfile();
    const int saved = dup(fileno(stderr));
    dup2(fileno(sink), fileno(stderr));
    action();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    std::string text;
    std::rewind(sink);
    for (int c = std::fgetc(sink); c != EOF; c = std::fgetc(sink))
        text.push_back(static_cast<char>(c));
    std::fclose(sink);
    return text;
}

TEST_F(GlContext, IdleReportsAPendingErrorOncePerCall)
{
    glLineWidth(-1.0f);
    EXPECT_EQ(capturedStderr(onIdle), "OpenGL ERROR: invalid value\n");
    // The error was fetched by the call above: the next call has nothing to say.
    EXPECT_EQ(capturedStderr(onIdle), "");
}

TEST_F(GlContext, IdleWritesNothingWithoutAnError)
{
    EXPECT_EQ(capturedStderr([] { for (int i = 0; i < 5; ++i) onIdle(); }), "");
}

std::array<double, 16> projection()
{
    std::array<double, 16> m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

struct ViewCase {
    int width, height;
    double left, right, bottom, top;
};

TEST_F(GlContext, ReshapeKeepsTheShorterSideAtPointEight)
{
    for (const ViewCase& c : {ViewCase{1200, 600, -1.6, 1.6, -0.8, 0.8},
                              ViewCase{600, 1200, -0.8, 0.8, -1.6, 1.6},
                              ViewCase{900, 900, -0.8, 0.8, -0.8, 0.8},
                              ViewCase{1, 1000, -0.8, 0.8, -800, 800}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        onReshape(c.width, c.height);
        const std::array<double, 16> m = projection();
        // The driver keeps its matrices in single precision.
        EXPECT_NEAR(m[0] * (c.right - c.left) / 2, 1.0, 1e-6);
        EXPECT_NEAR(m[5] * (c.top - c.bottom) / 2, 1.0, 1e-6);
        EXPECT_NEAR(m[12], 0.0, 1e-6);
        EXPECT_NEAR(m[13], 0.0, 1e-6);
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.height);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(GlContext, ReshapeToNoAreaKeepsTheLastValidView)
{
    onReshape(1200, 600);
    const std::array<double, 16> before = projection();
    for (const auto& size : {std::array<int, 2>{0, 500}, {500, 0}, {0, 0}}) {
        onReshape(size[0], size[1]);
        const std::array<double, 16> after = projection();
        for (int i = 0; i < 16; ++i) {
            EXPECT_TRUE(std::isfinite(after[i]));
            EXPECT_EQ(after[i], before[i]);
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

std::vector<unsigned char> framePixels(void (*drawSnowflake)())
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLineWidth(2.0f);
    glColor3d(0.111, 0.5, 0.5);
    drawSnowflake();
    return readPixels(900, 900);
}

// The batched draw from the cached buffer must light exactly the pixels that
// one primitive per segment lights, at every level, whichever way the level
// moves (the cache is rebuilt going up and reused, larger, going down).
TEST_F(GlContext, BatchedSnowflakeHasThePixelsOfOnePrimitivePerSegment)
{
    onReshape(900, 900);
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 6, 3, 0, -2}) {
        SCOPED_TRACE(n);
        level = n;
        const std::vector<unsigned char> batched = framePixels(drawCachedSnowflake);
        const std::vector<unsigned char> batchedAgain = framePixels(drawCachedSnowflake);
        const std::vector<unsigned char> immediate = framePixels([] { reference::drawImmediate(level); });
        EXPECT_GT(litPixels(immediate), 1000u);
        EXPECT_TRUE(batched == immediate);
        EXPECT_TRUE(batchedAgain == immediate);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// A frame after a zoom or a pan draws the stored snowflake again, walking no
// turtle (the turtle's heading shows whether it ran), and the right button
// brings back the very mapping and pixels of the initial view.
TEST_F(GlContext, ZoomAndPanRedrawWithoutWalkingTheTurtle)
{
    onReshape(900, 900);
    level = 5;
    const std::vector<unsigned char> initial = framePixels(onDisplay);
    const std::array<double, 16> initialProjection = projection();
    for (const auto& [x, y] : {std::pair{300, 200}, {600, 700}}) {
        headingDeg = 7.0;
        onMouse(3, GLUT_DOWN, x, y);  // a wheel notch away from the user
        EXPECT_TRUE(framePixels(onDisplay) != initial);
        EXPECT_EQ(headingDeg, 7.0);
    }
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    onMotion(140, 90);
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 140, 90);
    EXPECT_TRUE(framePixels(onDisplay) != initial);
    EXPECT_EQ(headingDeg, 7.0);

    onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 10);
    EXPECT_EQ(projection(), initialProjection);
    EXPECT_TRUE(framePixels(onDisplay) == initial);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The view `notches` in with the shown box centred at (x, y), applied as a
// reshape to a width x height viewport applies it (the initial box is
// centred on the origin, so the pan is the centre itself).
void showView(int width, int height, int notches, double x, double y)
{
    zoomNotches = notches;
    panX = x;
    panY = y;
    onReshape(width, height);
}

// The culled frame against the whole curve drawn one primitive per segment,
// at the current view and level; both in the lower-left 900 x 900.
void expectWholeCurvesPixels()
{
    const std::vector<unsigned char> culled = framePixels(drawCachedSnowflake);
    const std::vector<unsigned char> whole = framePixels([] { reference::drawImmediate(level); });
    EXPECT_TRUE(culled == whole) << "lit: " << litPixels(culled) << " of " << litPixels(whole);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A vertex of the snowflake at every level from 1: the tip of the first
// side's middle bump.
constexpr double tipX = 0.0;
const double tipY = 0.3 + std::sqrt(3.0) / 6;

// Every zoom depth up to the bound, about a point of the curve: only what
// the window shows is drawn, with the pixels of the whole curve.
TEST_F(GlContext, EveryDepthDrawsThePixelsOfTheWholeCurve)
{
    level = 7;
    for (int notches = 0; notches <= 14; ++notches) {
        SCOPED_TRACE("notches " + std::to_string(notches));
        showView(900, 900, notches, tipX, tipY - 0.01 * notches / 14);
        expectWholeCurvesPixels();
        if (notches >= 4) {
            EXPECT_LT(visibleSegments(visibleBox()), snowflakeSegments(level) / 4);
        }
    }
    resetView();
    onReshape(900, 900);
    EXPECT_EQ(visibleSegments(visibleBox()), snowflakeSegments(level));
}

// The vertex of the curve that lies farthest in the direction (dx, dy).
std::pair<double, double> extremeVertex(int n, int dx, int dy)
{
    struct Best {
        double score, x, y;
        int dx, dy;
    } best{-std::numeric_limits<double>::infinity(), 0, 0, dx, dy};
    reference::snowflake(n, [](void* into, const reference::Segment& s) {
        auto& b = *static_cast<Best*>(into);
        for (const auto& [x, y] : {std::pair{s.x0, s.y0}, {s.x1, s.y1}}) {
            const double score = b.dx * x + b.dy * y;
            if (score > b.score)
                b = {score, x, y, b.dx, b.dy};
        }
    }, &best);
    return {best.x, best.y};
}

// The curve just beyond each edge and corner of the window, from two pixels
// inside to three outside, at depth and in windows of either shape: a
// rectangle too small by half a pixel would lose pixels here.
TEST_F(GlContext, TheCurveJustOutsideAnEdgeOrCornerKeepsItsPixels)
{
    level = 6;
    constexpr int notches = 8;
    std::size_t litAtAll = 0;
    for (const auto& [width, height] : {std::pair{900, 900}, {900, 450}, {450, 900}}) {
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1},
                                     {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
            // The window's edge or corner in direction (dx, dy) lies next to
            // the curve's extreme the other way.
            const auto [vx, vy] = extremeVertex(level, -dx, -dy);
            const double zoom = std::pow(3.0, notches / 2.0);
            const double halfShorter = 0.8 / zoom;
            const double halfWidth = halfShorter * std::max(1.0, double(width) / height);
            const double halfHeight = halfShorter * std::max(1.0, double(height) / width);
            const double pixelX = 2 * halfWidth / width;
            const double pixelY = 2 * halfHeight / height;
            for (const double pixels : {-2.0, -0.5, 0.0, 0.25, 0.5, 1.0, 1.5, 2.0, 3.0}) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " towards " +
                             std::to_string(dx) + "," + std::to_string(dy) + " by " +
                             std::to_string(pixels) + " px");
                const double x = dx == 0 ? vx : vx - dx * (halfWidth + pixels * pixelX);
                const double y = dy == 0 ? vy : vy - dy * (halfHeight + pixels * pixelY);
                showView(width, height, notches, x, y);
                expectWholeCurvesPixels();
                litAtAll += litPixels(framePixels(drawCachedSnowflake)) > 0;
            }
        }
    }
    // Tips of the curve light pixels from inside the window only.
    EXPECT_GE(litAtAll, 3u * 8u * 2u);
    resetView();
    onReshape(900, 900);
}

// A level change at depth builds the whole new curve and draws its visible
// part; so does a resize at depth, which widens the part.
TEST_F(GlContext, ALevelChangeOrAResizeAtDepthKeepsThePixels)
{
    for (const int n : {5, 7, 8, 6, 2}) {
        SCOPED_TRACE("level " + std::to_string(n));
        level = n;
        showView(900, 900, 10, tipX + 0.001, tipY);
        expectWholeCurvesPixels();
        showView(900, 450, 10, tipX + 0.001, tipY);
        expectWholeCurvesPixels();
    }
    resetView();
    onReshape(900, 900);
}

TEST_F(GlContext, StorageMatchesTheDriver)
{
    // CURVES_EXPECT_BUFFER_OBJECT=0 is set where the driver is limited to 1.1.
    const char* expected = std::getenv("CURVES_EXPECT_BUFFER_OBJECT");
    EXPECT_EQ(curveInBufferObject(), !expected || std::string(expected) != "0");
}

// The pen draws the curve's first k segments, as one primitive a segment
// draws them, and its mark (dark red) on the end of the last: no other
// pixel differs. Colour by position lights the same pixels as the plain
// curve.
TEST_F(GlContext, ThePenDrawsTheFirstSegmentsAndColourLightsTheSamePixels)
{
    onReshape(900, 900);
    level = 3;
    std::vector<float> whole(snowflakeSegments(3) * 4);
    walkSnowflake(whole.data(), snowflakeSegments(3));
    static std::size_t drawnSegments = 0;
    static const std::vector<float>* segments = nullptr;
    segments = &whole;
    for (const std::size_t k : {std::size_t{1}, std::size_t{17}, std::size_t{100}}) {
        SCOPED_TRACE(k);
        drawnSegments = k;
        startTracing(watching.pen, snowflakeSegments(3), 0.0);
        pauseTracing(watching.pen, true, 0.0);
        watching.pen.drawn = static_cast<double>(k);
        const std::vector<unsigned char> pen = framePixels([] {
            drawCachedSnowflake();
            drawOverlays();
        });
        const std::vector<unsigned char> first = framePixels([] {
            glBegin(GL_LINES);
            for (std::size_t i = 0; i < drawnSegments; ++i) {
                glVertex2f((*segments)[4 * i], (*segments)[4 * i + 1]);
                glVertex2f((*segments)[4 * i + 2], (*segments)[4 * i + 3]);
            }
            glEnd();
        });
        std::size_t mark = 0;
        for (std::size_t i = 0; i < pen.size(); i += 3) {
            if (pen[i] == 0x80 && pen[i + 1] == 0 && pen[i + 2] == 0) {
                ++mark;
                continue;
            }
            ASSERT_EQ(pen[i], first[i]) << i / 3;
        }
        EXPECT_EQ(mark, 36u);  // six pixels a side
    }
    watching.pen.active = false;
    const std::vector<unsigned char> plain = framePixels(drawCachedSnowflake);
    watching.colourByPosition = true;
    const std::vector<unsigned char> coloured = framePixels(drawCachedSnowflake);
    watching.colourByPosition = false;
    for (std::size_t i = 0; i < plain.size(); i += 3) {
        const bool plainWhite = plain[i] == 255 && plain[i + 1] == 255 && plain[i + 2] == 255;
        const bool colouredWhite =
            coloured[i] == 255 && coloured[i + 1] == 255 && coloured[i + 2] == 255;
        ASSERT_EQ(plainWhite, colouredWhite) << i / 3;
    }
    EXPECT_NE(plain, coloured);
}

// The pen's pace through the keys: set before any pen, kept for the next
// one, and held to a segment a second at the level shown.
TEST_F(GlContext, ThePensPaceIsSetByTheKeysAndBoundByTheLevelShown)
{
    const auto keys = [](const std::string& typed) {
        for (const char key : typed)
            onKeyboard(static_cast<unsigned char>(key), 0, 0);
    };
    level = 3;  // 192 segments
    keys("---");
    keys("P");
    EXPECT_EQ(tracingSeconds(watching.pen), 64.0);  // 8 s x 2^3
    keys("P");
    level = 6;
    keys("P" + std::string(15, '-') + "P");
    for (int i = 0; i < 5; ++i)
        onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    ASSERT_EQ(level, 1);
    keys("P");
    EXPECT_TRUE(watching.pen.active);
    EXPECT_LE(tracingSeconds(watching.pen), 12.0);  // 12 segments
    keys("P" + std::string(20, '+'));
    level = 0;
}

// A shared link's zoom, however large, small or odd, lands within the
// notches the window allows, and the wheel goes on working from there.
TEST_F(GlContext, APagesZoomRequestLandsWithinTheBounds)
{
    onReshape(900, 900);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int deepest = -1;
    struct Case {
        double zoom;
        int notches;  // from 3 before; what is no finite number is left out
    };
    const Case cases[] = {{1e10, deepest}, {2147483648.0, deepest}, {100, deepest},
                          {-1e10, 0}, {nan, 3}, {inf, 3}, {-inf, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        resetView();
        answerPageRequest(pageShowsZoomNotches, 3);
        ASSERT_EQ(zoomNotches, 3);
        answerPageRequest(pageShowsZoomNotches, c.zoom);
        EXPECT_EQ(zoomNotches,
                  c.notches == deepest ? highestZoomNotch(windowFraming()) : c.notches);
        const int before = zoomNotches;
        onMouse(before > 0 ? 4 : 3, GLUT_DOWN, 450, 450);  // a notch out, or in at 0
        onMouse(before > 0 ? 4 : 3, GLUT_UP, 450, 450);
        EXPECT_EQ(zoomNotches, before > 0 ? before - 1 : 1);
        EXPECT_TRUE(std::isfinite(panX) && std::isfinite(panY));
    }
    resetView();
}

}  // namespace
