// OpenGL on the desktop (X11 and Windows): freeglut's bitmap font, GLU's
// error texts, the stored curve in a buffer object whose functions are
// looked up at run time, or in a client-side array where there are none, and
// the overlays' few lines.
#include "platform.h"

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

void drawBitmapText(const std::string& text, double x, double y)
{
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
    const TextPanel& panel = textPanel(lines, style);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A raster position outside the window draws nothing at all: the panel
    // stands where its corner is inside, and the window cuts the rest.
    const int bottom = viewport[3] - top - panel.height;
    if (panel.width <= 0 || left < 0 || bottom < 0 || left >= viewport[2])
        return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, viewport[2], 0.0, viewport[3]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRasterPos2i(left, bottom);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(panel.width, panel.height, GL_RGB, GL_UNSIGNED_BYTE, panel.rgb.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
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
