// OpenGL on the desktop (X11 and Windows): freeglut's bitmap font, GLU's
// error texts, the stored curve in a buffer object whose functions are
// looked up at run time, or in a client-side array where there are none, and
// the overlays' few lines. At a window scale above 1 the font's pixels and
// the text panels are drawn at the device's pixels by the pixel rules the
// scaled PNG follows.
#include "platform.h"

#include "../raster/bitmap_text.h"

#include <GL/freeglut.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Buffer objects came with OpenGL 1.5. Windows' opengl32 exports only 1.1,
// and its generic driver has no buffer objects at all, so they are looked up
// once a context exists, on every platform alike.
struct BufferFunctions {
    PFNGLGENBUFFERSPROC genBuffers;
    PFNGLBINDBUFFERPROC bindBuffer;
    PFNGLBUFFERDATAPROC bufferData;
    PFNGLMAPBUFFERPROC mapBuffer;
    PFNGLUNMAPBUFFERPROC unmapBuffer;
    PFNGLGETBUFFERSUBDATAPROC getBufferSubData;
};

// Several ranges in one call came with OpenGL 1.4; without it, a call each.
PFNGLMULTIDRAWARRAYSPROC multiDrawArrays = nullptr;

template <typename Function>
Function lookUp(const char* name)
{
    return reinterpret_cast<Function>(glutGetProcAddress(name));
}

bool versionAtLeast(int wantMajor, int wantMinor)
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2)
        return false;
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

enum class Storage { undecided, bufferObject, clientArray };

// The stored curve: where it lives, and how much of it there is.
struct CurveStore {
    Storage storage = Storage::undecided;
    BufferFunctions gl{};
    GLuint buffer = 0;
    std::size_t bufferSegments = 0;  // room in the buffer; it only grows
    std::vector<float> clientArray;
    GLsizei vertexCount = 0;         // vertices of the stored curve
};
CurveStore store;

void decideStorage()
{
    if (store.storage != Storage::undecided)
        return;
    // A name can resolve on a driver that lacks the feature (GLX resolves
    // any name), so the version decides first.
    if (versionAtLeast(1, 5))
        store.gl = {lookUp<PFNGLGENBUFFERSPROC>("glGenBuffers"),
              lookUp<PFNGLBINDBUFFERPROC>("glBindBuffer"),
              lookUp<PFNGLBUFFERDATAPROC>("glBufferData"),
              lookUp<PFNGLMAPBUFFERPROC>("glMapBuffer"),
              lookUp<PFNGLUNMAPBUFFERPROC>("glUnmapBuffer"),
              lookUp<PFNGLGETBUFFERSUBDATAPROC>("glGetBufferSubData")};
    const BufferFunctions& gl = store.gl;
    const bool complete = gl.genBuffers && gl.bindBuffer && gl.bufferData && gl.mapBuffer &&
                          gl.unmapBuffer && gl.getBufferSubData;
    store.storage = complete ? Storage::bufferObject : Storage::clientArray;
    if (versionAtLeast(1, 4))
        multiDrawArrays = lookUp<PFNGLMULTIDRAWARRAYSPROC>("glMultiDrawArrays");
}

// The ranges as first vertices and vertex counts, reused from frame to frame.
std::vector<GLint> firsts;
std::vector<GLsizei> counts;

void drawRanges(const std::vector<SegmentRange>& ranges)
{
    firsts.clear();
    counts.clear();
    const auto stored = static_cast<std::size_t>(store.vertexCount) / 2;
    for (const SegmentRange& r : ranges) {
        const std::size_t end = std::min(r.first + r.count, stored);
        if (r.first >= end)
            continue;
        firsts.push_back(static_cast<GLint>(r.first * 2));
        counts.push_back(static_cast<GLsizei>((end - r.first) * 2));
    }
    if (firsts.empty())
        return;
    if (multiDrawArrays && firsts.size() > 1) {
        multiDrawArrays(GL_LINES, firsts.data(), counts.data(), static_cast<GLsizei>(firsts.size()));
        return;
    }
    for (std::size_t i = 0; i < firsts.size(); ++i)
        glDrawArrays(GL_LINES, firsts[i], counts[i]);
}

}  // namespace

namespace {

// The window's own pixels across `device` pixels at the window's scale.
int windowPixels(int device)
{
    return static_cast<int>(device / windowScale() + 0.5);
}

// Device pixels from here on addressed as such: x from the left, y from the
// bottom, until the matching endDevicePixels.
void beginDevicePixels(const GLint viewport[4])
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, viewport[2], 0.0, viewport[3]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void endDevicePixels()
{
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The glyphs' pixels on a finer device: each window pixel's rectangle of
// device pixels, drawn as one bitmap in the raster colour, as the glyphs
// themselves are at scale 1.
void drawScaledBitmapText(const std::string& text, double x, double y)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    float projection[16];
    float modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const DeviceSize size{windowPixels(viewport[2]), windowPixels(viewport[3]), viewport[2],
                          viewport[3]};
    const int windowViewport[4] = {0, 0, size.width, size.height};
    const RasterPosition start = rasterPosition(projection, modelview, windowViewport, x, y);
    if (!start.valid)
        return;
    static std::vector<PixelSpan> spans;
    spans.clear();
    appendBitmapText(text, start, size, spans);
    if (spans.empty())
        return;
    // Rows from the top in the spans; from the bottom in the bitmap.
    int left = spans.front().x0, right = spans.front().x1;
    int top = spans.front().row, bottom = spans.front().row;
    for (const PixelSpan& span : spans) {
        left = std::min(left, span.x0);
        right = std::max(right, span.x1);
        top = std::min(top, span.row);
        bottom = std::max(bottom, span.row);
    }
    const int width = right - left;
    const int height = bottom - top + 1;
    const int rowBytes = (width + 7) / 8;
    static std::vector<GLubyte> bits;
    bits.assign(static_cast<std::size_t>(rowBytes) * height, 0);
    for (const PixelSpan& span : spans) {
        GLubyte* row = bits.data() + static_cast<std::size_t>(bottom - span.row) * rowBytes;
        for (int column = span.x0 - left; column < span.x1 - left; ++column)
            row[column / 8] |= static_cast<GLubyte>(0x80 >> (column % 8));
    }
    beginDevicePixels(viewport);
    glRasterPos2i(left, viewport[3] - 1 - bottom);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(width, height, 0.0f, 0.0f, 0.0f, 0.0f, bits.data());
    endDevicePixels();
}

}  // namespace

