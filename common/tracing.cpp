#include "tracing.h"

#include <algorithm>
#include <cmath>

namespace {

// The fastest pace draws the whole curve in under a frame: at once.
constexpr double secondsAtOnce = 1.0 / 64;

// The paces a curve of `total` segments allows: from one step past the
// last pace that takes a frame or more (at once) to the slowest that still
// draws a segment a second, or the usual 8 s where even that is slower.
int fastestPace()
{
    return static_cast<int>(std::floor(std::log2(secondsAtOnce / tracingSecondsForCurve))) - 1;
}

int slowestPace(std::size_t total)
{
    const int slowest = static_cast<int>(std::floor(
        std::log2(std::max<double>(static_cast<double>(total), 1.0) / tracingSecondsForCurve)));
    return std::max(slowest, 0);
}

int boundedPace(int pace, std::size_t total)
{
    return std::min(std::max(pace, fastestPace()), slowestPace(total));
}

// A paused pen stays active at the end, so it can still be stepped back; resuming it there ends
// it.
void endIfDone(Tracing& pen)
{
    if (pen.drawn >= static_cast<double>(pen.total)) {
        pen.drawn = static_cast<double>(pen.total);
        if (!pen.paused)
            pen.active = false;
    }
}

}  // namespace

void startTracing(Tracing& pen, std::size_t total, double now)
{
    const int pace = boundedPace(pen.pace, total);
    pen = Tracing{true, total, 0.0, pace, false, now};
    endIfDone(pen);
}

double tracingSeconds(const Tracing& pen)
{
    // Pace -9 gives 8 / 512 = 1/64 s and is still timed; -10 falls below and yields 0.
    const double seconds = tracingSecondsForCurve * std::ldexp(1.0, pen.pace);
    return seconds < secondsAtOnce ? 0.0 : seconds;
}

bool advanceTracing(Tracing& pen, double now)
{
    if (!pen.active || pen.paused)
        return false;
    const std::size_t before = tracedSegments(pen);
    const double seconds = tracingSeconds(pen);
    // Zero seconds must not reach the division. Otherwise 16 ms at pace 0 adds 1.6 of 800
    // segments.
    if (seconds == 0.0)
        pen.drawn = static_cast<double>(pen.total);
    else
        pen.drawn += (now - pen.lastTime) / 1000.0 / seconds * static_cast<double>(pen.total);
    pen.lastTime = now;
    endIfDone(pen);
    return tracedSegments(pen) != before || !pen.active;
}

void pauseTracing(Tracing& pen, bool paused, double now)
{
    if (!pen.active || pen.paused == paused)
        return;
    pen.paused = paused;
    // Restarts the clock, so the time spent paused is not drawn on resuming.
    pen.lastTime = now;
    endIfDone(pen);
}

bool changeTracingPace(Tracing& pen, int direction, std::size_t total)
{
    const int pace = boundedPace(pen.pace - direction, total);
    if (pace == pen.pace)
        return false;
    pen.pace = pace;
    return true;
}

bool stepTracing(Tracing& pen, int direction)
{
    if (!pen.active || !pen.paused)
        return false;
    // The fraction is dropped first: 3.6 steps to 4 or 2.
    const double next = std::min(static_cast<double>(pen.total),
                                 std::max(0.0, std::floor(pen.drawn) + (direction > 0 ? 1 : -1)));
    if (next == pen.drawn)
        return false;
    pen.drawn = next;
    return true;
}

std::size_t tracedSegments(const Tracing& pen)
{
    return static_cast<std::size_t>(std::floor(pen.drawn));
}
