// The pixels raster_rules computes for wide lines and bitmap text against
// those the desktop's renderer (Mesa's llvmpipe, under a virtual X server)
// really fills: pixel for pixel, in a window without a depth buffer (like
// flakeview's) and one with (like fillview's), where lines are clipped
// differently. The browser draws exactly the computed pixels.
#include "common/picture.h"
#include "fillview/hilbert.h"
#include "raster/raster_rules.h"
#include "reference_koch.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A window's identity here is its address: helpers compare pointers with noDepth or withDepth to
// learn which kind they have, so pass these objects by reference and never a copy.
struct TestWindow {
    int id;
    int width;
    int height;
};

// The ids stay 0 until SetUpTestSuite creates the windows. The sides matter to the scaled test,
// which divides 900 by 2 and 3 and 700 by 2 and needs whole results.
TestWindow noDepth{0, 900, 900};
TestWindow withDepth{0, 700, 700};

// Both windows are created once and shared by the suite's tests, so GL state left by one test is
// still there in the next. Tests therefore begin with use(), which resets the matrices, viewport
// and colours they depend on.
class RasterRules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        int argc = 1;
        char name[] = "raster_rules_gl_tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        for (TestWindow* window : {&noDepth, &withDepth}) {
            // The display mode applies to the next window created, so it is set before each
            // glutCreateWindow. Single buffering means that drawing and glReadPixels both use the
            // front buffer, with no swap between them.
            glutInitDisplayMode(window == &withDepth ? GLUT_RGB | GLUT_SINGLE | GLUT_DEPTH
                                                     : GLUT_RGB | GLUT_SINGLE);
            glutInitWindowSize(window->width, window->height);
            window->id = glutCreateWindow("raster rules");
            // freeglut insists on a display callback for every window it shows. This one is empty
            // because the tests draw directly, outside any callback.
            glutDisplayFunc([] {});
        }
        // Lets freeglut handle the events that come with mapping the windows before a test draws.
        // The pixels of a window that is not yet on screen are undefined when read back.
        for (int i = 0; i < 10; ++i)
            glutMainLoopEvent();
    }

    static void TearDownTestSuite()
    {
        for (const TestWindow* window : {&noDepth, &withDepth}) {
            // glFinish acts on the current context, so the window is selected first.
            glutSetWindow(window->id);
            glFinish();
            glutDestroyWindow(window->id);
        }
        // freeglut only queues a window for destruction; the next pass of the event loop really
        // closes it.
        glutMainLoopEvent();
    }

    void SetUp() override
    {
        // The last window created or used is still current here, which glGetString needs. A null
        // answer skips the test just as another renderer does, and the test body then does not
        // run.
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (!renderer || !std::strstr(renderer, "llvmpipe"))
            GTEST_SKIP() << "the rules are llvmpipe's; renderer is " << (renderer ? renderer : "?");
    }
};

// Makes the window current and gives it a known state: full viewport, identity matrices, white
// background, black drawing colour. It leaves the model-view matrix selected, and callers rely on
// that when they call gluOrtho2D or glLoadIdentity straight afterwards. The line width is not
// reset.
void use(const TestWindow& window)
{
    glutSetWindow(window.id);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    // The display mode is a request, so this checks that the context really has, or lacks, a depth
    // buffer. The expected line clipping depends on it.
    ASSERT_EQ(depthBits > 0, &window == &withDepth);
    glViewport(0, 0, window.width, window.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0.0f, 0.0f, 0.0f);
}

// The window's pixels that are not white, rows from the top.
PixelMask drawnPixels(const TestWindow& window)
{
    glFinish();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(window.width) * window.height * 3);
    // The default alignment of 4 pads each row to a multiple of 4 bytes, while the index below
    // assumes packed rows. Widths 900 and 700 give 2700 and 2100 bytes and need no padding, but
    // 901 would give 2703, padded to 2704.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, window.width, window.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    PixelMask mask;
    mask.reset(window.width, window.height);
    // GL returns the bottom row first and the mask counts from the top, so in a window 900 high
    // row 0 of the buffer becomes row 899 of the mask.
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * window.width + x) * 3];
            if (p[0] != 255 || p[1] != 255 || p[2] != 255)
                mask.set(x, window.height - 1 - y);
        }
    return mask;
}

