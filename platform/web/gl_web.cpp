// OpenGL in the browser (WebGL under the toolkit's fixed-function
// emulation). WebGL draws lines one pixel wide and has neither bitmaps nor
// mapped buffers, so the stored curve and the text are drawn as the pixels
// the desktop's renderer fills for them (raster_rules.h), as spans of pixels
// covered by triangles, at the device's own resolution: the program's
// window of S pixels is drawn k = D / S times finer on the canvas's D.
//
// The curve's pixels are worked out again whenever the view changes. Where
// that takes longer than a slice of a frame, it goes on in slices between
// the page's events (continuePixelWork, which the page calls until it says
// there is no more), and meanwhile each frame shows the last exact picture
// moved to where the new view puts it, as a map viewer does.
#include "../platform.h"
#include "../../raster/raster_rules.h"
#include "web_window.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glut.h>
#include <GL/glext.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// The window's side as the program sees it and on the device.
int programSide = 0;
int canvasSide = 0;

// The curve's segments as the program wrote them (room that only grows, and
// is not cleared first: the walk writes every value it keeps), and a count
// that changes whenever they are replaced.
std::unique_ptr<float[]> segments;
std::size_t segmentRoom = 0;
std::size_t segmentCount = 0;
unsigned long curveGeneration = 0;

// What the curve's pixels are computed for.
struct PixelKey {
    float projection[16];
    float modelview[16];
    int viewport[4];
    int window[2];
    int device[2];
    float lineWidth;
    int depthBits;
    unsigned long generation;

    bool operator==(const PixelKey& other) const
    {
        return std::memcmp(this, &other, sizeof(PixelKey)) == 0;
    }
};

PixelKey currentKey()
{
    PixelKey key;
    std::memset(&key, 0, sizeof key);  // the padding takes part in comparisons
    glGetFloatv(GL_PROJECTION_MATRIX, key.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, key.modelview);
    glGetIntegerv(GL_VIEWPORT, key.viewport);
    key.window[0] = key.window[1] = windowSide();
    key.device[0] = key.device[1] = deviceSide();
    glGetFloatv(GL_LINE_WIDTH, &key.lineWidth);
    glGetIntegerv(GL_DEPTH_BITS, &key.depthBits);
    key.generation = curveGeneration;
    return key;
}

// The pixel rules' view of the curve for the key.
LineState viewOf(const PixelKey& key)
{
    return lineState(key.projection, key.modelview, key.viewport,
                    {key.window[0], key.window[1], key.device[0], key.device[1]}, key.lineWidth,
                    key.depthBits > 0);
}

// Two triangles for each span, in device pixels with y upwards.
void spansToTriangles(const std::vector<PixelSpan>& from, int deviceHeight, std::vector<float>& out)
{
    out.clear();
    out.reserve(from.size() * 12);
    for (const PixelSpan& span : from) {
        const auto left = static_cast<float>(span.x0);
        const auto right = static_cast<float>(span.x1);
        const auto bottom = static_cast<float>(deviceHeight - 1 - span.row);
        const float top = bottom + 1.0f;
        out.insert(out.end(), {left, bottom, right, bottom, right, top,
                               left, bottom, right, top, left, top});
    }
}

// Draws triangles given in device pixels (moved by `placement`, a
// column-major matrix, when given), from the bound buffer object, in the
// current colour; every matrix, the matrix mode and the viewport are as
// before afterwards.
void drawInDevicePixels(GLsizei count, const float* placement = nullptr)
{
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    const int side = deviceSide();
    glViewport(0, 0, side, side);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, side, 0.0, side, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (placement)
        glLoadMatrixf(placement);
    else
        glLoadIdentity();

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 2 * sizeof(float), nullptr);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// The last exact picture of the curve: its triangles in a buffer object and
// what they were computed for.
struct CurvePicture {
    bool valid = false;
    PixelKey key;
    std::vector<SegmentRange> ranges;
    GLuint buffer = 0;
    GLsizei vertices = 0;
};
CurvePicture shown;

// The pixels of a view being worked out: the ranges still to cover, the
// mask they go into.
struct PixelJob {
    bool active = false;
    PixelKey key;
    std::vector<SegmentRange> ranges;
    std::size_t range = 0;  // the range being covered
    std::size_t done = 0;   // its segments covered so far
    LineState view;
};
PixelJob job;
PixelMask jobMask;
std::vector<PixelSpan> spans;
std::vector<float> triangles;

