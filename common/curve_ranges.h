// Which parts of a stored curve a window can show. The curve is kept in
// curve order; as its vertices are written, they are gathered into boxes over
// blocks of consecutive segments, and boxes of four neighbouring blocks into
// boxes over four times as many, up to one box over the whole curve. A frame
// then draws only the blocks whose boxes meet the window. Both curves keep
// their pieces together (a block of 4^k segments is one small copy of the
// curve), so a deep zoom meets few blocks. Pure arithmetic, no OpenGL.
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

// Segments per block at the bottom of the hierarchy: its boxes cost 1/64 of the
// curve's memory, the boxes above them a third of that again.
constexpr std::size_t segmentsPerBlock = 64;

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
// The block being gathered; boxVertex closes it once it is full.
struct OpenBlock {
    float minX, minY, maxX, maxY;
    std::size_t vertices;
    bool gathering;
};
extern OpenBlock openBlock;
void closeBlock();
}  // namespace curve_boxes

inline void boxVertex(float x, float y)
{
    curve_boxes::OpenBlock& block = curve_boxes::openBlock;
    if (!block.gathering)
        return;
    if (block.vertices == 0) {
        block.minX = block.maxX = x;
        block.minY = block.maxY = y;
    } else {
        block.minX = x < block.minX ? x : block.minX;
        block.maxX = x > block.maxX ? x : block.maxX;
        block.minY = y < block.minY ? y : block.minY;
        block.maxY = y > block.maxY ? y : block.maxY;
    }
    if (++block.vertices == 2 * segmentsPerBlock)
        curve_boxes::closeBlock();
}

// The same for a whole segment at once, for writers that have both ends at
// hand: half the bookkeeping of two vertices.
inline void boxSegment(float x0, float y0, float x1, float y1)
{
    curve_boxes::OpenBlock& block = curve_boxes::openBlock;
    if (!block.gathering)
        return;
    const float loX = x0 < x1 ? x0 : x1;
    const float hiX = x0 < x1 ? x1 : x0;
    const float loY = y0 < y1 ? y0 : y1;
    const float hiY = y0 < y1 ? y1 : y0;
    if (block.vertices == 0) {
        block.minX = loX;
        block.maxX = hiX;
        block.minY = loY;
        block.maxY = hiY;
    } else {
        block.minX = loX < block.minX ? loX : block.minX;
        block.maxX = hiX > block.maxX ? hiX : block.maxX;
        block.minY = loY < block.minY ? loY : block.minY;
        block.maxY = hiY > block.maxY ? hiY : block.maxY;
    }
    block.vertices += 2;
    if (block.vertices == 2 * segmentsPerBlock)
        curve_boxes::closeBlock();
}

// For writers that know a box around the next segmentsPerBlock segments
// without looking at them: true when a block starts here, and then
// boxWholeBlock(box) stands for boxing those segments one by one.
inline bool atBlockStart()
{
    return curve_boxes::openBlock.gathering && curve_boxes::openBlock.vertices == 0;
}
void boxWholeBlock(float minX, float minY, float maxX, float maxY);

// Segments in the boxes built last.
std::size_t boxedSegments();

// Bytes the boxes take, for the benchmarks.
std::size_t curveBoxBytes();

// The box of drawing units that a width x height window showing `shown`
// across it may light: `shown` widened by lineReachPixels on every side.
// Everything when the window has no area.
UnitBox reachedBox(const UnitBox& shown, int width, int height);

// The segment ranges whose boxes meet `box`, in curve order, neighbouring
// ones merged; `ranges` is cleared first. A curve that is all inside yields
// one range of every segment.
void visibleRanges(const UnitBox& box, std::vector<SegmentRange>& ranges);

// How many segments those ranges hold, for the tests and the benchmarks.
std::size_t visibleSegments(const UnitBox& box);
