// What a program tells the shell about itself before its window opens: its
// level and the keys' bounds on it, how to walk its curve, and how its window
// frames the figure. The shell's handlers serve the program given last.
#pragma once

#include "../common/view.h"

#include <cstddef>

struct ViewerProgram {
    int* level;
    int lowestLevel;
    int highestLevel;
    // The curve at the current level: how many segments it has, and the walk
    // that writes them into a store with room for `room` segments (x0, y0,
    // x1, y1 each), handing every segment to the curve's boxes; returns how
    // many it wrote.
    std::size_t (*curveSegments)();
    std::size_t (*walkCurve)(float* store, std::size_t room);
    // The window as the view sees it, and the mapping that shows the view.
    Framing (*framing)();
    void (*applyView)();
};

void useProgram(const ViewerProgram& program);
const ViewerProgram& currentProgram();
