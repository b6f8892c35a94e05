// The pen that draws the curve again from its first segment, in the order
// the program emits it: the whole curve in about 8 s at any level, twice as
// fast or slow a step, from one segment a second at the level shown up to
// the whole curve at once; paused, it moves one segment at a time. The pace
// is kept from one pen to the next, brought within what the next curve
// allows. Pure arithmetic on the time given.
#pragma once

#include <cstddef>

struct Tracing {
    bool active = false;
    std::size_t total = 0;   // segments of the curve
    double drawn = 0.0;      // segments drawn, with the part of the next one
    int pace = 0;            // the whole curve takes 8 s x 2^pace
    bool paused = false;
    double lastTime = 0.0;
};

constexpr double tracingSecondsForCurve = 8.0;

// Starts drawing a curve of `total` segments, at the pen's last pace
// within what that curve allows.
void startTracing(Tracing& pen, std::size_t total, double now);

// The time the whole curve takes at the pen's pace, in seconds; 0 when it
// is drawn at once.
double tracingSeconds(const Tracing& pen);

// Draws on by the time passed since the last call; at the end the pen stops.
// Returns whether the segments drawn changed.
bool advanceTracing(Tracing& pen, double now);

void pauseTracing(Tracing& pen, bool paused, double now);

// Twice as fast (direction 1) or slow (-1), within one segment a second of
// a curve of `total` segments (the level shown, whether or not the pen
// draws) and the whole curve at once. Returns whether the pace changed.
bool changeTracingPace(Tracing& pen, int direction, std::size_t total);

// While paused: one segment more (1) or less (-1). Returns whether it moved.
bool stepTracing(Tracing& pen, int direction);

// The segments to draw.
std::size_t tracedSegments(const Tracing& pen);
