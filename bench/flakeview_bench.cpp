// flakeview_bench: how fast flakeview draws the snowflake at levels 8 to 10,
// against the renderer's own floor. Needs an X display (run it under
// xvfb-run on a headless machine). Prints medians of several frames after a
// warm-up, each frame ended with glFinish:
//   reference     one GL_LINES primitive per segment, a sine and a cosine per move
//   floor         the same segments from a ready float vertex buffer, one draw call
//   level change  flakeview's frame right after the level changed (rebuild + draw)
//   redraw        flakeview's frame at an unchanged level (resize, expose)
//   pan           flakeview's frame after the view moved by a pixel (a drag)
//   generation    flakeview's turtle filling its buffer and the boxes, no OpenGL
// and then, at the highest level, the depth table: the pan frame (a one-pixel
// move) at several zoom depths about a vertex of the curve, against the
// floor and against the same frame at the initial scale; last the texts
// and lessons' frames (bench/lesson_table.h).
// Usage: flakeview_bench [frames] [levels...]   (defaults: 5 frames; levels 8 9 10)
#include "bench_support.h"
#include "common/curve_ranges.h"
#include "common/view.h"
#include "flakeview/frame.h"
#include "flakeview/koch.h"
#include "flakeview/window.h"
#include "gl_test_window.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "reference_koch.h"
#include "shell/mouse.h"
#include "lesson_table.h"
#include "watching_table.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::vector<float> referenceVertices(int n)
{
    std::vector<float> vertices;
    reference::snowflake(n, [](void* into, const reference::Segment& s) {
        auto& v = *static_cast<std::vector<float>*>(into);
        v.insert(v.end(), {float(s.x0), float(s.y0), float(s.x1), float(s.y1)});
    }, &vertices);
    return vertices;
}

// flakeview's frames (onDisplay exactly as the window runs it) and the two
// yardsticks, timed in turn so that a drift in the machine's speed touches
// all of them alike; then the turtle alone.
void measureLevel(int n)
{
    const std::vector<float> vertices = referenceVertices(n);
    const GLuint floor = floorBuffer(vertices);
    const auto floorVertices = GLsizei(vertices.size() / 2);
    // The left button stays down: each pan frame follows a one-pixel drag.
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 450, 450);
    int panStep = 0;
    const std::vector<double> t = interleavedMedians({
        {[&] { beginFrame(); reference::drawImmediate(n); glFinish(); }},
        {[&] { floorFrame(floor, floorVertices); }},
        {[&] { level = n; onDisplay(); glFinish(); }, [&] { level = n - 1; onDisplay(); glFinish(); }},
        {[&] { onDisplay(); glFinish(); }, [&] { level = n; }},
        {[&] { onDisplay(); glFinish(); }, [&] { onMotion(450 + (++panStep % 2), 450); }},
    });
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 450, 450);
    onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 450, 450);
    deleteFloorBuffer(floor);

    std::vector<float> buffer(snowflakeSegments(n) * 4);
    const double generation = median([&] {
        level = n;
        beginCurveBoxes();
        walkSnowflake(buffer.data(), snowflakeSegments(n));
        finishCurveBoxes();
    });
    printRow(n, snowflakeSegments(n), t[0], t[1], {t[2], t[3], t[4], generation});
}

// The tip of the first side's middle bump: a vertex at every level from 1.
constexpr double tipX = 0.0;
const double tipY = 0.3 + std::sqrt(3.0) / 6;

// The view zoomed `notches` in about the tip, as the wheel over it would,
// then moved by `pixels` to the right.
void showDepth(int notches, int pixels)
{
    resetView();
    onReshape(900, 900);
    zoomAbout(windowFraming(), tipX, tipY, notches);
    panX += pixels * 1.6 / std::pow(3.0, notches / 2.0) / 900;
    onReshape(900, 900);  // applies the view
}

void measureDepths(int n, const std::vector<int>& depths)
{
    level = n;
    onDisplay();
    printDepthTable(n, referenceVertices(n), depths, showDepth, [] { onDisplay(); },
                    [] { return visibleSegments(visibleBox()); });
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> levels = {8, 9, 10};
    readArguments(argc, argv, levels);
    prepareProcess();  // as the program does first thing
    openTestWindow("flakeview bench", 900, 900, GLUT_RGB | GLUT_SINGLE);
    useProgram(flakeviewProgram);
    onReshape(900, 900);

    std::printf("flakeview benchmark: 900 x 900 window, renderer %s, curve in %s\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                curveInBufferObject() ? "a buffer object" : "a client-side array");
    std::printf("medians of %d frames after one warm-up, each ended with glFinish; "
                "times in ms, ratio to the floor in brackets\n\n", framesPerFigure);
    // flakeview alone first, for its own peak memory: every level drawn.
    for (const int n : levels) {
        level = n;
        onDisplay();
    }
    const double flakeviewPeak = peakMemoryMiB();
    const int highest = *std::max_element(levels.begin(), levels.end());
    drawWatchedFrames(highest, [] { onDisplay(); });
    const double watchedPeak = peakMemoryMiB();
    level = *std::max_element(levels.begin(), levels.end());
    warmUp([] { onDisplay(); glFinish(); });

    std::printf("level   segments   reference          floor    level change        "
                "redraw               pan            generation\n");
    for (const int n : levels)
        measureLevel(n);
    measureDepths(highest, {0, 2, 6, 14});
    printWatchingTable(levels, [] { onDisplay(); glFinish(); });
    printLessonTable(highest, referenceVertices(highest), [] { onDisplay(); glFinish(); });
    level = highest;
    onDisplay();
    std::printf("\nflakeview's cached array: 16 bytes per segment, %.1f MiB at level %d, "
                "and its boxes %.2f MiB (%.1f%%)\n",
                snowflakeSegments(highest) * 16 / 1048576.0, highest, curveBoxBytes() / 1048576.0,
                100.0 * curveBoxBytes() / (snowflakeSegments(highest) * 16.0));
    std::printf("peak resident memory: %.1f MiB after flakeview's own frames, %.1f MiB (%.2f) "
                "after level %d in colour and followed from the level below, "
                "%.1f MiB with the yardsticks\n", flakeviewPeak, watchedPeak,
                watchedPeak / flakeviewPeak, highest, peakMemoryMiB());
    return glGetError() == GL_NO_ERROR ? 0 : 1;
}