// A frame's share of the work, in milliseconds, before it shows the last
// picture moved instead; and the segments covered between looks at the clock.
constexpr double frameBudget = 8.0;
constexpr std::size_t segmentsPerLook = 16384;

// Whether the last frame drew a moved picture in place of an exact one.
bool standInDrawn = false;

void startJob(const PixelKey& key, const std::vector<SegmentRange>& ranges)
{
    job.active = true;
    job.key = key;
    job.ranges = ranges;
    job.range = 0;
    job.done = 0;
    job.view = viewOf(key);
    jobMask.reset(key.device[0], key.device[1]);
}

// The mask becomes the shown picture.
void finishJob()
{
    spans.clear();
    jobMask.appendSpans(spans);
    spansToTriangles(spans, job.key.device[1], triangles);
    if (shown.buffer == 0)
        glGenBuffers(1, &shown.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, shown.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(float)),
                 triangles.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    shown.vertices = static_cast<GLsizei>(triangles.size() / 2);
    shown.key = job.key;
    shown.ranges = job.ranges;
    shown.valid = true;
    job.active = false;
}

// Covers the job's segments until it is done (true) or the clock passes
// `deadline` (false).
bool advanceJob(double deadline)
{
    while (job.range < job.ranges.size()) {
        const SegmentRange& r = job.ranges[job.range];
        const std::size_t end = std::min(r.first + r.count, segmentCount);
        const std::size_t first = r.first + job.done;
        if (first >= end) {
            ++job.range;
            job.done = 0;
            continue;
        }
        const std::size_t count = std::min(end - first, segmentsPerLook);
        coverLines(job.view, segments.get() + 4 * first, count, jobMask);
        job.done += count;
        if (emscripten_get_now() > deadline)
            return false;
    }
    finishJob();
    return true;
}

// Asks the page for slices of time in which to go on with the job.
EM_JS(void, askForPixelWork, (), {
    if (Module['pixelWork'])
        Module['pixelWork']();
})

// The map from drawing units to device pixels (y upwards) of a flat view,
// as x' = a[0] x + a[1] y + a[2], y' = a[3] x + a[4] y + a[5]: the pixel
// rules' own transform, whose window rows span down from the top.
bool deviceMap(const PixelKey& key, std::array<double, 6>& a)
{
    const LineState view = viewOf(key);
    if (!view.flat)
        return false;
    const float* m = view.mvp;
    const double height = view.height;
    a = {static_cast<double>(m[0]) * view.scale[0], static_cast<double>(m[4]) * view.scale[0],
         static_cast<double>(m[12]) * view.scale[0] + view.translate[0],
         -static_cast<double>(m[1]) * view.scale[1], -static_cast<double>(m[5]) * view.scale[1],
         height - (static_cast<double>(m[13]) * view.scale[1] + view.translate[1])};
    return true;
}

