// fillview_bench: how fast fillview draws the Hilbert curve at levels 6 to 8,
// against the renderer's own floor. Needs an X display, like flakeview_bench,
// and prints the same kind of table:
//   reference     the procedures walked inside one GL_LINES primitive, glVertex2f
//   floor         the same vertices from a ready float vertex buffer, one draw call
//   level change  fillview's frame right after the level changed (walk + draw)
//   redraw        fillview's frame at an unchanged level (resize, expose)
//   generation    the procedures filling an array, no OpenGL
// and then, at the highest level, the depth table: the pan frame (a one-pixel
// move) at several zoom depths about a vertex of the curve, against the
// floor and against the same frame at the initial scale; last the texts
// and lessons' frames (bench/lesson_table.h).
// Usage: fillview_bench [frames] [levels...]   (defaults: 5 frames; levels 6 7 8)
#include "bench_support.h"
#include "common/curve_ranges.h"
#include "common/view.h"
#include "fillview/console.h"
#include "fillview/frame.h"
#include "fillview/hilbert.h"
#include "fillview/window.h"
#include "gl_test_window.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "lesson_table.h"
#include "watching_table.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::vector<float> recording;

void emitImmediate(float x, float y)
{
    glVertex2f(x, y);
}

// The procedures' vertices in `recording`, whose room is kept between calls.
void walk(int n)
{
    recording.resize(hilbertSegments(n) * 4);
    walkHilbert(orientation, n, recording.data(), hilbertSegments(n));
}

void plainFrame(int n)
{
    startPen(n);
    beginFrame();
    glBegin(GL_LINES);
    vertexSink = emitImmediate;
    hilbertFor(orientation)(n);
    glEnd();
    glFinish();
}

// The frames take about as long as the machine's hiccups, so the four are
// timed in turn rather than one after the other.
void measureLevel(int n)
{
    walk(n);
    const GLuint floor = floorBuffer(recording);
    const auto floorVertices = GLsizei(recording.size() / 2);
    const std::vector<double> t = interleavedMedians({
        {[&] { plainFrame(n); }},
        {[&] { floorFrame(floor, floorVertices); }},
        {[&] { level = n; onDisplay(); glFinish(); }, [&] { level = n - 1; onDisplay(); glFinish(); }},
        {[&] { onDisplay(); glFinish(); }, [&] { level = n; }},
    });
    deleteFloorBuffer(floor);
    const double generation = median([&] { walk(n); });
    printRow(n, hilbertSegments(n), t[0], t[1], {t[2], t[3], generation});
}

// The view zoomed `notches` in about (x, y), as the wheel over it would,
// then moved by `pixels` to the right.
void showDepth(int notches, double x, double y, int pixels)
{
    resetView();
    zoomAbout(windowFraming(), x, y, notches);
    panX += pixels * 20.0 / std::pow(3.0, notches / 2.0) / 700;
    applyView();
}

void measureDepths(int n, const std::vector<int>& depths)
{
    walk(n);
    const std::vector<float> vertices = recording;
    // A vertex in the middle of the curve.
    const std::size_t middle = vertices.size() / 4 * 2;
    const double x = vertices[middle];
    const double y = vertices[middle + 1];
    level = n;
    onDisplay();
    printDepthTable(n, vertices, depths,
                    [x, y](int notches, int pixels) { showDepth(notches, x, y, pixels); },
                    [] { onDisplay(); }, [] { return visibleSegments(visibleBox()); });
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> levels = {6, 7, 8};
    readArguments(argc, argv, levels);
    prepareProcess();  // as the program does first thing
    openTestWindow("fillview bench", 700, 700, GLUT_RGB | GLUT_SINGLE | GLUT_DEPTH);  // GLUT's default, as fillview has
    useProgram(fillviewProgram);
    gluOrtho2D(-10.0, 10.0, -10.0, 10.0);
    orientation = 'D';

    std::printf("fillview benchmark: 700 x 700 window, renderer %s, curve in %s\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                curveInBufferObject() ? "a buffer object" : "a client-side array");
    std::printf("medians of %d frames after one warm-up, each ended with glFinish; "
                "times in ms, ratio to the floor in brackets\n\n", framesPerFigure);
    level = *std::max_element(levels.begin(), levels.end());
    warmUp([] { onDisplay(); glFinish(); });
    std::printf("level   segments   reference          floor    level change        "
                "redraw            generation\n");
    for (const int n : levels)
        measureLevel(n);
    measureDepths(*std::max_element(levels.begin(), levels.end()), {0, 4, 8, 16});
    printWatchingTable(levels, [] { onDisplay(); glFinish(); });
    const int highest = *std::max_element(levels.begin(), levels.end());
    walk(highest);
    printLessonTable(highest, recording, [] { onDisplay(); glFinish(); });
    std::printf("\nfillview's stored curve: 16 bytes per segment, %.1f MiB at level 8\n",
                hilbertSegments(8) * 16 / 1048576.0);
    return glGetError() == GL_NO_ERROR ? 0 : 1;
}
