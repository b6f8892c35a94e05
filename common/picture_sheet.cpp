/*
 * Draws several levels into one picture, as pixels for PNG or as nested markup for SVG, walking
 * the levels in order and working out each one's column and row from its distance to the first.
 * Both encoders take the grid from sheetLayout and the strip's words from sheetLabel, so the two
 * formats agree on what stands where. The PNG path fills one white buffer cell by cell and hands
 * it to the encoder at the end; the SVG path appends to the output string as it goes. Nothing is
 * kept between calls.
 */
#include "picture_sheet.h"

#include "sheet_layout.h"

#include <algorithm>
#include <vector>

#include <stb_image_write.h>

namespace {

constexpr int leastTextSize = 15;  // textPixelSize's floor

// The encoder's write callback: context is the std::string whose address encodeSheet passes, and
// each call adds to its end.
void appendToBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Where the strip's panel stands in it, in window pixels: at its left, in
// the middle of its height.
int labelTop(const TextPanel& panel)
{
    // A panel 24 pixels high starts at row 3 of the 30; one higher than the strip starts at row 0
    // rather than above it.
    return std::max(0, (sheetLabelHeight - panel.height) / 2);
}

}  // namespace

SheetLabel sheetLabel(const CurveNumbers& numbers, int size)
{
    const std::string parts[] = {"nivo " + std::to_string(numbers.level),
                                 " · duži " + figure(numbers.segments),
                                 " · dužina " + figure(numbers.totalLength)};
    const TextStyle largest = windowTextStyle(size, size);
    // Words count for more than size: the full line is tried at each size down to 15 before its
    // last part is dropped, so a long line at 15 pixels wins over a shorter one at a larger size.
    for (int count = 3; count >= 1; --count) {
        std::string line;
        for (int i = 0; i < count; ++i)
            line += parts[i];
        for (TextStyle style = largest; style.pixelSize >= leastTextSize; --style.pixelSize) {
            // The padding shrinks with the text, in whole pixels: 15 gives 5, 20 gives 7. It must
            // be set before the panel is measured, since the fit depends on it.
            style.padding = (style.pixelSize + 1) / 3;
            const TextPanel& panel = textPanel({line}, style);
            if (panel.width <= size && panel.height <= sheetLabelHeight)
                return {line, style};
        }
    }
    // This last resort is returned without a fit test, so it may be wider than the cell;
    // encodeSheet cuts it there.
    TextStyle least = largest;
    least.pixelSize = leastTextSize;
    least.padding = (leastTextSize + 1) / 3;
    return {parts[0], least};
}

bool encodeSheet(FigureScene figureScene, LevelNumbers numbers, int from, int to, int size,
                 double scale, bool colour, std::string& bytes)
{
    const int side = deviceSideFor(size, scale);
    const SheetLayout layout = sheetLayout(to - from + 1, side, scale);
    // White shows wherever nothing is copied: beside a short label and in the unfilled cells of
    // the last row. The cast comes first so that the product is not computed in int.
    std::vector<unsigned char> sheet(static_cast<std::size_t>(layout.width) * layout.height * 3,
                                     255);
    for (int level = from; level <= to; ++level) {
        const int cell = level - from;
        // Levels 2 to 6 make five cells in three columns: level 6 is cell 4, so column 1 of row 1,
        // at left = side and top = side + labelHeight.
        const int left = cell % layout.columns * side;
        const int top = cell / layout.columns * (side + layout.labelHeight);
        // The strip: placed in window pixels, drawn at the device's, as a
        // caption is; cut at the cell's edges.
        const SheetLabel label = sheetLabel(numbers(level), size);
        const DevicePanel placed = devicePanel(
            label.style, {0, labelTop(textPanel({label.line}, label.style))}, size, side);
        const int y0 = placed.corner.top;
        const TextPanel& panel = textPanel({label.line}, placed.style);
        const int width = std::min(panel.width, side) * 3;
        // The bound on y0 + y keeps a high panel off the picture below, as the smaller of the two
        // widths keeps a long one out of the next cell.
        for (int y = 0; y < panel.height && y0 + y < layout.labelHeight; ++y) {
            // The panel's rows are stored bottom first and the sheet's top first, so they are read
            // backwards.
            const unsigned char* row =
                panel.rgb.data() + static_cast<std::size_t>(panel.height - 1 - y) * panel.width * 3;
            std::copy(row, row + width,
                      sheet.begin() + ((static_cast<std::ptrdiff_t>(top) + y0 + y) * layout.width +
                                       left) * 3);
        }
        // Below it, the level's own picture.
        Scene scene = figureScene(size, {level, 1.0, level}, colour);
        // The copy below reads side rows of side * 3 bytes, so the picture must have the device's
        // size, not the window's.
        scene.deviceSize = side;
        const std::vector<unsigned char> rgb = picturePixels(scene);
        for (int y = 0; y < side; ++y)
            std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(y) * side * 3, side * 3,
                        sheet.begin() + ((static_cast<std::ptrdiff_t>(top) + layout.labelHeight + y) *
                                             layout.width + left) * 3);
    }
    // The callback only appends, so old contents would end up in front of the PNG.
    bytes.clear();
    return stbi_write_png_to_func(appendToBytes, &bytes, layout.width, layout.height, 3,
                                  sheet.data(), layout.width * 3) != 0;
}

bool encodeSheetSvg(FigureScene figureScene, LevelNumbers numbers, int from, int to, int size,
                    bool colour, std::string& bytes)
{
    // At scale 1 a sheet unit is a window pixel, so label sizes and offsets need no conversion.
    const SheetLayout layout = sheetLayout(to - from + 1, size, 1.0);
    const std::string width = std::to_string(layout.width);
    const std::string height = std::to_string(layout.height);
    bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" +
            height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n"
            "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
    for (int level = from; level <= to; ++level) {
        const int cell = level - from;
        const int left = cell % layout.columns * size;
        const int top = cell / layout.columns * (size + layout.labelHeight);
        const SheetLabel label = sheetLabel(numbers(level), size);
        // SVG places text by its baseline, hence the panel's top, the padding and the font's
        // ascent added up.
        const int baseline = top + labelTop(textPanel({label.line}, label.style)) +
                             label.style.padding + dejaVuSans().ascent(label.style.pixelSize);
        bytes += "<text x=\"" + std::to_string(left + label.style.padding) + "\" y=\"" +
                 std::to_string(baseline) +
                 "\" fill=\"#800000\" font-family=\"DejaVu Sans\" font-size=\"" +
                 std::to_string(label.style.pixelSize) + "\" xml:space=\"preserve\">" +
                 label.line + "</text>\n";
        // The level's own SVG as a nested one, where the cell stands.
        std::string cellSvg;
        if (!encodeSvg(figureScene(size, {level, 1.0, level}, colour), cellSvg))
            return false;
        // Everything up to and including this prefix is cut, as an XML declaration may not stand
        // inside a document; the new opening adds x and y, and the cell's remaining attributes and
        // closing tag follow unchanged. The match is literal, so encodeSvg must keep this spelling
        // and the space after it.
        const std::string root = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
        const std::size_t at = cellSvg.find(root);
        if (at == std::string::npos)
            return false;
        bytes += "<svg x=\"" + std::to_string(left) + "\" y=\"" +
                 std::to_string(top + layout.labelHeight) + "\" " +
                 cellSvg.substr(at + root.size());
    }
    bytes += "</svg>\n";
    return true;
}
