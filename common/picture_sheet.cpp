#include "picture_sheet.h"

#include "sheet_layout.h"

#include "../raster/raster_rules.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <stb_image_write.h>

namespace {

// The label colour of the pictures (0.5, 0, 0).
constexpr unsigned char labelColour[3] = {0x80, 0x00, 0x00};

void appendToBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

bool encodeSheet(FigureScene figureScene, int from, int to, int size, double scale, bool colour,
                 std::string& bytes)
{
    const int side = deviceSideFor(size, scale);
    const SheetLayout layout = sheetLayout(to - from + 1, side, scale);
    std::vector<unsigned char> sheet(static_cast<std::size_t>(layout.width) * layout.height * 3,
                                     255);
    for (int level = from; level <= to; ++level) {
        const int cell = level - from;
        const int left = cell % layout.columns * side;
        const int top = cell / layout.columns * (side + layout.labelHeight);
        // The strip: "nivo N" in the bitmap font, as a window of the
        // strip's size on the same device.
        const DeviceSize strip{size, sheetLabelHeight, side, layout.labelHeight};
        std::vector<PixelSpan> spans;
        appendBitmapText("nivo " + std::to_string(level), {true, 4.0f, 5.0f}, strip, spans);
        for (const PixelSpan& span : spans) {
            unsigned char* p =
                &sheet[((static_cast<std::size_t>(top) + span.row) * layout.width + left + span.x0) * 3];
            for (int x = span.x0; x < span.x1; ++x, p += 3)
                std::memcpy(p, labelColour, 3);
        }
        // Below it, the level's own picture.
        Scene scene = figureScene(size, {level, 1.0, level}, colour);
        scene.deviceSize = side;
        const std::vector<unsigned char> rgb = picturePixels(scene);
        for (int y = 0; y < side; ++y)
            std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(y) * side * 3, side * 3,
                        sheet.begin() + ((static_cast<std::ptrdiff_t>(top) + layout.labelHeight + y) *
                                             layout.width + left) * 3);
    }
    bytes.clear();
    return stbi_write_png_to_func(appendToBytes, &bytes, layout.width, layout.height, 3,
                                  sheet.data(), layout.width * 3) != 0;
}
