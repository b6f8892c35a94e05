// What both viewers' benchmarks share: timing by medians, the renderer's
// floor (ready vertices, one draw call) and the process's peak memory.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

// Timed runs per figure; the first command-line argument sets it.
extern int framesPerFigure;

// Median of framesPerFigure timed runs of `work` after one untimed warm-up.
// `prepare` runs untimed before each, for state the timed part must start from.
double median(const std::function<void()>& work, const std::function<void()>& prepare = [] {});

// The fastest of framesPerFigure timed runs, as median() runs them.
double best(const std::function<void()>& work, const std::function<void()>& prepare = [] {});

// One thing to time: `work`, after an untimed `prepare`.
struct Timed {
    std::function<void()> work;
    std::function<void()> prepare = [] {};
};

// Medians of framesPerFigure rounds in which each of `timed` runs once, in
// turn, so that a drift in the machine's speed touches all of them alike.
std::vector<double> interleavedMedians(const std::vector<Timed>& timed);

// The same rounds' times themselves: for each of `timed`, its
// framesPerFigure times in seconds, fastest first.
std::vector<std::vector<double>> interleavedTimes(const std::vector<Timed>& timed);

// Runs `frame` for about `seconds`. The renderer's first frames in a process
// are several times slower than its later ones (at fillview's level 8 for a
// good half second), so every benchmark warms up before it measures.
void warmUp(const std::function<void()>& frame, double seconds = 1.0);

// Starts a frame the way both viewers do: cleared, 2-pixel lines in teal.
void beginFrame();

// The floor: `vertices` (x, y floats of GL_LINES) drawn from a ready buffer
// object with one call, each frame ended with glFinish. On a driver without
// buffer objects (floorBuffer returns 0) they are drawn from `vertices`
// itself, which must then outlive the floor.
GLuint floorBuffer(const std::vector<float>& vertices);
void floorFrame(GLuint buffer, GLsizei vertexCount);
void deleteFloorBuffer(GLuint buffer);

// Reads "[frames] [levels...]" from the command line; `levels` keeps its
// defaults when none are given.
void readArguments(int argc, char** argv, std::vector<int>& levels);

// Prints one row: level, segments, then each time in ms with its ratio to
// the floor (the floor itself without one).
void printRow(int level, std::size_t segments, double reference, double floor,
              const std::vector<double>& others);

// The depth table at `level`: the pan frame (`frame`, after
// `show(notches, pixels)` zoomed `notches` in about a vertex of the curve and
// moved the view `pixels` to the right) at each of `depths`, timed in turn
// with the floor of `floorVertices` at the initial view (`show(0, 0)`, where
// the view is left afterwards). `segmentsDrawn` counts what the shown view
// draws.
void printDepthTable(int level, const std::vector<float>& floorVertices,
                     const std::vector<int>& depths,
                     const std::function<void(int notches, int pixels)>& show,
                     const std::function<void()>& frame,
                     const std::function<std::size_t()>& segmentsDrawn);
