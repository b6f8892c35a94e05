// The frames of watching the figure change, timed against the plain still
// frame of the same level: a frame of a followed level change, a pen frame
// and a coloured still frame.
#pragma once

#include <functional>
#include <vector>

// Draws `level` once in colour and once as a followed change from the level
// below: afterwards the process's peak memory includes both.
void drawWatchedFrames(int level, const std::function<void()>& display);

// Prints one row at `level`: the plain still frame, a frame of the change
// from the level below (T moved by a little before each), a pen frame (one
// segment more before each, half the curve drawn) and a coloured still
// frame, each the best of the frames asked for, in ms, with its ratio to
// the plain one measured just before it. `display` draws a frame as the
// window does and waits for it.
void printWatchingRow(int level, const std::function<void()>& display);

// The rows of `levels` under their header.
void printWatchingTable(const std::vector<int>& levels, const std::function<void()>& display);
