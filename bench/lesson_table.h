// The frames of a class's texts and lessons, timed round by round with the
// floor and the plain frame of the same level: a frame with the numbers and
// a lesson step's caption shown, and PageDown from a lesson step at the
// level below to one at this level, beside the Right key's frame.
#pragma once

#include <functional>
#include <vector>

// Prints the table at `level` of the program in use. `floorVertices` are
// the curve's segments for the floor (x, y floats of GL_LINES); `display`
// draws a frame as the window does and waits for it. The lesson it plays is
// left in place: run it last.
void printLessonTable(int level, const std::vector<float>& floorVertices,
                      const std::function<void()>& display);
