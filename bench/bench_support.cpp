/*
 * Times callbacks with a steady clock, boils the times down to medians or minima, and draws a list
 * of lines with a single call as the yardstick for other frames. The timing functions share
 * framesPerFigure, which readArguments can set. The yardstick goes floorBuffer, then floorFrame,
 * then deleteFloorBuffer, all with the window's GL context current; without buffer objects a
 * single remembered pointer stands in, so one such floor can exist at a time. printDepthTable
 * joins both halves.
 */
#include "bench_support.h"

#include <GL/freeglut.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int framesPerFigure = 5;

namespace {

// Wall time of one call, in seconds. OpenGL may queue drawing, so work that draws has to end in
// glFinish for its cost to count.
double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Buffer objects, looked up at run time as the programs do: Windows'
// opengl32 exports only OpenGL 1.1.
struct BufferFunctions {
    PFNGLGENBUFFERSPROC genBuffers;
    PFNGLBINDBUFFERPROC bindBuffer;
    PFNGLBUFFERDATAPROC bufferData;
    PFNGLDELETEBUFFERSPROC deleteBuffers;
};

template <typename Function>
Function lookUp(const char* name)
{
    return reinterpret_cast<Function>(glutGetProcAddress(name));
}

// Null where the driver is older than OpenGL 1.5 (no buffer objects). The
// first call needs the window's context.
const BufferFunctions* bufferFunctions()
{
    // Looked up once, on the first call, and kept for the rest of the process.
    static const BufferFunctions functions = {
        lookUp<PFNGLGENBUFFERSPROC>("glGenBuffers"), lookUp<PFNGLBINDBUFFERPROC>("glBindBuffer"),
        lookUp<PFNGLBUFFERDATAPROC>("glBufferData"),
        lookUp<PFNGLDELETEBUFFERSPROC>("glDeleteBuffers")};
    static const bool usable = [] {
        int major = 0;
        int minor = 0;
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // A looked-up pointer can be non-null for a function the driver lacks, so the version
        // decides too: "1.4" fails, "1.5" and "2.0" pass.
        const bool recent = version && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
                            (major > 1 || minor >= 5);
        return recent && functions.genBuffers && functions.bindBuffer && functions.bufferData &&
               functions.deleteBuffers;
    }();
    return usable ? &functions : nullptr;
}

// The floor's vertices where there is no buffer object to hold them.
const float* clientFloor = nullptr;

}  // namespace

// With an even number of runs this is the upper of the two middle times: of 4, index 2, the third
// fastest. framesPerFigure must be at least 1, or there is no element to return.
double median(const std::function<void()>& work, const std::function<void()>& prepare)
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

double best(const std::function<void()>& work, const std::function<void()>& prepare)
{
    prepare();
    work();
    double fastest = 0.0;
    for (int i = 0; i < framesPerFigure; ++i) {
        prepare();
        const double t = seconds(work);
        if (i == 0 || t < fastest)
            fastest = t;
    }
    return fastest;
}

std::vector<std::vector<double>> interleavedTimes(const std::vector<Timed>& timed)
{
    std::vector<std::vector<double>> times(timed.size());
    // Runs framesPerFigure + 1 rounds, since round 0 is not recorded.
    for (int round = 0; round <= framesPerFigure; ++round)
        for (std::size_t i = 0; i < timed.size(); ++i) {
            timed[i].prepare();
            const double t = seconds(timed[i].work);
            if (round > 0)  // the first round warms up
                times[i].push_back(t);
        }
    for (std::vector<double>& t : times)
        std::sort(t.begin(), t.end());
    return times;
}

std::vector<double> interleavedMedians(const std::vector<Timed>& timed)
{
    std::vector<double> medians;
    for (const std::vector<double>& t : interleavedTimes(timed))
        medians.push_back(t[t.size() / 2]);
    return medians;
}

// The clock is read between frames, so the last frame may run past the end; a duration of zero
// draws nothing.
void warmUp(const std::function<void()>& frame, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
        frame();
}

void beginFrame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLineWidth(2.0f);
    glColor3d(0.111, 0.5, 0.5);
}

