/*
 * Builds the line from the parts that apply, in the order lesson step, level change, pen, recorded
 * file, with append putting the separator only between parts.
 */
#include "state_line.h"

#include <cmath>

namespace {

void append(std::string& line, const std::string& part)
{
    if (!line.empty())
        line += " · ";
    line += part;
}

}  // namespace

std::string stateLineText(const LevelChange& change, const Tracing& pen, std::size_t step,
                          std::size_t steps, const std::string& recorded)
{
    std::string line;
    if (steps > 0)
        append(line, "korak " + std::to_string(step) + " / " + std::to_string(steps));
    if (change.active) {
        // Rounded to nearest, so a change at t = 0.996 already reads 100 % while still active.
        const long percent = std::lround(change.t * 100.0);
        append(line, "nivo " + std::to_string(change.from) + " → " + std::to_string(change.to) +
                         " · " + std::to_string(percent) + " %");
        if (change.paused)
            append(line, "pauza");
    }
    if (pen.active) {
        // Whole segments only: 40.7 drawn of 192 reads 40 / 192.
        append(line, "pero " + std::to_string(tracedSegments(pen)) + " / " +
                         std::to_string(pen.total));
        if (pen.paused)
            append(line, "pauza");
    }
    if (!recorded.empty())
        append(line, "snimljeno: " + recorded);
    return line;
}
