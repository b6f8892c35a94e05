/*
 * Sizes and clears the mask, and turns each row's bytes into half-open spans by two alternating
 * searches.
 */
#include "pixel_mask.h"

#include <algorithm>

// A negative size counts as zero; the paint chosen earlier stays in force.
void PixelMask::reset(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    bits_.assign(static_cast<std::size_t>(width_) * height_, 0);
}

void PixelMask::appendSpans(std::vector<PixelSpan>& spans) const
{
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* line = bits_.data() + static_cast<std::size_t>(row) * width_;
        int x = 0;
        while (x < width_) {
            const std::uint8_t* set =
                std::find_if(line + x, line + width_, [](std::uint8_t b) { return b != 0; });
            if (set == line + width_)
                break;
            const int start = static_cast<int>(set - line);
            // Only a zero ends a span, so neighbouring paints merge: bytes 0 1 2 0 give start 1,
            // end 3.
            const int end = static_cast<int>(std::find(set, line + width_, 0) - line);
            spans.push_back({row, start, end});
            x = end;
        }
    }
}
