#include "picture.h"

#include "window_text.h"

#include "../raster/raster_rules.h"
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <utility>

#include <stb_image_write.h>

namespace {

// The 8-bit values the window holds for the curve colour (0.111, 0.5, 0.5)
// and the label colour (0.5, 0, 0).
constexpr unsigned char curveColour[3] = {0x1c, 0x80, 0x80};
constexpr unsigned char labelColour[3] = {0x80, 0x00, 0x00};
constexpr float lineWidth = 2.0f;
// Long chains of segments go out in pieces of this many vertices. libxml2 (the reader of
// many SVG tools) fails on a file of long attributes: at level 10, pieces
// of 10,000 vertices (200 kB each) broke its parser ("Huge input lookup"),
// pieces of 1,000 never did.
constexpr std::size_t verticesPerPath = 1000;

// Here size is the image's side in pixels, and a span covers x0 up to but not including x1.
// Nothing is clipped, so spans must already lie within the image.
void fillSpans(const std::vector<PixelSpan>& spans, const unsigned char colour[3], int size,
              std::vector<unsigned char>& rgb)
{
    for (const PixelSpan& span : spans) {
        // The cast makes the whole product std::size_t, so a large image cannot overflow int. With
        // size 100, row 2 and x0 5, the byte offset is (200 + 5) * 3 = 615.
        unsigned char* p = &rgb[(static_cast<std::size_t>(span.row) * size + span.x0) * 3];
        for (int x = span.x0; x < span.x1; ++x, p += 3)
            std::memcpy(p, colour, 3);
    }
}

// Column-major product a * b, in double: for the SVG's exact coordinates.
void multiplyInDouble(const float a[16], const float b[16], double product[16])
{
    // Element (row, column) lies at column * 4 + row, which puts the translation at 12 and 13,
    // where writePaths reads it.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += static_cast<double>(a[k * 4 + row]) * b[column * 4 + k];
            product[column * 4 + row] = sum;
        }
}

// The SVG's text, put together in memory.
class SvgOut {
public:
    // Keeps a reference to the caller's string and empties it, so the string must outlive this
    // object.
    explicit SvgOut(std::string& text) : text_(text) { text_.clear(); }

    void put(const char* s) { text_ += s; }
    void put(const std::string& s) { text_ += s; }
    void put(char c) { text_ += c; }

    // A number with at most five decimals and no trailing zeros: a
    // level-10 snowflake's vertices lie about 0.01 pixel apart.
    void number(double value)
    {
        // Works in whole hundred-thousandths: 12.3405 becomes 1234050, then "12" and the fraction
        // 34050. Rounding before the sign test means a tiny negative value comes out as "0", not
        // "-0".
        long long scaled = std::llround(value * 100000.0);
        if (scaled < 0) {
            text_ += '-';
            scaled = -scaled;
        }
        text_ += std::to_string(scaled / 100000);
        long long fraction = scaled % 100000;
        if (fraction == 0)
            return;
        char digits[6];
        // Filled from the right, so leading zeros stay: a fraction of 50 gives "00050" and ends as
        // ".0005".
        for (int i = 4; i >= 0; --i, fraction /= 10)
            digits[i] = static_cast<char>('0' + fraction % 10);
        // The loop needs no lower bound, because a zero fraction has already returned and some
        // digit is not '0'.
        int length = 5;
        while (digits[length - 1] == '0')
            --length;
        text_ += '.';
        text_.append(digits, static_cast<std::size_t>(length));
    }

    void number(int value) { text_ += std::to_string(value); }

private:
    std::string& text_;
};

