#include "stored_curve.h"

#include "../common/curve_ranges.h"
#include "../platform/platform.h"
#include "program.h"

#include <GL/glut.h>

#include <vector>

namespace {

// The curve of storedLevel is in the store; or the curve of walkedLevel is
// being walked into it, in slices that have not ended yet.
bool stored = false;
int storedLevel = 0;
bool walking = false;
int walkedLevel = 0;
bool walkedInOneGo = false;

bool walkSome(double deadline)
{
    const ViewerProgram& program = currentProgram();
    for (;;) {
        const double done = program.walkPiece();
        if (done >= 1.0)
            break;
        if (timeToStop(deadline)) {
            reportCurveWalk(done);
            return true;
        }
    }
    finishCurveBoxes();
    stored = curveStored(program.endWalk());
    storedLevel = walkedLevel;
    walking = false;
    reportCurveWalk(1.0);
    // A walk that outlasted its frame: the frame that shows it.
    if (!walkedInOneGo)
        glutPostRedisplay();
    return false;
}

}  // namespace

bool storeCurve()
{
    const ViewerProgram& program = currentProgram();
    const int level = *program.level;
    if (stored && storedLevel == level)
        return true;
    if (walking && walkedLevel == level)
        return false;  // the walk goes on between events
    // A walk of another level still going is given up.
    const std::size_t segments = program.curveSegments();
    float* const room = curveStorage(segments);
    stored = false;
    walking = false;
    if (!room)
        return false;  // the next frame tries again
    beginCurveBoxes();
    program.startWalk(room, segments);
    walking = true;
    walkedLevel = level;
    walkedInOneGo = true;
    const bool done = runInSlices(walkSome);
    walkedInOneGo = false;
    return done && stored;
}

void drawCurve(const UnitBox& visible)
{
    static std::vector<SegmentRange> ranges;
    visibleRanges(visible, ranges);
    drawStoredCurve(ranges);
}
