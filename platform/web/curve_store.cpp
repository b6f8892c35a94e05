// The stored curve in the browser: the program's segments as it wrote them,
// in memory that only grows (and is not cleared first: the walk writes every
// value it keeps). What a frame draws of them, part by part and colour by
// colour, goes to the pixel work, which gives the frame their exact picture
// at its state; while a new curve is being written into the store, the last
// picture stands in.
#include "../platform.h"
#include "web.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

std::unique_ptr<float[]> segments;
std::size_t segmentRoom = 0;
std::size_t segmentCount = 0;
unsigned long generation = 0;
bool beingWritten = false;
bool linesUnder = false;  // the frame drew lines under the curve (drawLinesUnderCurve)

// The frame's strokes and the state they are drawn in (the first one's).
std::vector<CurveStroke> strokes;
PixelKey strokeKey;
bool strokeKeySet = false;

PixelKey currentKey()
{
    PixelKey key;
    std::memset(&key, 0, sizeof key);  // the padding takes part in comparisons
    const GlState& gl = glState();
    std::copy(gl.projection, gl.projection + 16, key.projection);
    std::copy(gl.modelview, gl.modelview + 16, key.modelview);
    std::copy(gl.viewport, gl.viewport + 4, key.viewport);
    key.window[0] = key.window[1] = windowSide();
    key.device[0] = key.device[1] = deviceSide();
    key.lineWidth = gl.lineWidth;
    key.depthBuffer = gl.depthBuffer;
    key.clearColour = gl.clearColour;
    key.generation = generation;
    return key;
}

}  // namespace

bool PixelKey::operator==(const PixelKey& other) const
{
    return std::memcmp(this, &other, sizeof(PixelKey)) == 0;
}

float* curveStorage(std::size_t count)
{
    // The segments are about to change under any work on them.
    cancelPixelWork();
    // Never none (a null room means the storage failed), and no more than the
    // memory allows: then the frame draws nothing and tries again.
    const std::size_t room = std::max<std::size_t>(count, 1);
    if (room > segmentRoom) {
        segments.reset();
        segmentRoom = 0;
        segments.reset(new (std::nothrow) float[room * 4]);
        if (!segments) {
            segmentCount = 0;
            return nullptr;
        }
        segmentRoom = room;
    }
    // segmentCount stays the last curve's until the new one is stored: the
    // frames in between draw by it (and show the last picture).
    beingWritten = true;
    ++generation;
    return segments.get();
}

bool curveStored(std::size_t count)
{
    segmentCount = count;
    beingWritten = false;
    ++generation;
    return true;
}

void beginCurveStrokes()
{
    strokes.clear();
    strokeKeySet = false;
    linesUnder = false;
}

void drawLinesUnderCurve(const float* lines, std::size_t count)
{
    drawOverlayLines(lines, count);
    linesUnder = true;
}

void drawStoredCurve(const std::vector<SegmentRange>& ranges)
{
    if (!strokeKeySet) {
        strokeKey = currentKey();
        strokeKeySet = true;
    }
    strokes.push_back({ranges, glState().colour});
    // Lines under the curve went onto the overlay: the curve goes there too,
    // over them.
    if (linesUnder && !beingWritten) {
        static std::vector<float> copy;
        copy.clear();
        for (const SegmentRange& r : ranges)
            for (std::size_t i = r.first; i < r.first + r.count && i < segmentCount; ++i)
                copy.insert(copy.end(), &segments[i * 4], &segments[i * 4 + 4]);
        drawOverlayLines(copy.data(), copy.size() / 4);
    }
}

void finishCurveStrokes()
{
    if (!strokeKeySet)
        return;
    if (beingWritten)
        showCurveLayer(lastPictureAt(strokeKey));
    else if (segmentCount > 0)
        showCurveLayer(curvePicture(strokeKey, strokes, segments.get(), segmentCount));
}

std::size_t storedSegmentCount()
{
    return segmentCount;
}

bool storedVertex(std::size_t segment, float& x, float& y)
{
    return storedPoint(segment, true, x, y);
}

bool storedPoint(std::size_t segment, bool end, float& x, float& y)
{
    if (beingWritten || segment >= segmentCount)
        return false;
    x = segments[segment * 4 + (end ? 2 : 0)];
    y = segments[segment * 4 + (end ? 3 : 1)];
    return true;
}

bool curveInBufferObject()
{
    return false;
}
