// The pixels a drawing fills, one byte a pixel, and the horizontal spans
// they make.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A horizontal span of pixels: `row` counted from the window's top, columns
// x0 up to but not including x1.
struct PixelSpan {
    int row;
    int x0;
    int x1;
};

// One byte per pixel of the window, rows from the top.
class PixelMask {
public:
    void reset(int width, int height);
    void set(int x, int y) { bits_[static_cast<std::size_t>(y) * width_ + x] = 1; }
    bool at(int x, int y) const { return bits_[static_cast<std::size_t>(y) * width_ + x] != 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Appends the maximal spans of set pixels, row by row from the top.
    void appendSpans(std::vector<PixelSpan>& spans) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};