// Escapes what text between tags needs. Quotes pass unchanged, so the result does not suit an
// attribute value.
std::string escapedText(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

void writePaths(const Scene& scene, SvgOut& svg)
{
    const std::vector<float>& s = scene.segments;
    const std::size_t count = s.size() / 4;
    const std::size_t drawn = std::min(count, scene.drawnSegments);
    std::size_t inPath = 0;
    // Where the window puts a vertex, in pixels from its top left corner.
    double mvp[16];
    multiplyInDouble(scene.projection, scene.modelview, mvp);
    const double half = scene.size / 2.0;
    auto vertex = [&](double x, double y) {
        svg.number((mvp[0] * x + mvp[4] * y + mvp[12] + 1.0) * half);
        svg.put(',');
        svg.number((1.0 - (mvp[1] * x + mvp[5] * y + mvp[13])) * half);
    };
    // The colour of segment i: the curve's, or its step along the palette.
    auto colourOf = [&](std::size_t i) {
        // The last run drawn over it, if any, decides.
        for (auto run = scene.overdraw.rbegin(); run != scene.overdraw.rend(); ++run)
            if (i >= run->first && i < run->first + run->count) {
                char text[8];
                std::snprintf(text, sizeof text, "#%02x%02x%02x", run->colour.r, run->colour.g,
                              run->colour.b);
                return std::string(text);
            }
        if (!scene.byPosition)
            return std::string("#1c8080");
        const PaletteColour c = paletteColour(paletteStepOf(i, count));
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
        return std::string(text);
    };
    std::string pathColour;
    auto open = [&](float x, float y, const std::string& colour) {
        svg.put("<path fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\" "
                "stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"M");
        vertex(x, y);
        svg.put('L');
        inPath = 1;
        pathColour = colour;
    };
    auto close = [&] {
        if (inPath)
            svg.put("\"/>\n");
        inPath = 0;
    };
    for (std::size_t i = 0; i < drawn; ++i) {
        const float* g = &s[i * 4];
        const std::string colour = colourOf(i);
        const bool continues = inPath && g[0] == s[i * 4 - 2] && g[1] == s[i * 4 - 1];
        // A new path where the chain breaks, or its colour changes, or a new
        // piece of a long chain, starting where the last one ends.
        if (!continues || inPath == verticesPerPath || colour != pathColour) {
            close();
            open(g[0], g[1], colour);
        }
        if (inPath > 1)
            svg.put(' ');
        vertex(g[2], g[3]);
        ++inPath;
    }
    close();
}

void writeLabels(const Scene& scene, SvgOut& svg)
{
    const int viewport[4] = {0, 0, scene.size, scene.size};
    for (const SceneLabel& label : scene.labels) {
        const RasterPosition at = rasterPosition(scene.labelProjection, scene.modelview,
                                                 viewport, label.x, label.y);
        if (!at.valid)
            continue;  // bitmaps draw nothing from an invalid position
        svg.put("<text x=\"");
        svg.number(static_cast<double>(at.x));
        svg.put("\" y=\"");
        svg.number(scene.size - static_cast<double>(at.y));
        svg.put("\" fill=\"#800000\" font-family=\"monospace\" font-size=\"15\" "
                "xml:space=\"preserve\">");
        svg.put(escapedText(label.text));
        svg.put("</text>\n");
    }
}

// The callback stb_image_write hands its output to; context is the string encodePng passed. It
// appends, so output in several pieces stays whole.
void appendToBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Success here may only mean that the bytes reach the stream's buffer; a full disk can show up as
// late as the flush or close.
bool writeBytes(const std::string& bytes, std::FILE* out)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
           std::ferror(out) == 0;
}

// Where the followed point's line stands in the window, as the window's
// overlays put it: a margin from the left and the foot, above the caption.
PanelCorner pointLineCorner(const Scene& scene, const TextStyle& style)
{
    const TextPanel& panel = textPanel({scene.pointLine}, style);
    const int margin = style.pixelSize / 2;
    const int top = std::max(0, scene.size - margin - panel.height -
                                    (scene.caption.empty() ? 0 : panel.height + margin));
    return {margin, top};
}

// The followed point's cross: two segments, 4 window pixels each way.
std::vector<float> pointCross(const Scene& scene)
{
    double mvp[16];
    multiplyInDouble(scene.projection, scene.modelview, mvp);
    const double half = 4.0 * 2.0 / (mvp[0] * scene.size);
    const double x = scene.pointX;
    const double y = scene.pointY;
    return {static_cast<float>(x - half), static_cast<float>(y), static_cast<float>(x + half),
            static_cast<float>(y),        static_cast<float>(x), static_cast<float>(y - half),
            static_cast<float>(x),        static_cast<float>(y + half)};
}

// `lines` on their panel in `style`, scaled from a window of `size` pixels
// to `side` device pixels, its top left corner at window pixel (left, top),
// cut at the picture's edges.
void drawPanel(const std::vector<std::string>& lines, const TextStyle& style, int left, int top,
               int size, int side, std::vector<unsigned char>& rgb)
{
    const DevicePanel placed = devicePanel(style, {left, top}, size, side);
    const TextPanel& panel = textPanel(lines, placed.style);
    const int x0 = placed.corner.left;
    const int y0 = placed.corner.top;
    for (int y = 0; y < panel.height && y0 + y < side; ++y) {
        const unsigned char* from =
            panel.rgb.data() + static_cast<std::size_t>(panel.height - 1 - y) * panel.width * 3;
        const int width = std::min(panel.width, side - x0);
        if (width > 0)
            std::copy(from, from + width * 3,
                      rgb.begin() + (static_cast<std::ptrdiff_t>(y0 + y) * side + x0) * 3);
    }
}

}  // namespace

