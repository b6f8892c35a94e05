// The state line's words: what moves or stands paused, as the window's line
// over its top right corner says it ("nivo 2 → 3 · 50 % · pauza", "pero
// 40 / 192", "korak 3 / 12"), joined with " · " where more than one runs, and the
// file R has just written ("snimljeno: flakeview-7.gif"). Empty when nothing
// runs and nothing was written. Pure, so that a test can read it.
#pragma once

#include "level_change.h"
#include "tracing.h"

#include <cstddef>
#include <string>

// `step` counts from 1 of `steps` in a lesson played; 0 steps: none.
// `recorded`: the name of the file R wrote, or empty.
std::string stateLineText(const LevelChange& change, const Tracing& pen, std::size_t step,
                          std::size_t steps, const std::string& recorded = std::string());
