// fillview's frame with a real OpenGL context; run under a virtual X server.
#include "common/curve_ranges.h"
#include "common/view.h"
#include "fillview/console.h"
#include "fillview/frame.h"
#include "fillview/hilbert.h"
#include "fillview/window.h"
#include "gl_test_window.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "shell/mouse.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int side = 700;

class FillviewFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // fillview asks for no display mode: GLUT's default has a depth buffer,
        // which changes how the renderer clips lines.
        openTestWindow("fillview gl test", side, side, GLUT_RGB | GLUT_SINGLE | GLUT_DEPTH);
        useProgram(fillviewProgram);
        gluOrtho2D(-10.0, 10.0, -10.0, 10.0);
    }
    void SetUp() override { clearGlErrors(); }
};

void emitImmediate(float x, float y)
{
    glVertex2f(x, y);
}

// The plain frame: the procedures walked inside one GL_LINES primitive with
// glVertex2f, as the frame would draw without its store.
void plainFrame()
{
    startPen(level);
    glLineWidth(2.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_LINES);
    glColor3d(0.111, 0.5, 0.5);
    vertexSink = emitImmediate;
    if (const HilbertProcedure walk = hilbertFor(orientation))
        walk(level);
    glEnd();
    glFlush();
}

struct Pen {
    float step, x, y;
};

Pen pen()
{
    return {step, penX, penY};
}

void expectSamePen(const Pen& got, const Pen& want)
{
    // Bit for bit: the floats are compared as they are, not within a margin.
    EXPECT_EQ(got.step, want.step);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
}

// The stored curve lights exactly the pixels of the plain frame and leaves
// the pen where the walk leaves it, whether the frame walked (a new level)
// or only redrew, at every level going up and down, in every orientation.
TEST_F(FillviewFrame, StoredCurveHasThePlainFramesPixelsAndPen)
{
    for (const char letter : {'D', 'L', 'R', 'U', 'u'}) {
        orientation = letter;
        for (const int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 2, 0, -3, 1}) {
            SCOPED_TRACE(std::string(1, letter) + " level " + std::to_string(n));
            level = n;
            plainFrame();
            const Pen plainPen = pen();
            const std::vector<unsigned char> plain = readPixels(side, side);

            onDisplay();
            expectSamePen(pen(), plainPen);
            EXPECT_TRUE(readPixels(side, side) == plain);
            onDisplay();
            expectSamePen(pen(), plainPen);
            EXPECT_TRUE(readPixels(side, side) == plain);

            EXPECT_EQ(litPixels(plain) == 0, n <= 0);
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        }
    }
}

// The stored vertices are bit for bit those the procedures emit.
TEST_F(FillviewFrame, StoredVerticesAreThoseTheProceduresEmit)
{
    orientation = 'R';
    for (const int n : {1, 4, 8}) {
        SCOPED_TRACE(n);
        level = 0;
        onDisplay();  // the store follows the level only: rebuild it for R
        level = n;
        const std::size_t lines = hilbertSegments(n);
        const std::vector<float> stored = feedbackLines(onDisplay, lines);
        const std::vector<float> plain = feedbackLines(plainFrame, lines);
        ASSERT_EQ(plain.size(), lines * 4);
        EXPECT_TRUE(stored == plain);
    }
}

// A redraw at the same level walks no procedure: with the orientation swapped
// behind the frame's back, it still shows the stored curve; the next level
// change walks the new one.
TEST_F(FillviewFrame, OnlyALevelChangeWalksTheProcedures)
{
    orientation = 'D';
    level = 3;
    onDisplay();
    const std::vector<unsigned char> down = readPixels(side, side);
    orientation = 'U';
    onDisplay();
    EXPECT_TRUE(readPixels(side, side) == down);
    level = 4;
    onDisplay();
    level = 3;
    onDisplay();
    plainFrame();
    const std::vector<unsigned char> up = readPixels(side, side);
    onDisplay();
    EXPECT_TRUE(readPixels(side, side) == up);
    EXPECT_FALSE(up == down);
}

int verticesEmitted = 0;

void countVertex(float, float)
{
    ++verticesEmitted;
}

// A frame after a zoom or a pan draws the stored curve again without a walk
// (only a walk replaces the vertex sink), and the right button brings back
// the very model-view matrix and pixels of the initial view.
TEST_F(FillviewFrame, ZoomAndPanRedrawWithoutWalking)
{
    orientation = 'L';
    level = 4;
    onDisplay();
    const std::vector<unsigned char> initial = readPixels(side, side);
    std::array<double, 16> initialMatrix{};
    glGetDoublev(GL_MODELVIEW_MATRIX, initialMatrix.data());

    vertexSink = countVertex;
    onMouse(3, GLUT_DOWN, 400, 300);
    onDisplay();
    EXPECT_FALSE(readPixels(side, side) == initial);
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    onMotion(160, 120);
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 160, 120);
    onDisplay();
    EXPECT_FALSE(readPixels(side, side) == initial);
    EXPECT_EQ(vertexSink, countVertex);
    EXPECT_EQ(verticesEmitted, 0);

    onMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 10, 10);
    std::array<double, 16> matrix{};
    glGetDoublev(GL_MODELVIEW_MATRIX, matrix.data());
    EXPECT_EQ(matrix, initialMatrix);
    onDisplay();
    EXPECT_TRUE(readPixels(side, side) == initial);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The curve's vertices at the current level and orientation, x and y in turn.
