/*
 * Applies numbered requests, each carrying one double, to the shared view and watching state, and
 * packs the running motions into a flat array of doubles and back. A request passes one finiteness
 * check, then its own case, and view changes share a refit before the redraw. The packing half
 * holds a level change, the pen and a zoom into a copy; readMotion and writeMotion must agree on
 * the order of the numbers, since position alone identifies them.
 */
#include "page.h"

#include "../common/followed_point.h"
#include "../common/view.h"
#include "../platform/platform.h"
#include "frame.h"
#include "program.h"
#include "watching.h"

#include <GL/glut.h>

#include <algorithm>
#include <cmath>

void answerPageRequest(int request, double value)
{
    // What is not a number, or not a finite one, asks for nothing; every
    // other value is brought within its range before it is converted.
    if (!std::isfinite(value))
        return;
    const ViewerProgram& program = currentProgram();
    bool redraw = true;
    bool viewChanged = false;
    // What the page asks of the level or the view ends a zoom into a copy.
    if (request == pageShowsLevel || request == pageShowsZoomNotches ||
        request == pageShowsCentreX || request == pageShowsCentreY)
        endZoomIntoCopy();
    switch (request) {
    case pageScrubsLevelChange:
        redraw = scrubLastChange(value);
        break;
    case pageReducesMotion:
        reduceMotion(value != 0.0);
        redraw = false;
        break;
    // A level out of range is dropped, while a fraction within it is cut: 3.7 shows level 3. The
    // running change and the pen stop before the level is written, as both belong to the level
    // being left.
    case pageShowsLevel:
        if (!(value >= program.lowestLevel && value <= program.highestLevel))
            return;
        finishLevelChange(watching.change);
        watching.pen.active = false;
        *program.level = static_cast<int>(value);
        break;
    // Clamped while still a double, because converting a value beyond int's range is undefined.
    case pageShowsZoomNotches:
        zoomNotches = static_cast<int>(
            std::clamp(value, 0.0, static_cast<double>(highestZoomNotch(program.framing()))));
        viewChanged = true;
        break;
    case pageShowsCentreX:
        panX = value;
        viewChanged = true;
        break;
    case pageShowsCentreY:
        panY = value;
        viewChanged = true;
        break;
    case pageShowsColours:
        watching.colourByPosition = value != 0.0;
        break;
    case pageShowsNumbers:
        watching.numbersShown = value != 0.0;
        break;
    case pageShowsCopies:
        watching.copiesShown = value != 0.0;
        break;
    // With 2.5 or -1 the point goes off and pointStep keeps its last value.
    case pageShowsPoint:
        // A step between the twelfths, or none, leaves the point off.
        watching.pointFollowed = value >= 0.0 && value <= followedPointSteps &&
                                 value == std::floor(value);
        if (watching.pointFollowed)
            watching.pointStep = static_cast<int>(value);
        break;
    default:
        return;
    }
    if (viewChanged) {
        fitViewToWindow(program.framing());
        program.applyView();
    }
    if (redraw)
        glutPostRedisplay();
}

namespace {

constexpr int levelChangeNumbers = 7;
constexpr int tracingNumbers = 6;
// One leading flag, two level changes and the pen: 1 + 2 * 7 + 6 = 21 numbers. The flag is at 0,
// the change at 1 to 7, the pen at 8 to 13 and the zoom at 14 to 20.
constexpr int motionCount = 1 + 2 * levelChangeNumbers + tracingNumbers;
static_assert(motionCount <= motionNumbers, "the platform's room for the motion");

// Returns the place after its last number, so the next motion is written from there. A field added
// here needs the same position in readChange and a larger levelChangeNumbers.
double* writeChange(const LevelChange& change, double* to)
{
    const double numbers[levelChangeNumbers] = {
        change.active ? 1.0 : 0.0, static_cast<double>(change.from), static_cast<double>(change.to),
        change.t, change.paused ? 1.0 : 0.0, change.zeroAt, change.milliseconds};
    return std::copy(numbers, numbers + levelChangeNumbers, to);
}

const double* readChange(const double* from, LevelChange& change)
{
    change.active = from[0] != 0.0;
    change.from = static_cast<int>(from[1]);
    change.to = static_cast<int>(from[2]);
    change.t = from[3];
    change.paused = from[4] != 0.0;
    change.zeroAt = from[5];
    change.milliseconds = from[6];
    return from + levelChangeNumbers;
}

}  // namespace

// Advances copies, so asking about a later time leaves the window's own motions as they stand; a
// negative time reads them unadvanced.
int readMotion(double time, double* values)
{
    LevelChange change = watching.change;
    Tracing pen = watching.pen;
    LevelChange zoom = watching.zoom;
    if (time >= 0.0) {
        advanceLevelChange(change, time);
        advanceTracing(pen, time);
        advanceLevelChange(zoom, time);
    }
    const bool goesOn = (change.active && !change.paused) || (pen.active && !pen.paused);
    // An active zoom clears the flag even while the change or the pen runs.
    values[0] = goesOn && !zoom.active ? 1.0 : 0.0;
    double* to = writeChange(change, values + 1);
    const double penNumbers[tracingNumbers] = {
        pen.active ? 1.0 : 0.0, static_cast<double>(pen.total), pen.drawn,
        static_cast<double>(pen.pace), pen.paused ? 1.0 : 0.0, pen.lastTime};
    to = std::copy(penNumbers, penNumbers + tracingNumbers, to);
    writeChange(zoom, to);
    return motionCount;
}

// Takes only a complete set, and skips values[0], which readMotion derives from the rest.
void writeMotion(const double* values, int count)
{
    if (count != motionCount)
        return;
    LevelChange change;
    LevelChange zoom;
    Tracing pen;
    const double* from = readChange(values + 1, change);
    pen.active = from[0] != 0.0;
    pen.total = static_cast<std::size_t>(from[1]);
    pen.drawn = from[2];
    pen.pace = static_cast<int>(from[3]);
    pen.paused = from[4] != 0.0;
    pen.lastTime = from[5];
    readChange(from + tracingNumbers, zoom);
    restoreMotion(change, pen, zoom);
    reportWhatIsWatched(*currentProgram().level);
}
