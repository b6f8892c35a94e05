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
// picture moved instead; and the segments covered between looks at the
// clock.
constexpr double frameBudget = 8.0;
constexpr std::size_t segmentsPerLook = 16384;

// The last exact picture: what it was made for.
struct ShownPicture {
    bool valid = false;
    PixelKey key;
    std::vector<SegmentRange> ranges;
};
ShownPicture shown;

// The pixels being worked out: the ranges still to cover, the mask they go
// into.
struct Job {
    bool active = false;
    PixelKey key;
    std::vector<SegmentRange> ranges;
    const float* segments = nullptr;
    std::size_t count = 0;
    std::size_t total = 0;   // segments to cover in all
    std::size_t covered = 0;
    std::size_t range = 0;   // the range being covered
    std::size_t done = 0;    // its segments covered so far
    LineState state;
};
Job job;
PixelMask mask;
std::vector<std::uint32_t> picture;

LineState stateOf(const PixelKey& key)
{
    return lineState(key.projection, key.modelview, key.viewport,
                     {key.window[0], key.window[1], key.device[0], key.device[1]}, key.lineWidth,
                     key.depthBuffer != 0);
}

void startJob(const PixelKey& key, const std::vector<SegmentRange>& ranges, const float* segments,
              std::size_t count)
{
    job.active = true;
    job.key = key;
    job.ranges = ranges;
    job.segments = segments;
    job.count = count;
    job.total = 0;
    for (const SegmentRange& r : ranges)
        job.total += std::min(r.count, count > r.first ? count - r.first : 0);
    job.covered = 0;
    job.range = 0;
    job.done = 0;
    job.state = stateOf(key);
    mask.reset(key.device[0], key.device[1]);
}

// The mask becomes the shown picture: the curve's colour on the clear one.
void finishJob()
{
    picture.resize(static_cast<std::size_t>(mask.width()) * mask.height());
    const std::uint32_t curve = job.key.colour | 0xFF000000u;
    const std::uint32_t clear = job.key.clearColour | 0xFF000000u;
    for (int y = 0; y < mask.height(); ++y) {
        std::uint32_t* row = picture.data() + static_cast<std::size_t>(y) * mask.width();
        for (int x = 0; x < mask.width(); ++x)
            row[x] = mask.at(x, y) ? curve : clear;
    }
    newCurvePicture(picture, job.key.device[0]);
    shown.valid = true;
    shown.key = job.key;
    shown.ranges = job.ranges;
    job.active = false;
    reportPixelWork(1.0);
}

// Covers the job's segments until it is done (true) or the clock passes
// `deadline` (false).
bool advanceJob(double deadline)
{
    while (job.range < job.ranges.size()) {
        const SegmentRange& r = job.ranges[job.range];
        const std::size_t end = std::min(r.first + r.count, job.count);
        const std::size_t first = r.first + job.done;
        if (first >= end) {
            ++job.range;
            job.done = 0;
            continue;
        }
        const std::size_t count = std::min(end - first, segmentsPerLook);
        coverLines(job.state, job.segments + 4 * first, count, mask);
        job.done += count;
        job.covered += count;
        if (pageClock() > deadline) {
            reportPixelWork(job.total ? static_cast<double>(job.covered) / job.total : 0.0);
            return false;
        }
    }
    finishJob();
    return true;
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

CurveLayer curvePicture(const PixelKey& key, const std::vector<SegmentRange>& ranges,
                        const float* segments, std::size_t count)
{
    if (shown.valid && key == shown.key && ranges == shown.ranges)
        return exactLayer();
    if (!job.active || !(job.key == key) || job.ranges != ranges)
        startJob(key, ranges, segments, count);
    if (advanceJob(pageClock() + frameBudget))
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

void cancelPixelWork()
{
    job.active = false;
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
