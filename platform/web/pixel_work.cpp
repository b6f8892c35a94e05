// The curve's pixels at a frame's state, by the desktop renderer's rules
// (raster/), at the device's resolution. Where working them out takes longer
// than a frame's share, it goes on in slices between the page's events, and
// meanwhile each frame shows the last exact picture moved to where the new
// state puts it, as a map viewer does.
#include "../platform.h"
#include "web.h"

#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A frame's share of the work, in milliseconds, before it shows the last
// picture moved instead (a frame that answers a key, not a moving pointer:
// a small level's new picture comes at once); and the segments covered
// between looks at the clock.
constexpr double frameBudget = 16.0;
constexpr std::size_t segmentsPerLook = 2048;

// The last exact picture: what it was made for.
struct ShownPicture {
    bool valid = false;
    PixelKey key;
    std::vector<CurveStroke> strokes;
};
ShownPicture shown;

// The pixels being worked out: the ranges still to cover, the mask they go
// into, then the picture's rows made from the mask.
struct Job {
    bool active = false;
    PixelKey key;
    std::vector<CurveStroke> strokes;
    const float* segments = nullptr;
    std::size_t count = 0;
    std::size_t total = 0;   // segments to cover in all
    std::size_t covered = 0;
    std::size_t stroke = 0;  // the stroke being covered
    std::size_t range = 0;   // its range being covered
    std::size_t done = 0;    // that range's segments covered so far
    int rowsMade = 0;        // the picture's rows made so far
    double spent = 0.0;      // milliseconds spent covering
    bool maskCleared = false;  // a job replaced before it began costs nothing
    LineState state;
};
Job job;
PixelMask mask;
constexpr int rowsPerBand = 128;
std::vector<std::uint32_t> band;

// What covering a segment has taken of late, in milliseconds, judged by
// jobs of at least segmentsToJudgeBy segments: a frame does not start on
// work it cannot finish.
double millisecondsPerSegment = 0.0;
constexpr std::size_t segmentsToJudgeBy = 16384;

LineState stateOf(const PixelKey& key)
{
    return lineState(key.projection, key.modelview, key.viewport,
                     {key.window[0], key.window[1], key.device[0], key.device[1]}, key.lineWidth,
                     key.depthBuffer != 0);
}

void startJob(const PixelKey& key, const std::vector<CurveStroke>& strokes,
              const float* segments, std::size_t count)
{
    job.active = true;
    job.key = key;
    job.strokes = strokes;
    job.segments = segments;
    job.count = count;
    job.total = 0;
    for (const CurveStroke& stroke : strokes)
        for (const SegmentRange& r : stroke.ranges)
            job.total += std::min(r.count, count > r.first ? count - r.first : 0);
    job.covered = 0;
    job.stroke = 0;
    job.range = 0;
    job.done = 0;
    job.rowsMade = 0;
    job.spent = 0.0;
    job.state = stateOf(key);
    job.maskCleared = false;
}

// Hands the page the picture in bands of rows made from the mask, the
// curve's colour on the clear one, until done (true) or it is time to stop
// (false): a band is little to make and to copy, and the page copies no
// more at a time.
bool handOverBands(double deadline)
{
    // Paint p is stroke p - 1's colour; 0 the clear one.
    std::uint32_t colours[256];
    colours[0] = job.key.clearColour | 0xFF000000u;
    for (int p = 1; p < 256; ++p)
        colours[p] = job.strokes[(p - 1) % job.strokes.size()].colour | 0xFF000000u;
    const int width = mask.width();
    while (job.rowsMade < mask.height()) {
        const int rows = std::min(rowsPerBand, mask.height() - job.rowsMade);
        band.resize(static_cast<std::size_t>(width) * rows);
        for (int r = 0; r < rows; ++r) {
            std::uint32_t* row = band.data() + static_cast<std::size_t>(r) * width;
            for (int x = 0; x < width; ++x)
                row[x] = colours[mask.paintAt(x, job.rowsMade + r)];
        }
        newCurveBand(band, width, job.rowsMade, rows);
        job.rowsMade += rows;
        if (job.rowsMade < mask.height() && timeToStop(deadline))
            return false;
    }
    return true;
}

// The picture the page has now becomes the shown one.
void finishJob()
{
    newCurvePicture();
    shown.valid = true;
    shown.key = job.key;
    shown.strokes = job.strokes;
    job.active = false;
    reportPixelWork(1.0);
}

