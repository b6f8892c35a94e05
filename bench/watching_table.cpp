/*
 * Times a followed level change, the pen and colouring, each against a plain still frame. The
 * modes live in the shared watching state and the current program's level, so plain() resets both
 * before each still measurement and at the end of a row. timePair() measures the still frame, runs
 * a start callback to enter the mode and measures again, with a prepare callback between frames.
 */
#include "watching_table.h"

#include "bench_support.h"
#include "shell/program.h"
#include "shell/watching.h"

#include <cstdio>

namespace {

void plain(int level)
{
    finishLevelChange(watching.change);
    watching.pen.active = false;
    watching.colourByPosition = false;
    *currentProgram().level = level;
}

// A change from the level below to `level`, followed and paused.
void followChangeUpTo(int level, const std::function<void()>& display)
{
    plain(level - 1);
    display();
    watching.followChanges = true;
    *currentProgram().level = level;
    // The level already holds its new value here and the old one is passed along; followChanges is
    // on for this call alone.
    levelStepped(level - 1);
    watching.followChanges = false;
    scrubLastChange(0.5);
}

// The plain still frame's best time, then `figure`'s after `start`.
void timePair(int level, const std::function<void()>& display, const std::function<void()>& start,
              const std::function<void()>& prepare, double& still, double& figure)
{
    plain(level);
    display();
    still = best(display);
    start();
    display();
    figure = best(display, prepare);
}

}  // namespace

void drawWatchedFrames(int level, const std::function<void()>& display)
{
    plain(level);
    watching.colourByPosition = true;
    display();
    followChangeUpTo(level, display);
    // Set again because followChangeUpTo() goes through plain(), which switches colour off.
    watching.colourByPosition = true;
    display();
    plain(level);
    display();
}

void printWatchingRow(int level, const std::function<void()>& display)
{
    double still[3], figure[3];
    double t = 0.5;
    // T alternates between 0.51 and 0.5, starting from the 0.5 that followChangeUpTo() left, so no
    // frame repeats the one before.
    timePair(level, display, [&] { followChangeUpTo(level, display); },
             [&] { scrubLastChange(t = t == 0.5 ? 0.51 : 0.5); }, still[0], figure[0]);
    timePair(level, display, [&] {
        togglePen();
        togglePause();
        watching.pen.drawn = double(watching.pen.total / 2);
    }, [] { stepWhilePaused(1); }, still[1], figure[1]);
    timePair(level, display, [] { watching.colourByPosition = true; }, [] {}, still[2], figure[2]);
    plain(level);
    std::printf("%5d  %9.1f  %9.1f (%.2fx)  %9.1f (%.2fx)  %9.1f (%.2fx)\n", level,
                still[0] * 1000, figure[0] * 1000, figure[0] / still[0], figure[1] * 1000,
                figure[1] / still[1], figure[2] * 1000, figure[2] / still[2]);
}

void printWatchingTable(const std::vector<int>& levels, const std::function<void()>& display)
{
    std::printf("\nwatching the figure change: the best of %d frames in ms, ratio to the plain "
                "still frame measured just before each\n", framesPerFigure);
    std::printf("level      still   level change          pen frame           coloured\n");
    for (const int n : levels)
        printWatchingRow(n, display);
}