// Describes the first differing pixels; empty when both are the same.
std::string differences(const PixelMask& drawn, const PixelMask& computed)
{
    // The loops take their bounds from `drawn`, so `computed` must have been reset to the same
    // size.
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.at(x, y) != computed.at(x, y)) {
                // Lists at most eight pixels to keep a failure readable, but goes on counting so
                // that the total is exact.
                if (count < 8)
                    out << " (" << x << ", " << y << ": "
                        << (drawn.at(x, y) ? "drawn only" : "computed only") << ")";
                ++count;
            }
    if (count)
        out << " - " << count << " pixels differ";
    return out.str();
}

void markSpans(const std::vector<PixelSpan>& spans, PixelMask& mask)
{
    // Spans are half-open: x0 is filled and x1 is not, so x0 = 3, x1 = 4 marks the single pixel 3.
    for (const PixelSpan& span : spans)
        for (int x = span.x0; x < span.x1; ++x)
            mask.set(x, span.row);
}

// Draws the segments as GL_LINES from a float array in the current state and
// compares the renderer's pixels with the computed ones.
void expectSameLinePixels(const TestWindow& window, const std::vector<float>& segments,
                          float width)
{
    // Clears the buffers but leaves matrices and viewport alone, so a caller can set up a view
    // once and call this for several curves or widths.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLineWidth(width);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, segments.data());
    // Each segment is four floats, or two vertices of two floats: 12 floats make 6 vertices and 3
    // lines. The array is read from the vector's own memory during this call, so the vector must
    // still be alive and unchanged.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(segments.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
    const PixelMask drawn = drawnPixels(window);

    float projection[16];
    float modelview[16];
    int viewport[4];
    GLint depthBits = 0;
    // The matrices and viewport are read back from GL, so the computation starts from the very
    // floats the renderer used rather than from values worked out separately.
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    // The four sizes are the program's window and then the device pixels it covers. They are equal
    // here, which means a scale of 1; the scaled test passes different pairs.
    const LineState state =
        lineState(projection, modelview, viewport,
                 {window.width, window.height, window.width, window.height}, width, depthBits > 0);
    PixelMask computed;
    computed.reset(window.width, window.height);
    // Writing the bound as i + 3 < size avoids the unsigned wrap that size - 3 would give for an
    // empty list. All segments go into one mask, since the window too shows only their union.
    for (std::size_t i = 0; i + 3 < segments.size(); i += 4)
        coverLine(state, segments[i], segments[i + 1], segments[i + 2], segments[i + 3], computed);
    EXPECT_EQ(differences(drawn, computed), "");
    // GL keeps an error until it is read, so this also reports one raised by the caller's set-up
    // before the drawing.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Segments of every kind within `extent` of the view's centre: long and
// short, tiny, axis-aligned on and between pixel centres, crossing the view's
// edges and lying beyond them.
std::vector<float> assortedSegments(float centreX, float centreY, float extent, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> anywhere(-1.3f, 1.3f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<float> s;
    auto add = [&](float x0, float y0, float x1, float y1) {
        s.insert(s.end(), {centreX + x0 * extent, centreY + y0 * extent,
                           centreX + x1 * extent, centreY + y1 * extent});
    };
    for (int i = 0; i < 300; ++i) {
        const float x = anywhere(random);
        const float y = anywhere(random);
        // Spreads lengths evenly over the powers of ten from 0.001 to 1 extent: a draw of 0.5
        // gives 10^-1.5, about 0.032. When the extent spans 450 pixels, the shortest are about
        // 0.45 pixel long.
        const float length = std::pow(10.0f, -3.0f + 3.0f * std::abs(unit(random)));
        const float angle = 3.14159265f * unit(random);
        add(x, y, x + length * std::cos(angle), y + length * std::sin(angle));
    }
    // Steps of 1/40 extent are 11.25 pixels where the extent is 450, so successive lines fall at
    // different quarter-pixel offsets.
    for (int i = -40; i <= 40; ++i) {
        const float at = i / 40.0f;
        add(-0.9f, at, 0.9f, at);          // horizontal
        // The upper end moves with `at`: at -1 both ends coincide, which adds a segment of zero
        // length.
        add(at, -0.9f, at, 0.9f * at);      // vertical
        add(at, at, at + 0.01f, at);        // short horizontal
        // The slope is -0.75 for every nonzero `at`; the stretched view, with half as many pixels
        // per unit across as up, turns it into -1.5. At 0 the segment is a single point.
        add(-at, at, at, -at * 0.5f);       // shallow and steep
    }
    return s;
}

// A viewport width of 0 means the whole window, as use() has set it.
struct ViewCase {
    const char* name;
    double left, right, bottom, top;  // gluOrtho2D in the projection
    int viewport[4];
};

// Random and regular segments under plain, zoomed and off-centre views, in
// both windows, at line widths 1, 2 and 3.
TEST_F(RasterRules, LinePixelsAreTheRenderers)
{
    const ViewCase views[] = {
        {"flakeview's view", -0.8, 0.8, -0.8, 0.8, {0, 0, 0, 0}},
        {"zoomed far in", 0.1, 0.1 + 1.6 / 2187, 0.3, 0.3 + 1.6 / 2187, {0, 0, 0, 0}},
        {"wide and stretched", -1.6, 1.6, -0.8, 0.8, {0, 0, 0, 0}},
        {"small viewport", -1.0, 1.0, -1.0, 1.0, {113, 47, 311, 402}},
    };
    for (const TestWindow* window : {&noDepth, &withDepth}) {
        for (const ViewCase& v : views) {
            SCOPED_TRACE(std::string(v.name) + (window == &withDepth ? ", depth" : ", no depth"));
            // gluOrtho2D multiplies into the current matrix, so without this reset each view would
            // be compounded with the one before.
            use(*window);
            if (v.viewport[2] > 0)
                glViewport(v.viewport[0], v.viewport[1], v.viewport[2], v.viewport[3]);
            glMatrixMode(GL_PROJECTION);
            gluOrtho2D(v.left, v.right, v.bottom, v.top);
            glMatrixMode(GL_MODELVIEW);
            const float centreX = static_cast<float>((v.left + v.right) / 2);
            const float centreY = static_cast<float>((v.bottom + v.top) / 2);
            // The extent is half the view's height. In the stretched view random starting points
            // thus reach about 1.04 sideways, inside its 1.6, but pass its top and bottom.
            const float extent = static_cast<float>((v.top - v.bottom) / 2);
            for (const float width : {2.0f, 1.0f, 3.0f}) {
                SCOPED_TRACE(width);
                expectSameLinePixels(*window, assortedSegments(centreX, centreY, extent, 7), width);
            }
        }
    }
}

std::vector<float> snowflake(int level)
{
    std::vector<float> s;
    // The lambda captures nothing; the vector reaches it through the void pointer. Coordinates are
    // narrowed to float because the drawing reads GL_FLOAT vertices.
    reference::snowflake(level, [](void* into, const reference::Segment& g) {
        static_cast<std::vector<float>*>(into)->insert(
            static_cast<std::vector<float>*>(into)->end(),
            {float(g.x0), float(g.y0), float(g.x1), float(g.y1)});
    }, &s);
    return s;
}

std::vector<float> hilbertCurve(char letter, int level)
{
    // The buffer is sized before the walk, four floats for each segment, because walkHilbert
    // writes through a bare pointer.
    std::vector<float> s(hilbertSegments(level) * 4);
    walkHilbert(letter, level, s.data(), hilbertSegments(level));
    return s;
}

// The curves the viewers draw, in their windows and views.
TEST_F(RasterRules, CurvePixelsAreTheRenderers)
{
    use(noDepth);
    glMatrixMode(GL_PROJECTION);
    gluOrtho2D(-0.8, 0.8, -0.8, 0.8);
    glMatrixMode(GL_MODELVIEW);
    for (const int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) {
        SCOPED_TRACE("snowflake level " + std::to_string(n));
        expectSameLinePixels(noDepth, snowflake(n), 2.0f);
    }

    use(withDepth);
    gluOrtho2D(-10.0, 10.0, -10.0, 10.0);  // into the model-view, as fillview does
    for (const char letter : {'D', 'L', 'R', 'U'})
        for (const int n : {1, 2, 3, 5, 8}) {
            SCOPED_TRACE(std::string(1, letter) + " level " + std::to_string(n));
            expectSameLinePixels(withDepth, hilbertCurve(letter, n), 2.0f);
        }
}

// On a device k times finer (k whole) the curve's pixels are the renderer's
// own in a window k times larger, with the viewport k times larger and lines
// 2k wide: a program's window of S pixels drawn on kS device pixels.
TEST_F(RasterRules, ScaledCurvePixelsAreTheRenderersInAWindowKTimesLarger)
{
    struct ScaledCase {
        const TestWindow* window;
        int k;
        double left, right, bottom, top;  // the curve's box, as gluOrtho2D gets it
    };
    const double zoom = std::pow(3.0, 3);
    const ScaledCase cases[] = {
        {&noDepth, 2, -0.8, 0.8, -0.8, 0.8},
        {&noDepth, 3, -0.8, 0.8, -0.8, 0.8},
        {&noDepth, 3, 0.1 - 0.8 / zoom, 0.1 + 0.8 / zoom, 0.45 - 0.8 / zoom, 0.45 + 0.8 / zoom},
        {&withDepth, 2, -10.0, 10.0, -10.0, 10.0},
        {&withDepth, 2, 2.0 - 10 / zoom, 2.0 + 10 / zoom, 1.0 - 10 / zoom, 1.0 + 10 / zoom},
    };
    for (const ScaledCase& c : cases) {
        const TestWindow& window = *c.window;
        // The division must be exact, as in 900 / 3 = 300, or the viewport of side * k would not
        // fill the window.
        const int side = window.width / c.k;
        SCOPED_TRACE("k = " + std::to_string(c.k) + ", window " + std::to_string(side) +
                     " on " + std::to_string(window.width) + ", box " + std::to_string(c.left));
        const bool snowflakeWindow = c.window == &noDepth;
        const std::vector<float> segments = snowflakeWindow ? snowflake(5) : hilbertCurve('D', 5);
        use(window);
        glViewport(0, 0, side * c.k, side * c.k);
        // As the programs put them: flakeview's box in the projection,
        // fillview's in the model-view.
        glMatrixMode(snowflakeWindow ? GL_PROJECTION : GL_MODELVIEW);
        gluOrtho2D(c.left, c.right, c.bottom, c.top);
        glMatrixMode(GL_MODELVIEW);
        // The reference is drawn k times wider, 6 pixels for k = 3, while lineState below gets the
        // plain width 2 and must find the scale from the window and device sizes.
        glLineWidth(2.0f * c.k);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, segments.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(segments.size() / 2));
        glDisableClientState(GL_VERTEX_ARRAY);
        glLineWidth(1.0f);
        const PixelMask drawn = drawnPixels(window);

        float projection[16];
        float modelview[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        // Not queried from GL, which would return the enlarged viewport used for the reference
        // drawing.
        const int viewport[4] = {0, 0, side, side};  // the program's own
        const LineState state =
            lineState(projection, modelview, viewport,
                     {side, side, window.width, window.height}, 2.0f, window.id == withDepth.id);
        PixelMask computed;
        computed.reset(window.width, window.height);
        for (std::size_t i = 0; i + 3 < segments.size(); i += 4)
            coverLine(state, segments[i], segments[i + 1], segments[i + 2], segments[i + 3], computed);
        EXPECT_EQ(differences(drawn, computed), "");
    }
}

// The matrices the exported pictures use are the driver's own, bit for bit:
// gluOrtho2D's boxes of both viewers, wide and tall windows, zoomed views.
TEST_F(RasterRules, OrthoMatrixIsTheDrivers)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> anywhere(-20.0, 20.0);
    std::vector<std::array<double, 4>> boxes = {
        {-0.8, 0.8, -0.8, 0.8}, {-1.0, 1.0, -1.0, 1.0}, {-10.0, 10.0, -10.0, 10.0},
        {-0.8 * 1200 / 600, 0.8 * 1200 / 600, -0.8, 0.8},
        {-0.8, 0.8, -0.8 * 1000 / 333, 0.8 * 1000 / 333},
        {0.1, 0.1 + 1.6 / 2187, 0.3, 0.3 + 1.6 / 2187}};
    for (int i = 0; i < 50; ++i) {
        const double left = anywhere(random);
        const double bottom = anywhere(random);
        // The added 0.001 keeps the width and height above zero, since gluOrtho2D divides by both.
        boxes.push_back({left, left + 0.001 + std::abs(anywhere(random)), bottom,
                         bottom + 0.001 + std::abs(anywhere(random))});
    }
    use(noDepth);
    for (const auto& [left, right, bottom, top] : boxes) {
        SCOPED_TRACE(std::to_string(left) + " " + std::to_string(right) + " " +
                     std::to_string(bottom) + " " + std::to_string(top));
        // The identity makes the product equal to the box's own matrix, so what is read back is
        // gluOrtho2D's result alone.
        glLoadIdentity();
        gluOrtho2D(left, right, bottom, top);
        float driver[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, driver);
        float computed[16];
        orthoMatrix(left, right, bottom, top, computed);
        // Comparing bytes is stricter than comparing floats: it also tells 0.0 from -0.0.
        EXPECT_EQ(std::memcmp(driver, computed, sizeof driver), 0);
    }
}

// glutBitmapCharacter's pixels for every character, at the labels' places
// and at fractional, clipped and invalid raster positions.
TEST_F(RasterRules, BitmapTextPixelsAreTheRenderers)
{
    // Character 0 is left out. The 255 others are split below into runs of 95, 95 and 65; at 9
    // pixels each, 95 take 855 pixels and fit across the 900-pixel window.
    std::string everyCharacter;
    for (int c = 1; c < 256; ++c)
        everyCharacter.push_back(static_cast<char>(c));
    struct TextCase {
        std::string text;
        double x, y;
        int viewport[4];
    };
    const TextCase cases[] = {
        {"flakeview", -0.9, 0.9, {0, 0, 900, 900}},
        {"nivoa -2147483648", -0.9, 0.8, {0, 0, 900, 900}},
        {"Izlaz: Esc", -0.9, 0.7, {0, 0, 1200, 600}},
        {everyCharacter.substr(0, 95), -0.99, 0.5, {0, 0, 900, 900}},
        {everyCharacter.substr(95, 95), -0.99, 0.0, {0, 0, 900, 900}},
        {everyCharacter.substr(190), -0.99, -0.5, {0, 0, 900, 900}},
        {"fractional", -0.3337, 0.4321, {13, 7, 517, 333}},
        {"beyond the right edge", 0.8, -0.99, {0, 0, 900, 900}},
        {"below the bottom", -0.5, -0.999, {0, 0, 900, 900}},
        {"outside the view", -1.5, 0.0, {0, 0, 900, 900}},
    };
    use(noDepth);
    for (const TextCase& t : cases) {
        SCOPED_TRACE(t.text);
        glClear(GL_COLOR_BUFFER_BIT);
        glViewport(t.viewport[0], t.viewport[1], t.viewport[2], t.viewport[3]);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        // The position is transformed at this call, so viewport and matrices must be set before
        // it. Each character then advances it. A position outside the view, such as x = -1.5,
        // becomes invalid and nothing is drawn.
        glRasterPos2d(t.x, t.y);
        // The cast restores codes above 127, which are negative where char is signed.
        for (const char c : t.text)
            glutBitmapCharacter(GLUT_BITMAP_9_BY_15, static_cast<unsigned char>(c));
        const PixelMask drawn = drawnPixels(noDepth);

        float projection[16];
        float modelview[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        std::vector<PixelSpan> spans;
        appendBitmapText(t.text, rasterPosition(projection, modelview, t.viewport, t.x, t.y),
                         {noDepth.width, noDepth.height, noDepth.width, noDepth.height}, spans);
        PixelMask computed;
        computed.reset(noDepth.width, noDepth.height);
        markSpans(spans, computed);
        EXPECT_EQ(differences(drawn, computed), "");
    }
}

// Spans are the set pixels, maximal and in order.
TEST(PixelMaskSpans, AreMaximalAndRowByRow)
{
    PixelMask mask;
    mask.reset(6, 3);
    // Row 0 has a gap at x = 2 and so gives two spans. Row 1 ends in the last column and row 2
    // starts in the first, which checks that spans do not join across rows.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {3, 0}, {5, 1}, {0, 2}, {1, 2}, {2, 2},
                               {3, 2}, {4, 2}, {5, 2}})
        mask.set(x, y);
    std::vector<PixelSpan> spans;
    mask.appendSpans(spans);
    // Stops the test on a wrong count, because the loop below indexes four spans.
    ASSERT_EQ(spans.size(), 4u);
    const int expected[4][3] = {{0, 0, 2}, {0, 3, 4}, {1, 5, 6}, {2, 0, 6}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(spans[i].row, expected[i][0]);
        EXPECT_EQ(spans[i].x0, expected[i][1]);
        EXPECT_EQ(spans[i].x1, expected[i][2]);
    }
}

}  // namespace
