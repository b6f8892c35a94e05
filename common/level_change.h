// A level change the user can follow: the picture goes from the figure of
// one level to that of the next one up or down as T goes from 0 to 1 in
// about a second. It may be paused, and while paused stepped by twentieths.
// Pure arithmetic on the time given, so that a test can drive it.
#pragma once

// How long a change takes, T from 0 to 1, in milliseconds.
constexpr double levelChangeMilliseconds = 1000.0;

struct LevelChange {
    bool active = false;
    int from = 0;
    int to = 0;            // from + 1 or from - 1
    double t = 1.0;        // 0 shows `from`, 1 shows `to`
    bool paused = false;
    double zeroAt = 0.0;   // the clock's time at which T was (or would have been) 0
    double milliseconds = levelChangeMilliseconds;  // T from 0 to 1 (a zoom into a copy: longer)
};

// T moves in these steps while paused.
constexpr int levelChangeSteps = 20;

void startLevelChange(LevelChange& change, int from, int to, double now);

// T as the clock now has it; at 1 a change that is not paused ends. Returns
// whether T changed.
bool advanceLevelChange(LevelChange& change, double now);

// Pauses or resumes at the T reached; a change resumed at 1 ends.
void pauseLevelChange(LevelChange& change, bool paused, double now);

// While paused: T to the next multiple of 1/20 up (direction 1) or down (-1),
// within 0 and 1. Returns whether T changed.
bool stepLevelChange(LevelChange& change, int direction);

// The change ends at once, at T = 1.
void finishLevelChange(LevelChange& change);

// The figure shown: between level lowerLevel(c) and the one above it, raised
// by riseOf(c) (0 the lower level, 1 the upper one).
int lowerLevel(const LevelChange& change);
double riseOf(const LevelChange& change);
