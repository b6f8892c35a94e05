// A contact sheet (--sheet FROM-TO): the pictures of several levels in one
// PNG or SVG, laid out by sheet_layout.h, each cell exactly that level's
// exported picture at the cell's size, under a strip with its level and
// numbers in the windows' typeface.
#pragma once

#include "curve_numbers.h"
#include "motion_picture.h"
#include "window_text.h"

#include <string>
#include <vector>

using LevelNumbers = CurveNumbers (*)(int level);

// A strip's line and its style: "nivo N · duži S · dužina L", or fewer of
// those where the cell is narrow, in the window's text size or smaller down
// to 15 pixels, as the largest that fits `size` window pixels wide and the
// strip high; the level alone at 15 pixels where nothing fits.
struct SheetLabel {
    std::string line;
    TextStyle style;
};
SheetLabel sheetLabel(const CurveNumbers& numbers, int size);

// The sheet's PNG: levels `from` to `to`, each `size` window pixels a side
// on a device of scale `scale`. False when the encoder failed.
bool encodeSheet(FigureScene figureScene, LevelNumbers numbers, int from, int to, int size,
                 double scale, bool colour, std::string& bytes);

// The same as an SVG in window pixels: each cell the level's own SVG, nested
// where the cell stands, each strip's line as text in DejaVu Sans.
bool encodeSheetSvg(FigureScene figureScene, LevelNumbers numbers, int from, int to, int size,
                    bool colour, std::string& bytes);
