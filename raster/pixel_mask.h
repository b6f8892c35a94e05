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

// One byte per pixel of the window, rows from the top: 0 where nothing was
// drawn, else the paint of what was drawn there last (1 unless a drawing
// chose another, such as the colour of a part of the curve).
class PixelMask {
public:
    void reset(int width, int height);
    void usePaint(std::uint8_t paint) { paint_ = paint; }
    void set(int x, int y) { bits_[static_cast<std::size_t>(y) * width_ + x] = paint_; }
    bool at(int x, int y) const { return bits_[static_cast<std::size_t>(y) * width_ + x] != 0; }
    std::uint8_t paintAt(int x, int y) const
    {
        return bits_[static_cast<std::size_t>(y) * width_ + x];
    }
    int width() const { return width_; }
    int height() const { return height_; }
    // Appends the maximal spans of set pixels, row by row from the top.
    void appendSpans(std::vector<PixelSpan>& spans) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::uint8_t paint_ = 1;
    std::vector<std::uint8_t> bits_;
};
