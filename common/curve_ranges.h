// Which parts of a stored curve a window can show. The curve is kept in
// curve order; as its vertices are written, they are gathered into boxes over
// runs of consecutive segments, and boxes of four neighbouring runs into
// boxes over four times as many, up to one box over the whole curve. A frame
// then draws only the runs whose boxes meet the window. Both curves keep
// their pieces together (a run of 4^k segments is one small copy of the
// curve), so a deep zoom meets few runs. Pure arithmetic, no OpenGL.
#pragma once

#include "view.h"

#include <cstddef>
#include <vector>

// Consecutive segments of the stored curve: `count` from segment `first`.
struct SegmentRange {
    std::size_t first;
    std::size_t count;

    bool operator==(const SegmentRange& other) const
    {
        return first == other.first && count == other.count;
    }
};

// 4^n, the size of a curve of level n counted in its level-0 pieces (both
// curves replace each piece with four): 1 for n <= 0, and at most 4^30.
inline std::size_t powerOfFour(int n)
{
    return std::size_t{1} << (2 * (n <= 0 ? 0 : n < 30 ? n : 30));
}

// Segments per run at the bottom of the hierarchy: its boxes cost 1/64 of the
// curve's memory, the boxes above them a third of that again.
constexpr std::size_t segmentsPerRun = 64;

// How far beyond the window, in pixels on either axis, a segment may lie and
// still be drawn: a 2-pixel line reaches one pixel from its centre line, and
// the renderer's rounding and other drivers' triangles a little further.
constexpr double lineReachPixels = 3.0;

// Building, while the curve is written: beginCurveBoxes, then every vertex
// in curve order (two per segment), then finishCurveBoxes. Vertices given
// outside that (a curve walked for another purpose) are ignored.
void beginCurveBoxes();
void finishCurveBoxes();

namespace curve_boxes {
// The run being gathered; boxVertex closes it once it is full.
struct OpenRun {
    float minX, minY, maxX, maxY;
    std::size_t vertices;
    bool gathering;
};
extern OpenRun openRun;
void closeRun();
}  // namespace curve_boxes

inline void boxVertex(float x, float y)
{
    curve_boxes::OpenRun& run = curve_boxes::openRun;
    if (!run.gathering)
        return;
    if (run.vertices == 0) {
        run.minX = run.maxX = x;
        run.minY = run.maxY = y;
    } else {
        run.minX = x < run.minX ? x : run.minX;
        run.maxX = x > run.maxX ? x : run.maxX;
        run.minY = y < run.minY ? y : run.minY;
        run.maxY = y > run.maxY ? y : run.maxY;
    }
    if (++run.vertices == 2 * segmentsPerRun)
        curve_boxes::closeRun();
}

// The same for a whole segment at once, for writers that have both ends at
// hand: half the bookkeeping of two vertices.
inline void boxSegment(float x0, float y0, float x1, float y1)
{
    curve_boxes::OpenRun& run = curve_boxes::openRun;
    if (!run.gathering)
        return;
    const float loX = x0 < x1 ? x0 : x1;
    const float hiX = x0 < x1 ? x1 : x0;
    const float loY = y0 < y1 ? y0 : y1;
    const float hiY = y0 < y1 ? y1 : y0;
    if (run.vertices == 0) {
        run.minX = loX;
        run.maxX = hiX;
        run.minY = loY;
        run.maxY = hiY;
    } else {
        run.minX = loX < run.minX ? loX : run.minX;
        run.maxX = hiX > run.maxX ? hiX : run.maxX;
        run.minY = loY < run.minY ? loY : run.minY;
        run.maxY = hiY > run.maxY ? hiY : run.maxY;
    }
    run.vertices += 2;
    if (run.vertices == 2 * segmentsPerRun)
        curve_boxes::closeRun();
}

// For writers that know a box around the next segmentsPerRun segments
// without looking at them: true when a run starts here, and then
// boxWholeRun(box) stands for boxing those segments one by one.
inline bool atRunStart()
{
    return curve_boxes::openRun.gathering && curve_boxes::openRun.vertices == 0;
}
void boxWholeRun(float minX, float minY, float maxX, float maxY);

// Segments in the boxes built last.
std::size_t boxedSegments();

// Bytes the boxes take, for the benchmarks.
std::size_t curveBoxBytes();

// The box of drawing units that a width x height window showing `shown`
// across it may light: `shown` widened by lineReachPixels on every side.
// Everything when the window has no area.
ViewBox reachedBox(const ViewBox& shown, int width, int height);

// The segment ranges whose boxes meet `box`, in curve order, neighbouring
// ones merged; `ranges` is cleared first. A curve that is all inside yields
// one range of every segment.
void visibleRanges(const ViewBox& box, std::vector<SegmentRange>& ranges);

// How many segments those ranges hold, for the tests and the benchmarks.
std::size_t visibleSegments(const ViewBox& box);
