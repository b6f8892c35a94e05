// Handlers that need a real OpenGL context; run under a virtual X server.
#include "frame.h"
#include "gl_test_window.h"
#include "handlers.h"
#include "koch.h"
#include "platform.h"
#include "reference_koch.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

TEST_F(GlContext, StorageMatchesTheDriver)
{
    // CURVES_EXPECT_BUFFER_OBJECT=0 is set where the driver is limited to 1.1.
    const char* expected = std::getenv("CURVES_EXPECT_BUFFER_OBJECT");
    EXPECT_EQ(curveInBufferObject(), !expected || std::string(expected) != "0");
}

}  // namespace
