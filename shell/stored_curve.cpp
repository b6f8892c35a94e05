#include "stored_curve.h"

#include "../common/curve_ranges.h"
#include "../platform/platform.h"
#include "program.h"

#include <vector>

namespace {

// The curve of storedLevel is in the store.
bool stored = false;
int storedLevel = 0;

}  // namespace

bool storeCurve()
{
    const ViewerProgram& program = currentProgram();
    if (stored && storedLevel == *program.level)
        return true;
    const std::size_t segments = program.curveSegments();
    float* const room = curveStorage(segments);
    stored = false;
    if (!room)
        return false;
    beginCurveBoxes();
    const std::size_t written = program.walkCurve(room, segments);
    finishCurveBoxes();
    stored = curveStored(written);
    storedLevel = *program.level;
    return stored;
}

void drawCurve(const UnitBox& visible)
{
    static std::vector<SegmentRange> ranges;
    visibleRanges(visible, ranges);
    drawStoredCurve(ranges);
}
