// What a frame draws over the curve, which a 2D canvas cannot draw as the
// desktop does: bitmap text (the pixels freeglut's 9 x 15 font sets on the
// desktop's renderer) and the overlays' few lines, by the pixel rules
// (raster/) at the device's resolution, become spans of the frame's overlay
// in the current colour. And GLU's words for OpenGL's errors.
#include "../platform.h"
#include "web.h"

#include <GL/gl.h>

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
