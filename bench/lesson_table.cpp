#include "lesson_table.h"

#include "bench_support.h"
#include "gl_test_window.h"
#include "common/window_text.h"
#include "shell/frame.h"
#include "shell/keys.h"
#include "shell/lesson_play.h"
#include "shell/program.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A caption as long as the shipped lessons' longer ones, with the Serbian
// letters; `step` makes each step's its own, so that each step lays out a
// panel of its own as a lesson played forward does.
std::string caption(int step)
{
    return "Korak " + std::to_string(step) +
           ": svaka duž postaje četiri duži, a obim raste za trećinu (žuto, šumsko, đak)";
}

// Steps 1 and 2 at `level`, plain and then with the numbers and a caption;
// then `pairs` pairs of a step at the level below and one at `level` with
// the numbers, each with its own caption.
std::string lessonText(int level, char letter, int pairs)
{
    const std::string first = "level=" + std::to_string(level) +
                              (letter ? std::string(" orientation=") + letter : std::string());
    std::string text = first + "\n" + first + " numbers=1 | " + caption(2) + "\n";
    for (int pair = 0; pair < pairs; ++pair) {
        const int step = 3 + 2 * pair;
        text += "level=" + std::to_string(level - 1) + " | " + caption(step) + "\n";
        text += "level=" + std::to_string(level) + " numbers=1 | " + caption(step + 1) + "\n";
    }
    return text;
}

// Reads `text` as the lesson played and shows its first step, as the
// window's loop does once it runs.
bool playLesson(const std::string& text)
{
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("lesson-bench-" + std::to_string(stamp) + ".txt");
    std::ofstream(path, std::ios::binary) << text;
    const bool read = readLesson(currentProgram(), path.string(), stderr);
    std::filesystem::remove(path);
    if (!read)
        return false;
    startLesson();
    for (int i = 0; i < 10 && stepShown() == 0; ++i)
        glutMainLoopEvent();
    return stepShown() == 1;
}

void goToStep(std::size_t step)
{
    showFirstStep();
    while (stepShown() < step && showNextStep()) {
    }
}

void printTimes(const char* name, const std::vector<double>& t, double floor, double yardstick,
                const char* goal)
{
    const double median = t[t.size() / 2];
    std::printf("%-34s %8.1f  [%6.1f, %6.1f]  %5.2fx", name, median * 1000, t.front() * 1000,
                t.back() * 1000, median / floor);
    if (yardstick > 0)
        std::printf("   %5.2fx  %s", median / yardstick, goal);
    std::printf("\n");
}

}  // namespace

void printLessonTable(int level, const std::vector<float>& floorVertices,
                      const std::function<void()>& display)
{
    const ViewerProgram& program = currentProgram();
    const char letter = program.letter ? *program.letter : 0;
    // A pair of steps for each round, the warm-up's included, within a
    // lesson's bound.
    const int pairs = std::min(framesPerFigure + 1, int(lessonMostSteps / 2) - 1);
    if (level <= program.lowestLevel || !playLesson(lessonText(level, letter, pairs))) {
        std::printf("\ntexts and lessons: no lesson at level %d\n", level);
        return;
    }
    const GLuint floor = floorBuffer(floorVertices);
    const auto floorCount = GLsizei(floorVertices.size() / 2);
    int pair = 0;
    const std::vector<std::vector<double>> t = interleavedTimes({
        {[&] { floorFrame(floor, floorCount); }},
        // The plain frame and the one with the numbers and a caption: an
        // unchanged level drawn again.
        {display, [&] { goToStep(1); display(); }},
        {display, [&] { goToStep(2); display(); }},
        // Right from the level below, no lesson's text shown.
        {[&] { onSpecialKey(GLUT_KEY_RIGHT, 0, 0); display(); },
         [&] { goToStep(1); onSpecialKey(GLUT_KEY_LEFT, 0, 0); display(); }},
        // PageDown from a step at the level below to a step at this level
        // with the numbers and a caption neither shown before.
        {[&] { onSpecialKey(GLUT_KEY_PAGE_DOWN, 0, 0); display(); },
         [&] { goToStep(3 + 2 * std::size_t(pair++ % pairs)); display(); }},
    });
    deleteFloorBuffer(floor);

    // The texts drawn: the pixels each frame lights.
    int width = 0;
    int height = 0;
    viewportSize(width, height);
    goToStep(2);
    display();
    const std::size_t litWithTexts = litPixels(readPixels(width, height));
    goToStep(1);
    display();
    const std::size_t litPlain = litPixels(readPixels(width, height));
    std::printf("\ntexts and lessons at level %d: %d x %d window, text %d px; %d frames each, "
                "timed in turn with the floor; median [fastest, slowest] in ms\n",
                level, width, height, windowTextStyle(width, height).pixelSize, framesPerFigure);
    std::printf("pixels lit: %zu plain, %zu with the numbers and the caption\n", litPlain,
                litWithTexts);
    std::printf("%-34s %8s  %16s  %6s   %6s\n", "frame", "median", "range", "/floor",
                "ratio");
    const double floorMedian = t[0][t[0].size() / 2];
    const double plain = t[1][t[1].size() / 2];
    const double rightKey = t[3][t[3].size() / 2];
    printTimes("floor", t[0], floorMedian, 0, "");
    printTimes("plain frame", t[1], floorMedian, 0, "");
    printTimes("numbers and a caption", t[2], floorMedian, plain, "/ plain, goal 1.1x");
    const std::string right = "Right key, from level " + std::to_string(level - 1);
    printTimes(right.c_str(), t[3], floorMedian, 0, "");
    const std::string pageDown = "PageDown, from a step at level " + std::to_string(level - 1);
    printTimes(pageDown.c_str(), t[4], floorMedian, rightKey, "/ Right key, goal 1.2x");
}
