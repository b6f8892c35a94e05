/*
 * Computes T afresh from the caller's clock and the change's zero time, so late or skipped calls
 * add no drift. Pausing freezes T, and stepping then moves T alone. Resuming shifts the zero time
 * so that the clock gives that same T again.
 */
#include "level_change.h"

#include <algorithm>
#include <cmath>

void startLevelChange(LevelChange& change, int from, int to, double now)
{
    change = LevelChange{true, from, to, 0.0, false, now, levelChangeMilliseconds};
}

bool advanceLevelChange(LevelChange& change, double now)
{
    if (!change.active || change.paused)
        return false;
    const double before = change.t;
    change.t = std::min(1.0, std::max(0.0, (now - change.zeroAt) / change.milliseconds));
    if (change.t >= 1.0)
        change.active = false;
    return change.t != before;
}

void pauseLevelChange(LevelChange& change, bool paused, double now)
{
    if (!change.active || change.paused == paused)
        return;
    change.paused = paused;
    if (paused)
        return;
    // Stepping can bring T to 1 but leaves the change active, so it ends here on resume.
    if (change.t >= 1.0) {
        change.active = false;
        return;
    }
    // Resumed where it was paused.
    change.zeroAt = now - change.t * change.milliseconds;
}

bool stepLevelChange(LevelChange& change, int direction)
{
    if (!change.active || !change.paused)
        return false;
    const double scaled = change.t * levelChangeSteps;
    const double nearest = std::round(scaled);
    // The tolerance keeps rounding error from spending a step on the multiple T already stands at.
    const bool onStep = std::fabs(scaled - nearest) < 1e-9;
    // T = 0.33 scales to 6.6: up gives 7 (0.35), down 6 (0.30).
    double step = direction > 0 ? (onStep ? nearest + 1 : std::ceil(scaled))
                                : (onStep ? nearest - 1 : std::floor(scaled));
    step = std::min<double>(levelChangeSteps, std::max(0.0, step));
    const double t = step / levelChangeSteps;
    if (t == change.t)
        return false;
    change.t = t;
    return true;
}

void finishLevelChange(LevelChange& change)
{
    change.t = 1.0;
    change.active = false;
    change.paused = false;
}

int lowerLevel(const LevelChange& change)
{
    return std::min(change.from, change.to);
}

double riseOf(const LevelChange& change)
{
    // From level 4 to 3, T = 0.25 gives 0.75 above level 3.
    return change.to > change.from ? change.t : 1.0 - change.t;
}
