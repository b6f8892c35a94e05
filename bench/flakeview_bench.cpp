// flakeview_bench: how fast flakeview draws the snowflake at levels 8 to 10,
// against the renderer's own floor. Needs an X display (run it under
// xvfb-run on a headless machine). Prints medians of several frames after a
// warm-up, each frame ended with glFinish:
//   reference     one GL_LINES primitive per segment, a sine and a cosine per move
//   floor         the same segments from a ready float vertex buffer, one draw call
//   level change  flakeview's frame right after the level changed (rebuild + draw)
//   redraw        flakeview's frame at an unchanged level (resize, expose)
//   generation    flakeview's turtle filling its buffer, no OpenGL
// Usage: flakeview_bench [frames] [levels...]   (defaults: 5 frames; levels 8 9 10)
#define GL_GLEXT_PROTOTYPES
#include "frame.h"
#include "handlers.h"
#include "koch.h"
#include "reference_koch.h"

#include <GL/freeglut.h>
#include <GL/glext.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

int framesPerFigure = 5;

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Median of framesPerFigure timed runs after one untimed warm-up. `prepare`
// runs untimed before each, for state the timed part must start from.
double median(const std::function<void()>& work, const std::function<void()>& prepare = [] {})
{
    prepare();
    work();
    std::vector<double> times;
    for (int i = 0; i < framesPerFigure; ++i) {
        prepare();
        times.push_back(seconds(work));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void beginFrame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLineWidth(2.0f);
    glColor3d(0.111, 0.5, 0.5);
}

// A vertex buffer holding the reference turtle's segments as floats.
GLuint floorBuffer(int n, GLsizei* vertexCount)
{
    std::vector<float> vertices;
    reference::snowflake(n, [](void* into, const reference::Segment& s) {
        auto& v = *static_cast<std::vector<float>*>(into);
        v.insert(v.end(), {float(s.x0), float(s.y0), float(s.x1), float(s.y1)});
    }, &vertices);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    *vertexCount = GLsizei(vertices.size() / 2);
    return buffer;
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

struct Figures {
    int level;
    double reference, floor, levelChange, redraw, generation;
};

// flakeview's own figures: onDisplay exactly as the window runs it, and the
// turtle alone.
void measureFlakeview(Figures& f)
{
    const int n = f.level;
    f.levelChange = median([&] { level = n; onDisplay(); glFinish(); },
                           [&] { level = n - 1; onDisplay(); glFinish(); });
    f.redraw = median([&] { onDisplay(); glFinish(); });

    std::vector<float> buffer(snowflakeSegments(n) * 4);
    f.generation = median([&] {
        segmentOut = buffer.data();
        segmentOutEnd = buffer.data() + buffer.size();
        level = n;
        drawSnowflake();
        segmentOut = segmentOutEnd = nullptr;
    });
}

void measureYardsticks(Figures& f)
{
    const int n = f.level;
    f.reference = median([&] { beginFrame(); reference::drawImmediate(n); glFinish(); });

    GLsizei vertexCount = 0;
    const GLuint buffer = floorBuffer(n, &vertexCount);
    f.floor = median([&] {
        beginFrame();
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, nullptr);
        glDrawArrays(GL_LINES, 0, vertexCount);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glFinish();
    });
    glDeleteBuffers(1, &buffer);
}

}  // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    std::vector<int> levels;
    if (argc > 1)
        framesPerFigure = std::max(1, std::atoi(argv[1]));
    for (int i = 2; i < argc; ++i)
        levels.push_back(std::atoi(argv[i]));
    if (levels.empty())
        levels = {8, 9, 10};

    glutInitDisplayMode(GLUT_RGB | GLUT_SINGLE);
    glutInitWindowSize(900, 900);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("flakeview bench");
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glutDisplayFunc([] {});
    for (int i = 0; i < 10; ++i)
        glutMainLoopEvent();
    onReshape(900, 900);

    std::printf("flakeview benchmark: 900 x 900 window, renderer %s\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("medians of %d frames after one warm-up, each ended with glFinish; "
                "times in ms, ratio to the floor in brackets\n\n", framesPerFigure);
    std::vector<Figures> figures;
    for (const int n : levels) {
        figures.push_back({n, 0, 0, 0, 0, 0});
        measureFlakeview(figures.back());
    }
    // Measured before the yardsticks allocate arrays of their own.
    const double flakeviewPeak = peakMiB();
    for (Figures& f : figures)
        measureYardsticks(f);

    std::printf("level   segments   reference          floor    level change        "
                "redraw            generation\n");
    for (const Figures& f : figures) {
        const auto cell = [&](double t) {
            std::printf("  %8.1f (%5.2fx)", t * 1000, t / f.floor);
        };
        std::printf("%5d %10zu", f.level, snowflakeSegments(f.level));
        cell(f.reference);
        std::printf("  %8.1f", f.floor * 1000);
        cell(f.levelChange);
        cell(f.redraw);
        cell(f.generation);
        std::printf("\n");
    }
    const int highest = *std::max_element(levels.begin(), levels.end());
    std::printf("\nflakeview's cached array: 16 bytes per segment, %.1f MiB at level %d\n",
                snowflakeSegments(highest) * 16 / 1048576.0, highest);
    std::printf("peak resident memory: %.1f MiB after flakeview's own frames, "
                "%.1f MiB with the yardsticks\n", flakeviewPeak, peakMiB());
    return glGetError() == GL_NO_ERROR ? 0 : 1;
}
