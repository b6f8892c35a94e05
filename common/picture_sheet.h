// A contact sheet (--sheet FROM-TO): the pictures of several levels in one
// PNG, laid out by sheet_layout.h, each cell exactly that level's exported
// PNG at the cell's size, under a strip naming its level.
#pragma once

#include "motion_picture.h"

#include <string>

// The sheet's PNG: levels `from` to `to`, each `size` window pixels a side
// on a device of scale `scale`. False when the encoder failed.
bool encodeSheet(FigureScene figureScene, int from, int to, int size, double scale, bool colour,
                 std::string& bytes);