void drawBitmapText(const std::string& text, double x, double y)
{
    if (windowScale() != 1.0) {
        drawScaledBitmapText(text, x, y);
        return;
    }
    glRasterPos2d(x, y);
    for (const char c : text)
        glutBitmapCharacter(GLUT_BITMAP_9_BY_15, static_cast<unsigned char>(c));
}

const char* glErrorText(unsigned int error)
{
    const auto* text = reinterpret_cast<const char*>(gluErrorString(error));
    return text ? text : "unknown error";
}

float* curveStorage(std::size_t segments)
{
    decideStorage();
    store.vertexCount = 0;
    if (store.storage == Storage::clientArray) {
        store.clientArray.resize(segments * 4);
        return store.clientArray.data();
    }
    if (store.buffer == 0)
        store.gl.genBuffers(1, &store.buffer);
    store.gl.bindBuffer(GL_ARRAY_BUFFER, store.buffer);
    // Never an empty buffer: mapping one is an error.
    const std::size_t room = std::max<std::size_t>(segments, 1);
    if (room > store.bufferSegments) {
        store.gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(room * 4 * sizeof(float)),
                      nullptr, GL_STATIC_DRAW);
        store.bufferSegments = room;
    }
    // A failed mapping leaves an OpenGL error for the program's report.
    auto* mapped = static_cast<float*>(store.gl.mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
    if (!mapped)
        store.gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    return mapped;
}

bool curveStored(std::size_t segments)
{
    bool kept = true;
    if (store.storage == Storage::bufferObject) {
        kept = store.gl.unmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
        store.gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    }
    store.vertexCount = kept ? static_cast<GLsizei>(segments * 2) : 0;
    return kept;
}

void drawStoredCurve(const std::vector<SegmentRange>& ranges)
{
    if (store.vertexCount == 0)
        return;
    const bool inBuffer = store.storage == Storage::bufferObject;
    if (inBuffer)
        store.gl.bindBuffer(GL_ARRAY_BUFFER, store.buffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, inBuffer ? nullptr : store.clientArray.data());
    drawRanges(ranges);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (inBuffer)
        store.gl.bindBuffer(GL_ARRAY_BUFFER, 0);
}

void drawTextPanel(const std::vector<std::string>& lines, const TextStyle& style, int left, int top)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Placed in the window's pixels, drawn at the device's, its style scaled.
    const int side = windowPixels(viewport[2]);
    const DevicePanel placed = devicePanel(style, {left, top}, side, viewport[2]);
    const TextPanel& panel = textPanel(lines, placed.style);
    const int x0 = placed.corner.left;
    const int y0 = placed.corner.top;
    // A raster position outside the window draws nothing at all: the panel
    // stands where its corner is inside, and the window cuts the rest.
    const int bottom = viewport[3] - y0 - panel.height;
    if (panel.width <= 0 || left < 0 || x0 >= viewport[2])
        return;
    // At another scale, rounding may take the panel's last rows past the
    // window's foot: those are cut, as in a scaled PNG.
    int rowsCut = 0;
    if (bottom < 0) {
        if (side <= 0 || side == viewport[2])
            return;
        rowsCut = -bottom;
        if (rowsCut >= panel.height)
            return;
    }
    beginDevicePixels(viewport);
    glRasterPos2i(x0, bottom + rowsCut);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, rowsCut);
    glDrawPixels(panel.width, panel.height - rowsCut, GL_RGB, GL_UNSIGNED_BYTE, panel.rgb.data());
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    endDevicePixels();
}

std::size_t storedSegmentCount()
{
    return static_cast<std::size_t>(store.vertexCount) / 2;
}

bool storedVertex(std::size_t segment, float& x, float& y)
{
    return storedPoint(segment, true, x, y);
}

bool storedPoint(std::size_t segment, bool end, float& x, float& y)
{
    if (segment >= static_cast<std::size_t>(store.vertexCount) / 2)
        return false;
    float point[2];
    const std::size_t at = segment * 4 + (end ? 2 : 0);
    if (store.storage == Storage::bufferObject) {
        store.gl.bindBuffer(GL_ARRAY_BUFFER, store.buffer);
        store.gl.getBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(float)),
                                  sizeof point, point);
        store.gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    } else {
        point[0] = store.clientArray[at];
        point[1] = store.clientArray[at + 1];
    }
    x = point[0];
    y = point[1];
    return true;
}

void drawLinesUnderCurve(const float* segments, std::size_t count)
{
    drawOverlayLines(segments, count);
}

void drawOverlayLines(const float* segments, std::size_t count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, segments);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(count * 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}

bool curveInBufferObject()
{
    decideStorage();
    return store.storage == Storage::bufferObject;
}