std::vector<unsigned char> picturePixels(const Scene& scene)
{
    const int side = scene.deviceSide();
    const DeviceSize size{scene.size, scene.size, side, side};
    std::vector<unsigned char> rgb(static_cast<std::size_t>(side) * side * 3, 255);
    const int viewport[4] = {0, 0, scene.size, scene.size};
    std::vector<PixelSpan> spans;
    {
        const LineState state = lineState(scene.projection, scene.modelview, viewport, size,
                                       lineWidth, scene.depthBuffer);
        PixelMask mask;
        mask.reset(side, side);
        const std::size_t count = scene.segments.size() / 4;
        const std::size_t drawn = std::min(count, scene.drawnSegments);
        if (!scene.byPosition) {
            coverLines(state, scene.segments.data(), drawn, mask);
            mask.appendSpans(spans);
            fillSpans(spans, curveColour, side, rgb);
        } else {
            // Step by step along the palette, each in its paint.
            for (int step = 0; step < paletteSteps; ++step) {
                const std::size_t last = std::min(bandStart(step + 1, count), drawn);
                const std::size_t first = std::min(bandStart(step, count), last);
                mask.usePaint(static_cast<std::uint8_t>(step + 1));
                coverLines(state, scene.segments.data() + 4 * first, last - first, mask);
            }
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const int paint = mask.paintAt(x, y);
                    if (paint == 0)
                        continue;
                    const PaletteColour c = paletteColour(paint - 1);
                    unsigned char* p = &rgb[(static_cast<std::size_t>(y) * side + x) * 3];
                    p[0] = c.r;
                    p[1] = c.g;
                    p[2] = c.b;
                }
            }
        }
    }
    // The runs drawn again in their colours: the same segments light the
    // same pixels.
    if (!scene.overdraw.empty()) {
        const LineState state = lineState(scene.projection, scene.modelview, viewport, size,
                                       lineWidth, scene.depthBuffer);
        PixelMask mask;
        const std::size_t count = scene.segments.size() / 4;
        for (const Scene::ColouredRun& run : scene.overdraw) {
            const std::size_t first = std::min(run.first, count);
            const std::size_t last = std::min(run.first + run.count, count);
            mask.reset(side, side);
            coverLines(state, scene.segments.data() + 4 * first, last - first, mask);
            spans.clear();
            mask.appendSpans(spans);
            const unsigned char colour[3] = {run.colour.r, run.colour.g, run.colour.b};
            fillSpans(spans, colour, side, rgb);
        }
    }
    // Each label starts at its own raster position, after the curve.
    for (const SceneLabel& label : scene.labels) {
        spans.clear();
        appendBitmapText(label.text,
                         rasterPosition(scene.labelProjection, scene.modelview, viewport,
                                        label.x, label.y),
                         size, spans);
        fillSpans(spans, labelColour, side, rgb);
    }
    // The followed point's cross over the curve and the labels.
    if (!scene.pointLine.empty()) {
        const LineState state = lineState(scene.projection, scene.modelview, viewport, size,
                                          lineWidth, scene.depthBuffer);
        const std::vector<float> cross = pointCross(scene);
        PixelMask mask;
        mask.reset(side, side);
        coverLines(state, cross.data(), 2, mask);
        spans.clear();
        mask.appendSpans(spans);
        const unsigned char black[3] = {0, 0, 0};
        fillSpans(spans, black, side, rgb);
    }
    // The caption and the other texts as the window draws them: placed in
    // window pixels, drawn at the device's, their style scaled (as the
    // browser draws them).
    if (!scene.caption.empty()) {
        const TextStyle style = windowTextStyle(scene.size, scene.size);
        const PanelCorner at =
            captionCorner(textPanel({scene.caption}, style), style, scene.size, scene.size);
        drawPanel({scene.caption}, style, at.left, at.top, scene.size, side, rgb);
    }
    if (!scene.pointLine.empty()) {
        const TextStyle style = windowTextStyle(scene.size, scene.size);
        const PanelCorner at = pointLineCorner(scene, style);
        drawPanel({scene.pointLine}, style, at.left, at.top, scene.size, side, rgb);
    }
    for (const Scene::TextBlock& block : scene.texts)
        drawPanel(block.lines, block.style, block.left, block.top, scene.size, side, rgb);
    return rgb;
}

