/*
 * Gathers a curve's segments into a tree of bounding boxes and walks that tree to find the
 * segments a view can show. beginCurveBoxes empties the tree, closeBlock adds a bottom box for
 * each block, and finishCurveBoxes builds the upper levels; only then can visibleRanges start from
 * a single top box. The tree, the segment count and the open block are global, so one curve is
 * held at a time.
 */
#include "curve_ranges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace curve_boxes {
// Zeroed, so `gathering` is false and vertices are ignored until beginCurveBoxes.
OpenBlock openBlock{};
}  // namespace curve_boxes

namespace {

struct Box {
    float minX, minY, maxX, maxY;
};

// levels[0] holds a box per block of segmentsPerBlock segments; each box of
// levels[k + 1] covers four of levels[k].
std::vector<std::vector<Box>> levels(1);
// Segments in closed blocks; it clips the last box of each level to the curve's end.
std::size_t segmentCount = 0;

Box joined(const Box& a, const Box& b)
{
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
            std::max(a.maxY, b.maxY)};
}

// Edges that only touch count as meeting. The view must have left <= right and bottom <= top, as
// reachedBox arranges.
bool meets(const Box& b, const UnitBox& v)
{
    return b.maxX >= v.left && b.minX <= v.right && b.maxY >= v.bottom && b.minY <= v.top;
}

bool inside(const Box& b, const UnitBox& v)
{
    return b.minX >= v.left && b.maxX <= v.right && b.minY >= v.bottom && b.maxY <= v.top;
}

// Merging looks only at the last range, which is enough because collect visits boxes in curve
// order: {0, 64} followed by 64 segments from 64 becomes {0, 128}.
void addRange(std::size_t first, std::size_t count, std::vector<SegmentRange>& ranges)
{
    if (!ranges.empty() && ranges.back().first + ranges.back().count == first)
        ranges.back().count += count;
    else
        ranges.push_back({first, count});
}

// Segments under box `index` of level `k`, clipped to the curve's end.
SegmentRange segmentsUnder(std::size_t k, std::size_t index)
{
    // With 600 segments, box 2 of level 1 spans 256 from segment 512 and is clipped to 88. The
    // index must be that of an existing box, or the unsigned subtraction would wrap.
    const std::size_t span = segmentsPerBlock * powerOfFour(static_cast<int>(k));
    const std::size_t first = index * span;
    return {first, std::min(span, segmentCount - first)};
}

void collect(std::size_t k, std::size_t index, const UnitBox& view,
             std::vector<SegmentRange>& ranges)
{
    const Box& box = levels[k][index];
    if (!meets(box, view))
        return;
    // A box wholly in view is taken without visiting its children; a bottom block is taken whole
    // even if only part of it is in view.
    if (k == 0 || inside(box, view)) {
        const SegmentRange r = segmentsUnder(k, index);
        addRange(r.first, r.count, ranges);
        return;
    }
    // The last box of a level may have fewer than four children.
    const std::size_t end = std::min(levels[k - 1].size(), 4 * index + 4);
    for (std::size_t child = 4 * index; child < end; ++child)
        collect(k - 1, child, view, ranges);
}

}  // namespace

void curve_boxes::closeBlock()
{
    levels[0].push_back({openBlock.minX, openBlock.minY, openBlock.maxX, openBlock.maxY});
    // Two vertices make a segment, so an odd one left over is not counted.
    segmentCount += openBlock.vertices / 2;
    openBlock.vertices = 0;
}

// Overwrites the open block, so it may be called only when atBlockStart is true; vertices already
// gathered would be lost.
void boxWholeBlock(float minX, float minY, float maxX, float maxY)
{
    curve_boxes::openBlock = {minX, minY, maxX, maxY, 2 * segmentsPerBlock, true};
    curve_boxes::closeBlock();
}

void beginCurveBoxes()
{
    levels.resize(1);
    levels[0].clear();
    segmentCount = 0;
    curve_boxes::openBlock.vertices = 0;
    curve_boxes::openBlock.gathering = true;
}

void finishCurveBoxes()
{
    // Closes the last, partly filled block; a lone vertex makes no segment and is dropped.
    if (curve_boxes::openBlock.vertices >= 2)
        curve_boxes::closeBlock();
    curve_boxes::openBlock.vertices = 0;
    curve_boxes::openBlock.gathering = false;
    // Ten blocks give levels of 10, 3 and 1 boxes. An empty curve adds no level.
    while (levels.back().size() > 1) {
        const std::vector<Box>& below = levels.back();
        std::vector<Box> above;
        above.reserve((below.size() + 3) / 4);
        for (std::size_t i = 0; i < below.size(); i += 4) {
            Box box = below[i];
            for (std::size_t j = i + 1; j < std::min(below.size(), i + 4); ++j)
                box = joined(box, below[j]);
            above.push_back(box);
        }
        // Adding a level may move the vectors `below` refers to, so this comes after its last use
        // and the reference is taken anew each round.
        levels.push_back(std::move(above));
    }
}

std::size_t boxedSegments()
{
    return segmentCount;
}

std::size_t curveBoxBytes()
{
    std::size_t boxes = 0;
    // Counts capacity, not size, so room kept from an earlier, longer curve is included.
    for (const std::vector<Box>& level : levels)
        boxes += level.capacity();
    return boxes * sizeof(Box);
}

UnitBox reachedBox(const UnitBox& shown, int width, int height)
{
    if (width <= 0 || height <= 0) {
        const double all = std::numeric_limits<double>::infinity();
        return {-all, all, -all, all};
    }
    // Pixels become drawing units: 6 units across 600 pixels give a reach of 3 x 6 / 600 = 0.03.
    const double reachX = lineReachPixels * std::fabs(shown.right - shown.left) / width;
    const double reachY = lineReachPixels * std::fabs(shown.top - shown.bottom) / height;
    return {std::min(shown.left, shown.right) - reachX, std::max(shown.left, shown.right) + reachX,
            std::min(shown.bottom, shown.top) - reachY, std::max(shown.bottom, shown.top) + reachY};
}

void visibleRanges(const UnitBox& box, std::vector<SegmentRange>& ranges)
{
    ranges.clear();
    // An empty curve has no top box for collect to read.
    if (segmentCount == 0)
        return;
    collect(levels.size() - 1, 0, box, ranges);
}

std::size_t visibleSegments(const UnitBox& box)
{
    std::vector<SegmentRange> ranges;
    visibleRanges(box, ranges);
    std::size_t segments = 0;
    for (const SegmentRange& range : ranges)
        segments += range.count;
    return segments;
}