GLuint floorBuffer(const std::vector<float>& vertices)
{
    const BufferFunctions* gl = bufferFunctions();
    if (!gl) {
        // Keeps the pointer, not a copy: resizing the vector before deleteFloorBuffer would leave
        // it dangling.
        clientFloor = vertices.data();
        return 0;
    }
    GLuint buffer = 0;
    gl->genBuffers(1, &buffer);
    gl->bindBuffer(GL_ARRAY_BUFFER, buffer);
    gl->bufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                   GL_STATIC_DRAW);
    // While a buffer stays bound, glVertexPointer takes its pointer as an offset into it, which
    // would break later drawing from plain arrays.
    gl->bindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

void floorFrame(GLuint buffer, GLsizei vertexCount)
{
    const BufferFunctions* gl = buffer ? bufferFunctions() : nullptr;
    beginFrame();
    if (gl)
        gl->bindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    // With the buffer bound, null means offset 0, its first vertex.
    glVertexPointer(2, GL_FLOAT, 0, gl ? nullptr : clientFloor);
    glDrawArrays(GL_LINES, 0, vertexCount);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (gl)
        gl->bindBuffer(GL_ARRAY_BUFFER, 0);
    glFinish();
}

void deleteFloorBuffer(GLuint buffer)
{
    // A non-zero name was made through these functions, so they are present here.
    if (buffer)
        bufferFunctions()->deleteBuffers(1, &buffer);
    clientFloor = nullptr;
}

void readArguments(int argc, char** argv, std::vector<int>& levels)
{
    // Text that is not a number reads as 0 and is raised to 1, which keeps the medians' lists from
    // being empty.
    if (argc > 1)
        framesPerFigure = std::max(1, std::atoi(argv[1]));
    if (argc > 2) {
        levels.clear();
        for (int i = 2; i < argc; ++i)
            levels.push_back(std::atoi(argv[i]));
    }
}

void printRow(int level, std::size_t segments, double reference, double floor,
              const std::vector<double>& others)
{
    // Times arrive in seconds: 0.030 against a floor of 0.020 prints as 30.0 ( 1.50x).
    const auto cell = [&](double t) { std::printf("  %8.1f (%5.2fx)", t * 1000, t / floor); };
    std::printf("%5d %10zu", level, segments);
    cell(reference);
    std::printf("  %8.1f", floor * 1000);
    for (const double t : others)
        cell(t);
    std::printf("\n");
}

void printDepthTable(int level, const std::vector<float>& floorVertices,
                     const std::vector<int>& depths,
                     const std::function<void(int notches, int pixels)>& show,
                     const std::function<void()>& frame,
                     const std::function<std::size_t()>& segmentsDrawn)
{
    const GLuint floor = floorBuffer(floorVertices);
    const auto floorCount = GLsizei(floorVertices.size() / 2);
    std::vector<Timed> timed = {{[&] { floorFrame(floor, floorCount); }, [&] { show(0, 0); }}};
    int panStep = 0;
    // Each depth is captured by value because the loop variable is gone when the timing runs; the
    // floor takes entry 0, so depths[i] lands in t[i + 1].
    for (const int notches : depths)
        timed.push_back({[&] { frame(); glFinish(); },
                         [&, notches] { show(notches, ++panStep % 2); }});
    const std::vector<double> t = interleavedMedians(timed);
    deleteFloorBuffer(floor);

    std::printf("\ndepth table, level %d: the pan frame zoomed about a vertex of the curve; "
                "floor %.1f ms\n", level, t[0] * 1000);
    std::printf("notches   segments drawn       pan   / floor   / 0 notches\n");
    for (std::size_t i = 0; i < depths.size(); ++i) {
        // The timing rounds left another view showing, so each depth is set again before its
        // segments are counted.
        show(depths[i], 0);
        // The last column divides by t[1], the first depth's time, so depths has to start with 0
        // for its heading to hold.
        std::printf("%7d %16zu %9.2f %8.3f %11.3f\n", depths[i], segmentsDrawn(),
                    t[i + 1] * 1000, t[i + 1] / t[0], t[i + 1] / t[1]);
    }
    show(0, 0);
}