// Draws the shown picture where the view `to` puts what it shows: moved,
// scaled, stretched. A view that is not flat gets it where it was.
void drawShownMovedTo(const PixelKey& to)
{
    float placement[16] = {};
    placement[0] = placement[5] = placement[10] = placement[15] = 1.0f;
    std::array<double, 6> from{};
    std::array<double, 6> onto{};
    if (deviceMap(shown.key, from) && deviceMap(to, onto)) {
        const double determinant = from[0] * from[4] - from[1] * from[3];
        if (determinant != 0.0 && std::isfinite(determinant)) {
            // The inverse of `from`, then `onto`.
            const double i0 = from[4] / determinant;
            const double i1 = -from[1] / determinant;
            const double i3 = -from[3] / determinant;
            const double i4 = from[0] / determinant;
            const double i2 = -(i0 * from[2] + i1 * from[5]);
            const double i5 = -(i3 * from[2] + i4 * from[5]);
            placement[0] = static_cast<float>(onto[0] * i0 + onto[1] * i3);
            placement[4] = static_cast<float>(onto[0] * i1 + onto[1] * i4);
            placement[12] = static_cast<float>(onto[0] * i2 + onto[1] * i5 + onto[2]);
            placement[1] = static_cast<float>(onto[3] * i0 + onto[4] * i3);
            placement[5] = static_cast<float>(onto[3] * i1 + onto[4] * i4);
            placement[13] = static_cast<float>(onto[3] * i2 + onto[4] * i5 + onto[5]);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, shown.buffer);
    drawInDevicePixels(shown.vertices, placement);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace

void setWindowSides(int side, int device)
{
    programSide = side;
    canvasSide = device;
}

int windowSide()
{
    return programSide > 0 ? programSide : glutGet(GLUT_WINDOW_WIDTH);
}

int deviceSide()
{
    return canvasSide > 0 ? canvasSide : glutGet(GLUT_WINDOW_WIDTH);
}

// The mapping as the desktop's driver computes it, bit for bit (in single
// precision from the arguments as floats), in place of the toolkit's own:
// the same matrices give the same pixels.
extern "C" void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    float matrix[16];
    orthoMatrix(left, right, bottom, top, matrix);
    glMultMatrixf(matrix);
}

void drawBitmapText(const std::string& text, double x, double y)
{
    float projection[16];
    float modelview[16];
    int viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int side = windowSide();
    const int device = deviceSide();

    std::vector<PixelSpan> textSpans;
    appendBitmapText(text, rasterPosition(projection, modelview, viewport, x, y),
                     {side, side, device, device}, textSpans);
    if (textSpans.empty())
        return;
    // From a buffer object, as the curve: the toolkit's emulation then needs
    // no room of its own for arrays in memory.
    static std::vector<float> textTriangles;
    static GLuint textBuffer = 0;
    spansToTriangles(textSpans, device, textTriangles);
    if (textBuffer == 0)
        glGenBuffers(1, &textBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textTriangles.size() * sizeof(float)),
                 textTriangles.data(), GL_STREAM_DRAW);
    drawInDevicePixels(static_cast<GLsizei>(textTriangles.size() / 2));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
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
    for (const auto& [code, text] : texts)
        if (code == error)
            return text;
    return "unknown error";
}

float* curveStorage(std::size_t count)
{
    // Never none (a null room means the storage failed), and no more than the
    // memory allows: then the frame draws nothing and tries again.
    const std::size_t room = std::max<std::size_t>(count, 1);
    if (room > segmentRoom) {
        segments.reset();
        segmentRoom = 0;
        segments.reset(new (std::nothrow) float[room * 4]);
        if (!segments)
            return nullptr;
        segmentRoom = room;
    }
    segmentCount = 0;
    ++curveGeneration;
    return segments.get();
}

bool curveStored(std::size_t count)
{
    segmentCount = count;
    ++curveGeneration;
    return true;
}

void drawStoredCurve(const std::vector<SegmentRange>& ranges)
{
    if (segmentCount == 0)
        return;
    const PixelKey key = currentKey();
    const bool exact = shown.valid && key == shown.key && ranges == shown.ranges;
    if (!exact) {
        if (!job.active || !(job.key == key) || job.ranges != ranges)
            startJob(key, ranges);
        if (!advanceJob(emscripten_get_now() + frameBudget)) {
            // The rest in slices between events; meanwhile the last picture.
            askForPixelWork();
            standInDrawn = true;
            if (shown.valid && shown.vertices > 0)
                drawShownMovedTo(key);
            return;
        }
    }
    if (shown.vertices == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, shown.buffer);
    drawInDevicePixels(shown.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The page's slice of time: goes on with the pixels of the view last drawn
// for `budget` milliseconds. Returns 1 while there is more to do; once done,
// asks for the frame that shows them.
extern "C" EMSCRIPTEN_KEEPALIVE int continuePixelWork(double budget)
{
    if (!job.active)
        return 0;
    if (!advanceJob(emscripten_get_now() + budget))
        return 1;
    glutPostRedisplay();
    return 0;
}

// Whether the frames since the last call showed only exact pictures.
extern "C" EMSCRIPTEN_KEEPALIVE int framesWereExact()
{
    const bool exact = !standInDrawn;
    standInDrawn = false;
    return exact ? 1 : 0;
}

// For the tests: the view shown (common/view.h), to export the same picture.
extern "C" EMSCRIPTEN_KEEPALIVE double viewState(int which)
{
    return which == 0 ? zoomNotches : which == 1 ? panX : panY;
}

bool curveInBufferObject()
{
    return true;
}
