// What a frame draws over the curve, which a 2D canvas cannot draw as the
// desktop does: bitmap text (the pixels freeglut's 9 x 15 font sets on the
// desktop's renderer) and the overlays' few lines, by the pixel rules
// (raster/) at the device's resolution, become spans of the frame's overlay
// in the current colour; the typeface's panels, runs of one colour. And
// GLU's words for OpenGL's errors.
#include "../platform.h"
#include "web.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <utility>

void drawBitmapText(const std::string& text, double x, double y)
{
    const GlState& gl = glState();
    const int side = windowSide();
    const int device = deviceSide();
    static std::vector<PixelSpan> spans;
    spans.clear();
    appendBitmapText(text, rasterPosition(gl.projection, gl.modelview, gl.viewport, x, y),
                     {side, side, device, device}, spans);
    addOverlaySpans(spans, gl.colour);
}

void drawOverlayLines(const float* segments, std::size_t count)
{
    const GlState& gl = glState();
    const int side = windowSide();
    const int device = deviceSide();
    static PixelMask mask;
    static std::vector<PixelSpan> spans;
    mask.reset(device, device);
    coverLines(lineState(gl.projection, gl.modelview, gl.viewport, {side, side, device, device},
                         gl.lineWidth, gl.depthBuffer),
               segments, count, mask);
    spans.clear();
    mask.appendSpans(spans);
    addOverlaySpans(spans, gl.colour);
}

void drawTextPanel(const std::vector<std::string>& lines, const TextStyle& style, int left, int top)
{
    const int side = windowSide();
    const int device = deviceSide();
    const DevicePanel placed = devicePanel(style, {left, top}, side, device);
    const TextPanel& panel = textPanel(lines, placed.style);
    const int x0 = placed.corner.left;
    const int y0 = placed.corner.top;
    // As on the desktop: a panel whose lower left corner lies outside draws
    // nothing. (At another device scale, rounding may take its last rows
    // past the window's foot: those are cut.)
    if (panel.width <= 0 || x0 < 0 || x0 >= device || y0 < 0 ||
        (device == side && y0 + panel.height > device))
        return;
    const int width = std::min(panel.width, device - x0);
    const int height = std::min(panel.height, device - y0);
    static std::vector<PixelSpan> run(1);
    for (int y = 0; y < height; ++y) {
        // The panel's rows come bottom first.
        const unsigned char* row =
            panel.rgb.data() + static_cast<std::size_t>(panel.height - 1 - y) * panel.width * 3;
        int from = 0;
        while (from < width) {
            const unsigned char* first = row + from * 3;
            int to = from + 1;
            while (to < width && row[to * 3] == first[0] && row[to * 3 + 1] == first[1] &&
                   row[to * 3 + 2] == first[2])
                ++to;
            run[0] = {y0 + y, x0 + from, x0 + to};
            addOverlaySpans(run, first[0] | first[1] << 8 | first[2] << 16);
            from = to;
        }
    }
}

const char* glErrorText(unsigned int error)
{
    // GLU's own words for the codes it knows.
    static const std::array<std::pair<unsigned int, const char*>, 14> texts = {{
        {GL_NO_ERROR, "no error"},
        {GL_INVALID_ENUM, "invalid enumerant"},
        {GL_INVALID_VALUE, "invalid value"},
        {GL_INVALID_OPERATION, "invalid operation"},
        {0x0503, "stack overflow"},
        {0x0504, "stack underflow"},
        {GL_OUT_OF_MEMORY, "out of memory"},
        {0x8031, "table too large"},
        {0x0506, "invalid framebuffer operation"},
        {100900, "invalid enumerant"},
        {100901, "invalid value"},
        {100902, "out of memory"},
        {100903, "incompatible gl version"},
        {100904, "invalid operation"},
    }};
    for (const auto& [code, words] : texts)
        if (code == error)
            return words;
    return "unknown error";
}