bool encodePng(const Scene& scene, std::string& bytes)
{
    const std::vector<unsigned char> rgb = picturePixels(scene);
    const int side = scene.deviceSide();
    bytes.clear();
    return stbi_write_png_to_func(appendToBytes, &bytes, side, side, 3, rgb.data(), side * 3) != 0;
}

namespace {

// A panel of the windows' texts as a white box, each line's words in the
// typeface's family at the window's size on its own baseline.
void writePanel(const std::vector<std::string>& lines, const TextStyle& style, int left, int top,
                SvgOut& svg)
{
    const TextPanel& panel = textPanel(lines, style);
    svg.put("<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) +
            "\" width=\"" + std::to_string(panel.width) + "\" height=\"" +
            std::to_string(panel.height) + "\" fill=\"#ffffff\"/>\n");
    int baseline = top + style.padding + dejaVuSans().ascent(style.pixelSize);
    for (const std::string& line : lines) {
        svg.put("<text x=\"" + std::to_string(left + style.padding) + "\" y=\"" +
                std::to_string(baseline) +
                "\" fill=\"#800000\" font-family=\"DejaVu Sans\" font-size=\"" +
                std::to_string(style.pixelSize) + "\" xml:space=\"preserve\">");
        svg.put(escapedText(line));
        svg.put("</text>\n");
        baseline += dejaVuSans().lineHeight(style.pixelSize);
    }
}

}  // namespace

bool encodeSvg(const Scene& scene, std::string& bytes)
{
    SvgOut svg(bytes);
    const std::string size = std::to_string(scene.size);
    svg.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size
            + "\" viewBox=\"0 0 " + size + " " + size + "\">\n"
            "<rect width=\"" + size + "\" height=\"" + size + "\" fill=\"#ffffff\"/>\n");
    writePaths(scene, svg);
    writeLabels(scene, svg);
    if (!scene.caption.empty()) {
        const TextStyle style = windowTextStyle(scene.size, scene.size);
        const PanelCorner at = captionCorner(textPanel({scene.caption}, style), style,
                                             scene.size, scene.size);
        writePanel({scene.caption}, style, at.left, at.top, svg);
    }
    if (!scene.pointLine.empty()) {
        const std::vector<float> cross = pointCross(scene);
        Scene marks;
        marks.size = scene.size;
        std::copy(scene.projection, scene.projection + 16, marks.projection);
        std::copy(scene.modelview, scene.modelview + 16, marks.modelview);
        marks.segments = cross;
        marks.overdraw = {{0, 2, {0, 0, 0}}};
        writePaths(marks, svg);
        const TextStyle style = windowTextStyle(scene.size, scene.size);
        const PanelCorner at = pointLineCorner(scene, style);
        writePanel({scene.pointLine}, style, at.left, at.top, svg);
    }
    for (const Scene::TextBlock& block : scene.texts)
        writePanel(block.lines, block.style, block.left, block.top, svg);
    svg.put("</svg>\n");
    return true;
}

bool writePng(const Scene& scene, std::FILE* out)
{
    std::string bytes;
    return encodePng(scene, bytes) && writeBytes(bytes, out);
}

bool writeSvg(const Scene& scene, std::FILE* out)
{
    std::string bytes;
    return encodeSvg(scene, bytes) && writeBytes(bytes, out);
}

bool writePictureFile(const Scene& scene, PictureEncoder encode, const std::string& path,
                      const FileOperations& files)
{
    // Drawn and encoded first: the new file exists only while its bytes are
    // written.
    std::string bytes;
    return encode(scene, bytes) && writeFileBytes(bytes, path, files);
}

bool writeFileBytes(const std::string& bytes, const std::string& path,
                    const FileOperations& files)
{
    std::string created;
    std::FILE* out = files.createBeside(path, created);
    if (!out)
        return false;
    bool written = writeBytes(bytes, out);
    written = std::fflush(out) == 0 && written;
    written = std::fclose(out) == 0 && written;
    if (written && files.replace(created, path))
        return true;
    files.discard(created);
    return false;
}

int writeRequestedPictures(Scene scene, const ExportRequest& request, const char* program,
                           const FileOperations& files, std::FILE* err)
{
    scene.deviceSize = request.deviceSide();  // the PNG's; the SVG scales by itself
    int status = 0;
    const std::pair<const std::string*, PictureEncoder> wanted[] = {{&request.png, encodePng},
                                                                    {&request.svg, encodeSvg}};
    for (const auto& [path, encode] : wanted) {
        if (path->empty() || writePictureFile(scene, encode, *path, files))
            continue;
        std::fprintf(err, "%s: slika nije upisana u datoteku '%s'\n", program, path->c_str());
        std::fflush(err);
        status = 1;
    }
    return status;
}
