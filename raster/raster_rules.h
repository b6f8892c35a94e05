// Which pixels the desktop's renderer, Mesa's llvmpipe, fills for the two
// kinds of drawing that a browser's WebGL cannot do itself: lines wider than
// one pixel and bitmap text. The browser layer fills exactly these pixels
// with triangles instead. Pure arithmetic, no OpenGL: every step repeats the
// renderer's own single-precision operations in the renderer's order, so
// that the same coordinates land on the same side of every pixel centre.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A horizontal run of pixels: `row` counted from the window's top, columns
// x0 up to but not including x1.
struct PixelRun {
    int row;
    int x0;
    int x1;
};

// Everything that decides where a line lands, taken from the OpenGL state
// at the moment it is drawn.
struct LineView {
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

// The matrix glOrtho(left, right, bottom, top, -1, 1) multiplies into an
// identity matrix, column-major, as the driver computes it: in single
// precision from the arguments converted to float. gluOrtho2D is the same.
void orthoMatrix(double left, double right, double bottom, double top, float matrix[16]);
void identityMatrix(float matrix[16]);

// A window of width x height pixels shown on deviceWidth x deviceHeight
// device pixels, as on a screen with more than one pixel to the window's
// (k = deviceWidth / width, the same on both axes): every window coordinate
// is multiplied by k. A device of the window's own size is the window.
struct DeviceSize {
    int width;
    int height;
    int deviceWidth;
    int deviceHeight;
};

// The edge on the device of a window pixel's edge e (a whole window
// coordinate, x from the left or y from the bottom): e times k rounded to
// the nearest whole device pixel, halves upwards. A window pixel becomes the
// block of device pixels between the edges of its own edges; the blocks of
// neighbouring pixels meet without gap or overlap.
int deviceEdge(int e, int window, int device);

// The view for the current matrices, viewport (x, y, width, height with y
// from the bottom, as OpenGL gives it), window size and line width. Without
// a depth buffer the renderer clips lines only at a guard band twice the
// view volume and keeps the pixels to the viewport instead.
//
// On a device k times finer the line is drawn as the renderer would draw
// it in a window of the device's size, with the viewport and the line's
// width multiplied by k: the same picture, k times finer.
LineView lineView(const float projection[16], const float modelview[16], const int viewport[4],
                  const DeviceSize& size, float lineWidth, bool depthBuffer);

// One byte per pixel of the window, rows from the top.
class PixelMask {
public:
    void reset(int width, int height);
    void set(int x, int y) { bits_[static_cast<std::size_t>(y) * width_ + x] = 1; }
    bool at(int x, int y) const { return bits_[static_cast<std::size_t>(y) * width_ + x] != 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Appends the maximal runs of set pixels, row by row from the top.
    void appendRuns(std::vector<PixelRun>& runs) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};

// Marks the pixels of the GL_LINES segment from (x0, y0) to (x1, y1), given
// in the coordinates of the view's matrices, as the renderer fills them:
// transformed and clipped, its ends moved by the diamond-exit rule, widened
// along its minor axis and rasterised with the bottom-left fill convention.
void coverLine(const LineView& view, float x0, float y0, float x1, float y1, PixelMask& mask);

// coverLine for `count` segments of four floats each, x0, y0, x1, y1: the
// same pixels, faster where a segment starts where the last one ended.
void coverLines(const LineView& view, const float* segments, std::size_t count, PixelMask& mask);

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
// inside a window of the given size: on a finer device, each as its block of
// device pixels (deviceEdge). Returns the raster position after the text.
RasterPosition appendBitmapText(const std::string& text, RasterPosition start,
                                const DeviceSize& size, std::vector<PixelRun>& runs);
