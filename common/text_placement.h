// Where a block of text can stand in a window without covering the figure:
// the first of a few places, in the order given, that lies inside the window
// and meets none of the boxes already taken. Pure arithmetic in window
// pixels counted from the top left, so a test can call it without a window.
#pragma once

#include <vector>

// A rectangle of window pixels: columns left to right, rows top to bottom,
// the right and bottom edges outside it.
struct PixelBox {
    double left, top, right, bottom;
};

bool boxesMeet(const PixelBox& a, const PixelBox& b);

// A top left corner for a block.
struct PixelPlace {
    double left, top;
};

// The first of `places` at which a block of `width` x `height` pixels lies
// within `window` and meets none of `taken`; false when there is none.
bool placeClear(double width, double height, const PixelBox& window,
                const std::vector<PixelBox>& taken, const std::vector<PixelPlace>& places,
                PixelPlace& chosen);

// The places the window's own texts try, for a block at home at `home`:
// there, then under `figure` at the home's column, then right and left of
// it at the home's row, for a block `width` pixels wide. `gap` pixels stand
// between the block and the figure.
std::vector<PixelPlace> placesAround(const PixelPlace& home, const PixelBox& figure,
                                     double width, double gap);
