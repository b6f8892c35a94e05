// Which pixels the renderer fills for GL_LINES segments of any width: the
// state a line is drawn in, then its pixels, one segment or many at a time.
#pragma once

#include "device.h"
#include "pixel_mask.h"

#include <cstddef>

// Everything that decides where a line lands, taken from the OpenGL state
// at the moment it is drawn.
struct LineState {
    float mvp[16];        // projection times model-view, column-major
    float scale[2];       // viewport transform into window coordinates
    float translate[2];   // whose y runs down from the window's top
    int width;            // the window
    int height;
    int region[4];        // pixels that may be written: x0, y0, x1, y1 inclusive
    float lineWidth;
    float clipFactor;     // 1: clipped at the view volume; 0.5: at its guard band
    bool flat;            // a two-dimensional mapping: z adds nothing, w is 1
};

// The state for the current matrices, viewport (x, y, width, height with y
// from the bottom, as OpenGL gives it), window size and line width. Without
// a depth buffer the renderer clips lines only at a guard band twice the
// view volume and keeps the pixels to the viewport instead.
//
// On a device k times finer the line is drawn as the renderer would draw
// it in a window of the device's size, with the viewport and the line's
// width multiplied by k: the same picture, k times finer.
LineState lineState(const float projection[16], const float modelview[16], const int viewport[4],
                  const DeviceSize& size, float lineWidth, bool depthBuffer);

// Marks the pixels of the GL_LINES segment from (x0, y0) to (x1, y1), given
// in the coordinates of the state's matrices, as the renderer fills them:
// transformed and clipped, its ends moved by the diamond-exit rule, widened
// along its minor axis and rasterised with the bottom-left fill convention.
void coverLine(const LineState& state, float x0, float y0, float x1, float y1, PixelMask& mask);

// coverLine for `count` segments of four floats each, x0, y0, x1, y1: the
// same pixels, faster where a segment starts where the last one ended.
void coverLines(const LineState& state, const float* segments, std::size_t count, PixelMask& mask);
