// OpenGL in the browser (WebGL under the toolkit's fixed-function
// emulation). WebGL draws lines one pixel wide and has neither bitmaps nor
// mapped buffers, so the stored curve and the text are drawn as the pixels
// the desktop's renderer fills for them (raster_rules.h), as runs of pixels
// covered by triangles in window coordinates.
#include "../platform.h"
#include "../../raster/raster_rules.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glut.h>
#include <GL/glext.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// The curve's segments as the program wrote them, and a count that changes
// whenever they are replaced.
std::vector<float> segments;
std::size_t segmentCount = 0;
unsigned long curveGeneration = 0;

// What the curve's pixels were last computed for.
struct PixelKey {
    float projection[16];
    float modelview[16];
    int viewport[4];
    int window[2];
    float lineWidth;
    int depthBits;
    unsigned long generation;

    bool operator==(const PixelKey& other) const
    {
        return std::memcmp(this, &other, sizeof(PixelKey)) == 0;
    }
};

PixelKey builtKey{};
std::vector<SegmentRange> builtRanges;
bool pixelsBuilt = false;
GLuint curveBuffer = 0;
GLsizei curveVertices = 0;
PixelMask mask;
std::vector<PixelRun> runs;
std::vector<float> vertices;

PixelKey currentKey()
{
    PixelKey key;
    std::memset(&key, 0, sizeof key);  // the padding takes part in comparisons
    glGetFloatv(GL_PROJECTION_MATRIX, key.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, key.modelview);
    glGetIntegerv(GL_VIEWPORT, key.viewport);
    key.window[0] = glutGet(GLUT_WINDOW_WIDTH);
    key.window[1] = glutGet(GLUT_WINDOW_HEIGHT);
    glGetFloatv(GL_LINE_WIDTH, &key.lineWidth);
    glGetIntegerv(GL_DEPTH_BITS, &key.depthBits);
    key.generation = curveGeneration;
    return key;
}

// Two triangles for each run, in window coordinates with y upwards.
void runsToTriangles(const std::vector<PixelRun>& from, int windowHeight, std::vector<float>& out)
{
    out.clear();
    out.reserve(from.size() * 12);
    for (const PixelRun& run : from) {
        const auto left = static_cast<float>(run.x0);
        const auto right = static_cast<float>(run.x1);
        const auto bottom = static_cast<float>(windowHeight - 1 - run.row);
        const float top = bottom + 1.0f;
        out.insert(out.end(), {left, bottom, right, bottom, right, top,
                               left, bottom, right, top, left, top});
    }
}

// Draws triangles given in window pixels, from the bound buffer object
// (`data` null) or from memory, in the current colour; every matrix,
// the matrix mode and the viewport are as before afterwards.
void drawInWindowPixels(const float* data, GLsizei count, int windowWidth, int windowHeight)
{
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, windowWidth, 0.0, windowHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 2 * sizeof(float), data);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Works out the pixels of the segments in `ranges` alone.
void buildCurvePixels(const PixelKey& key, const std::vector<SegmentRange>& ranges)
{
    const LineView view = lineView(key.projection, key.modelview, key.viewport,
                                   {key.window[0], key.window[1], key.window[0], key.window[1]},
                                   key.lineWidth, key.depthBits > 0);
    mask.reset(key.window[0], key.window[1]);
    for (const SegmentRange& range : ranges) {
        const std::size_t end = std::min(range.first + range.count, segmentCount);
        if (range.first < end)
            coverLines(view, segments.data() + 4 * range.first, end - range.first, mask);
    }
    runs.clear();
    mask.appendRuns(runs);
    runsToTriangles(runs, key.window[1], vertices);

    if (curveBuffer == 0)
        glGenBuffers(1, &curveBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, curveBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    curveVertices = static_cast<GLsizei>(vertices.size() / 2);

    // Only the triangles are kept; the mask and runs are rebuilt each time.
    std::vector<float>().swap(vertices);
    builtKey = key;
    builtRanges = ranges;
    pixelsBuilt = true;
}

}  // namespace

void drawBitmapText(const std::string& text, double x, double y)
{
    float projection[16];
    float modelview[16];
    int viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);

    std::vector<PixelRun> textRuns;
    appendBitmapText(text, rasterPosition(projection, modelview, viewport, x, y),
                     {width, height, width, height}, textRuns);
    if (textRuns.empty())
        return;
    std::vector<float> triangles;
    runsToTriangles(textRuns, height, triangles);
    drawInWindowPixels(triangles.data(), static_cast<GLsizei>(triangles.size() / 2), width, height);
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
    segments.resize(count * 4);
    segmentCount = 0;
    ++curveGeneration;
    return segments.data();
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
    if (!pixelsBuilt || !(key == builtKey) || ranges != builtRanges)
        buildCurvePixels(key, ranges);
    if (curveVertices == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, curveBuffer);
    drawInWindowPixels(nullptr, curveVertices, key.window[0], key.window[1]);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The page names a saved picture after the level shown, which it works out
// from the number of segments drawn.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned long storedSegmentCount()
{
    return static_cast<unsigned long>(segmentCount);
}

bool curveInBufferObject()
{
    return true;
}
