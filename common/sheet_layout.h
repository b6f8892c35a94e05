// Where a contact sheet (--sheet FROM-TO) puts its levels: a grid of equal
// cells, as square as it goes, filled row by row; each cell a strip with the
// level's name and numbers over the picture of that level. Pure arithmetic.
#pragma once

#include <cmath>

// The label strip's height in window pixels: room for one line of the
// windows' typeface at its least size, 15 pixels, on its panel.
constexpr int sheetLabelHeight = 30;

struct SheetLayout {
    int columns;
    int rows;
    int cellSide;     // the picture's side, on the device
    int labelHeight;  // the strip's, on the device
    int width;
    int height;
};

// `count` levels, each picture `deviceSide` device pixels a side, the strip
// `sheetLabelHeight` window pixels at `scale`.
inline SheetLayout sheetLayout(int count, int deviceSide, double scale)
{
    int columns = 1;
    while (columns * columns < count)
        ++columns;
    const int rows = (count + columns - 1) / columns;
    const int label = static_cast<int>(std::floor(sheetLabelHeight * scale + 0.5));
    return {columns, rows, deviceSide, label, columns * deviceSide, rows * (deviceSide + label)};
}