std::vector<float> curveVertices()
{
    std::vector<float> store(hilbertSegments(level) * 4);
    store.resize(walkHilbert(orientation, level, store.data(), hilbertSegments(level)).segments * 4);
    return store;
}

// The view `notches` in with the shown box centred at (x, y): the world
// window is centred on the origin, so the pan is the centre itself.
void showView(int notches, double x, double y)
{
    zoomNotches = notches;
    panX = x;
    panY = y;
    applyView();
}

// The frame, culled, against the plain frame that walks the whole curve.
std::size_t expectPlainFramesPixels()
{
    plainFrame();
    const std::vector<unsigned char> plain = readPixels(side, side);
    onDisplay();
    const std::vector<unsigned char> culled = readPixels(side, side);
    EXPECT_TRUE(culled == plain) << "lit: " << litPixels(culled) << " of " << litPixels(plain);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return litPixels(plain);
}

void backToTheInitialView()
{
    resetView();
    applyView();
}

// Every zoom depth up to the bound, about a vertex in the curve's middle.
TEST_F(FillviewFrame, EveryDepthDrawsThePixelsOfTheWholeCurve)
{
    orientation = 'U';
    for (const int n : {8, 5}) {
        level = n;
        const std::vector<float> vertices = curveVertices();
        const std::size_t middle = vertices.size() / 4 * 2;
        for (int notches = 0; notches <= 16; ++notches) {
            SCOPED_TRACE("level " + std::to_string(n) + ", notches " + std::to_string(notches));
            showView(notches, vertices[middle], vertices[middle + 1]);
            EXPECT_GT(expectPlainFramesPixels(), 0u);
            if (n == 8 && notches >= 6) {
                EXPECT_LT(visibleSegments(visibleBox()), hilbertSegments(n) / 8);
            }
        }
    }
    backToTheInitialView();
}

// The curve just beyond each edge and corner, from two pixels inside to
// three outside: its outer rows and columns run along the edge there.
TEST_F(FillviewFrame, TheCurveJustOutsideAnEdgeOrCornerKeepsItsPixels)
{
    orientation = 'R';
    std::size_t litAtAll = 0;
    for (const auto& [n, notches] : {std::pair{8, 8}, {6, 3}}) {
        level = n;
        const std::vector<float> vertices = curveVertices();
        const double half = 10.0 / std::pow(3.0, notches / 2.0);
        const double pixel = 2 * half / side;
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1},
                                     {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
            // The curve's extreme the other way from the window's edge or corner.
            double best = -std::numeric_limits<double>::infinity();
            double vx = 0;
            double vy = 0;
            for (std::size_t i = 0; i < vertices.size(); i += 2) {
                const double score = -dx * vertices[i] - dy * vertices[i + 1];
                if (score > best) {
                    best = score;
                    vx = vertices[i];
                    vy = vertices[i + 1];
                }
            }
            for (const double pixels : {-2.0, -0.5, 0.0, 0.25, 0.5, 1.0, 1.5, 2.0, 3.0}) {
                SCOPED_TRACE("level " + std::to_string(n) + " towards " + std::to_string(dx) +
                             "," + std::to_string(dy) + " by " + std::to_string(pixels) + " px");
                const double x = dx == 0 ? vx : vx - dx * (half + pixels * pixel);
                const double y = dy == 0 ? vy : vy - dy * (half + pixels * pixel);
                showView(notches, x, y);
                litAtAll += expectPlainFramesPixels() > 0;
            }
        }
    }
    EXPECT_GE(litAtAll, 2u * 8u * 2u);
    backToTheInitialView();
}

// A level change at depth walks the whole new curve and draws what shows.
TEST_F(FillviewFrame, ALevelChangeAtDepthKeepsThePixels)
{
    orientation = 'D';
    level = 8;
    const std::vector<float> vertices = curveVertices();
    showView(9, vertices[1000], vertices[1001]);
    for (const int n : {8, 7, 8, 3, 6}) {
        SCOPED_TRACE("level " + std::to_string(n));
        level = n;
        expectPlainFramesPixels();
    }
    backToTheInitialView();
}

TEST_F(FillviewFrame, StorageMatchesTheDriver)
{
    // CURVES_EXPECT_BUFFER_OBJECT=0 is set where the driver is limited to 1.1.
    const char* expected = std::getenv("CURVES_EXPECT_BUFFER_OBJECT");
    EXPECT_EQ(curveInBufferObject(), !expected || std::string(expected) != "0");
}

}  // namespace
