// The raster position and glBitmap of src/mesa/main, with freeglut's
// glyphs.
#include "bitmap_text.h"

#include "font_9x15.h"

#include <algorithm>
#include <cmath>

// Multiplies the point through both matrices, stored column by column, and tests it before
// dividing by w. A point with negative w fails the test, so it cannot be mirrored into view by the
// division. Points exactly on a face of the view volume pass.
RasterPosition rasterPosition(const float projection[16], const float modelview[16],
                              const int viewport[4], double x, double y)
{
    const float object[4] = {static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f};
    float eye[4];
    float clip[4];
    for (int i = 0; i < 4; ++i)
        eye[i] = modelview[i] * object[0] + modelview[4 + i] * object[1] +
                 modelview[8 + i] * object[2] + modelview[12 + i] * object[3];
    for (int i = 0; i < 4; ++i)
        clip[i] = projection[i] * eye[0] + projection[4 + i] * eye[1] +
                  projection[8 + i] * eye[2] + projection[12 + i] * eye[3];

    if (clip[2] < -clip[3] || clip[2] > clip[3] || clip[0] > clip[3] || clip[0] < -clip[3] ||
        clip[1] > clip[3] || clip[1] < -clip[3])
        return {false, 0.0f, 0.0f};

    // With w zero, the test above lets through just x, y and z of zero; dividing by 1 then gives
    // the viewport's centre.
    const float d = (clip[3] == 0.0F) ? 1.0F : 1.0F / clip[3];
    const float halfWidth = 0.5f * static_cast<float>(viewport[2]);
    const float halfHeight = 0.5f * static_cast<float>(viewport[3]);
    return {true, clip[0] * d * halfWidth + (halfWidth + static_cast<float>(viewport[0])),
            clip[1] * d * halfHeight + (halfHeight + static_cast<float>(viewport[1]))};
}

namespace {

// Appends the window's span of pixels `row` (from the top), x0 to x1, as the
// device's spans.
void appendDeviceSpan(const DeviceSize& size, int row, int x0, int x1, std::vector<PixelSpan>& spans)
{
    if (size.deviceWidth == size.width && size.deviceHeight == size.height) {
        spans.push_back({row, x0, x1});
        return;
    }
    // Rows are counted from the top; window coordinates from the bottom.
    const int bottom = size.height - 1 - row;
    // The edges are rounded in bottom-up coordinates, then flipped back. With 100 rows on 150
    // device rows, row 0 has edges 100 and 99, which become 150 and 149, so it fills device row 0;
    // row 1 fills device rows 1 and 2.
    const int top = size.deviceHeight - deviceEdge(bottom + 1, size.height, size.deviceHeight);
    const int end = size.deviceHeight - deviceEdge(bottom, size.height, size.deviceHeight);
    const int left = deviceEdge(x0, size.width, size.deviceWidth);
    const int right = deviceEdge(x1, size.width, size.deviceWidth);
    for (int r = top; r < end; ++r)
        spans.push_back({r, left, right});
}

}  // namespace

RasterPosition appendBitmapText(const std::string& text, RasterPosition start,
                                const DeviceSize& size, std::vector<PixelSpan>& spans)
{
    const int windowWidth = size.width;
    const int windowHeight = size.height;
    if (!start.valid)
        return start;
    // Keeps a position that float rounding left just under a whole number, such as 99.99995, from
    // landing a pixel too low.
    const float epsilon = 0.0001F;
    RasterPosition position = start;
    for (const char byte : text) {
        // A plain char may be negative above 127 and would index before the table.
        const auto code = static_cast<unsigned char>(byte);
        if (code == 0)
            continue;  // glutBitmapCharacter draws codes 1 to 255 only
        const int left = static_cast<int>(std::floor(position.x + epsilon - font9x15XOrigin));
        // At y = 100 this is 96, so bitmap row 4 lies on the raster position.
        const int base = static_cast<int>(std::floor(position.y + epsilon - font9x15YOrigin));
        for (int r = 0; r < font9x15Rows; ++r) {
            const int row = windowHeight - 1 - (base + r);
            if (row < 0 || row >= windowHeight)
                continue;
            const unsigned bits = (font9x15[code][2 * r] << 8) | font9x15[code][2 * r + 1];
            int column = 0;
            while (column < font9x15Width) {
                if (!(bits & (0x8000u >> column))) {
                    ++column;
                    continue;
                }
                // Set bits are gathered into one run: 0x6000 gives column 1 and end 3, a span that
                // stops before left + 3.
                int end = column;
                while (end < font9x15Width && (bits & (0x8000u >> end)))
                    ++end;
                const int x0 = std::max(left + column, 0);
                const int x1 = std::min(left + end, windowWidth);
                if (x0 < x1)
                    appendDeviceSpan(size, row, x0, x1, spans);
                column = end;
            }
        }
        // Glyphs clipped away still advance, so text that starts left of the window enters it at
        // the right place.
        position.x += static_cast<float>(font9x15Width);
    }
    return position;
}