// Covers the job's segments until it is done (true) or the clock passes
// `deadline` (false).
bool advanceJob(double deadline)
{
    if (!job.maskCleared) {
        mask.reset(job.key.device[0], job.key.device[1]);
        job.maskCleared = true;
    }
    const double start = pageClock();
    while (job.stroke < job.strokes.size()) {
        const std::vector<SegmentRange>& ranges = job.strokes[job.stroke].ranges;
        if (job.range >= ranges.size()) {
            ++job.stroke;
            job.range = 0;
            job.done = 0;
            continue;
        }
        const SegmentRange& r = ranges[job.range];
        const std::size_t end = std::min(r.first + r.count, job.count);
        const std::size_t first = r.first + job.done;
        if (first >= end) {
            ++job.range;
            job.done = 0;
            continue;
        }
        const std::size_t count = std::min(end - first, segmentsPerLook);
        mask.usePaint(static_cast<std::uint8_t>(job.stroke % 255 + 1));
        coverLines(job.state, job.segments + 4 * first, count, mask);
        job.done += count;
        job.covered += count;
        if (timeToStop(deadline)) {
            job.spent += pageClock() - start;
            reportPixelWork(job.total ? static_cast<double>(job.covered) / job.total : 0.0);
            return false;
        }
    }
    if (job.rowsMade == 0) {
        job.spent += pageClock() - start;
        // Only a fair share of segments tells what one costs.
        if (job.covered >= segmentsToJudgeBy)
            millisecondsPerSegment = job.spent / static_cast<double>(job.covered);
    }
    if (!handOverBands(deadline))
        return false;
    finishJob();
    return true;
}

// Whether the job cannot be done within a frame's share, as far as the last
// jobs tell.
bool outlastsFrame()
{
    return millisecondsPerSegment * static_cast<double>(job.total - job.covered) > frameBudget;
}

// The map from drawing units to device pixels (rows from the top) of a flat
// state, as x' = a[0] x + a[1] y + a[2], y' = a[3] x + a[4] y + a[5]: the
// pixel rules' own transform.
bool deviceMap(const PixelKey& key, std::array<double, 6>& a)
{
    const LineState state = stateOf(key);
    if (!state.flat)
        return false;
    const float* m = state.mvp;
    a = {static_cast<double>(m[0]) * state.scale[0], static_cast<double>(m[4]) * state.scale[0],
         static_cast<double>(m[12]) * state.scale[0] + state.translate[0],
         static_cast<double>(m[1]) * state.scale[1], static_cast<double>(m[5]) * state.scale[1],
         static_cast<double>(m[13]) * state.scale[1] + state.translate[1]};
    return true;
}

// The shown picture where `to` puts what it shows: moved, scaled,
// stretched. A state that is not flat gets it where it was.
CurveLayer movedTo(const PixelKey& to)
{
    CurveLayer layer;
    layer.kind = CurveLayer::standIn;
    std::array<double, 6> from{};
    std::array<double, 6> onto{};
    if (!deviceMap(shown.key, from) || !deviceMap(to, onto))
        return layer;
    const double determinant = from[0] * from[4] - from[1] * from[3];
    if (determinant == 0.0 || !std::isfinite(determinant))
        return layer;
    // The inverse of `from`, then `onto`; in the canvas's order a, b, c, d,
    // e, f: x' = a x + c y + e, y' = b x + d y + f.
    const double i0 = from[4] / determinant;
    const double i1 = -from[1] / determinant;
    const double i3 = -from[3] / determinant;
    const double i4 = from[0] / determinant;
    const double i2 = -(i0 * from[2] + i1 * from[5]);
    const double i5 = -(i3 * from[2] + i4 * from[5]);
    layer.placement[0] = onto[0] * i0 + onto[1] * i3;
    layer.placement[1] = onto[3] * i0 + onto[4] * i3;
    layer.placement[2] = onto[0] * i1 + onto[1] * i4;
    layer.placement[3] = onto[3] * i1 + onto[4] * i4;
    layer.placement[4] = onto[0] * i2 + onto[1] * i5 + onto[2];
    layer.placement[5] = onto[3] * i2 + onto[4] * i5 + onto[5];
    return layer;
}

CurveLayer exactLayer()
{
    CurveLayer layer;
    layer.kind = CurveLayer::exact;
    return layer;
}

}  // namespace

CurveLayer curvePicture(const PixelKey& key, const std::vector<CurveStroke>& strokes,
                        const float* segments, std::size_t count)
{
    if (shown.valid && key == shown.key && strokes == shown.strokes) {
        // Work on any other picture is for a state the window left.
        job.active = false;
        return exactLayer();
    }
    if (!job.active || !(job.key == key) || !(job.strokes == strokes))
        startJob(key, strokes, segments, count);
    // A frame that cannot finish the work leaves it all to the slices, and
    // so does one that answers the pointer: while it moves the view, the
    // moved picture answers it at the cost of moving a picture.
    if (!frameAnswersPointer() && !outlastsFrame() && advanceJob(pageClock() + frameBudget))
        return exactLayer();
    // The rest in slices between events; meanwhile the last picture.
    requestSlices();
    return lastPictureAt(key);
}

CurveLayer lastPictureAt(const PixelKey& key)
{
    if (shown.valid)
        return movedTo(key);
    CurveLayer layer;
    layer.kind = CurveLayer::pending;
    return layer;
}

void curvePictureReplaced()
{
    // A key no frame has: the picture is nobody's exact one, while its
    // matrices still place it where a frame's view puts it.
    shown.key.generation = ~0ul;
    shown.strokes.clear();
    job.active = false;
}

void cancelPixelWork()
{
    job.active = false;
}

bool pixelWorkGoesOn()
{
    return job.active;
}

bool continuePixelWork(double deadline)
{
    if (!job.active)
        return false;
    if (!advanceJob(deadline))
        return true;
    glutPostRedisplay();
    return false;
}
