// What the shell draws over a program's frame, each only once its key has
// asked for it: the pen's mark, the curve's numbers, the keys' help. A
// program's frame calls drawOverlays last, before it flushes.
#pragma once

#include "../common/text_placement.h"
#include "../common/view.h"
#include "../common/window_text.h"
#include "program.h"

#include <string>
#include <vector>

void drawOverlays();

// A block of the windows' texts: its lines in `style`, its panel's top left
// corner at window pixel (left, top).
struct PlacedText {
    std::vector<std::string> lines;
    TextStyle style;
    int left;
    int top;
};

// Where `program`'s numbers at `level` stand in a window framed by
// `framing`, beside the other texts' blocks `texts` (window pixels): where
// they cover none of the figure, at the program's own place when that is
// clear of it, else under it or beside it, in the window's text size or
// smaller down to the least one where that finds room. With no such room,
// the one line that says so; false when that finds none either. With
// `copyZoomShown` (a zoom into a copy) the copies' line comes last. The
// window's frames and a lesson step's picture place them alike.
bool placeNumbers(const ViewerProgram& program, const Framing& framing, int level,
                  bool copyZoomShown, const std::vector<PixelBox>& texts, PlacedText& placed);
