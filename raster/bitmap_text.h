// Which pixels glRasterPos and glutBitmapCharacter with GLUT_BITMAP_9_BY_15
// fill: the raster position, then the glyphs from it.
#pragma once

#include "device.h"
#include "pixel_mask.h"

#include <string>
#include <vector>

// The raster position glRasterPos2d(x, y) sets: window coordinates with y
// from the bottom, or not valid when the point lies outside the view volume
// (then bitmaps draw nothing).
struct RasterPosition {
    bool valid;
    float x;
    float y;
};
RasterPosition rasterPosition(const float projection[16], const float modelview[16],
                              const int viewport[4], double x, double y);

// Appends the pixels that glutBitmapCharacter with GLUT_BITMAP_9_BY_15 sets
// for each byte of `text` in turn, starting at `start` (window coordinates),
// inside a window of the given size: on a finer device, each as its rectangle of
// device pixels (deviceEdge). Returns the raster position after the text.
RasterPosition appendBitmapText(const std::string& text, RasterPosition start,
                                const DeviceSize& size, std::vector<PixelSpan>& spans);
