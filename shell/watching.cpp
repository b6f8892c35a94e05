/*
 * Keeps the one shared state of what moves or shows over the figure, and changes it for the keys,
 * the clock and the browser's page. Three motions live in it: a level change, a zoom into a copy
 * and the pen; a key that starts one ends the others first. The zoom alone also alters the view,
 * so whatever starts, moves or ends it must then carry its state into the view. Most functions
 * return whether the picture must be drawn again.
 */
#include "watching.h"

#include "../common/copy_zoom.h"
#include "../common/followed_point.h"
#include "../common/view.h"
#include "../platform/platform.h"
#include "program.h"

#include <GL/glut.h>

Watching watching;

namespace {

bool motionReduced = false;

// Milliseconds on GLUT's clock; the starts and pauses below are stamped with it, so tick's times
// must count from the same origin.
double now()
{
    return glutGet(GLUT_ELAPSED_TIME);
}

// The zoom's place in the view as the zoom stands: the mapping again.
void showZoomInView()
{
    const ViewerProgram& program = currentProgram();
    const LevelChange& zoom = watching.zoom;
    // With no zoom active the default mapping goes in, which is how an ended zoom leaves the view.
    copyZoomView = zoom.active ? copyZoomViewAt(program.copyZoom(), zoom.t) : CopyZoomView{};
    program.applyView();
}

// A zoom into a copy of level `from` from the first view, T at 0 now.
void startZoom(int from)
{
    resetView();
    startLevelChange(watching.zoom, from, from - 1, now());
    // Set after the start, so that this duration is the one that stands.
    watching.zoom.milliseconds = copyZoomMilliseconds;
}

}  // namespace

// Returns true on each path: ending a zoom, refusing one and starting one all ask for a redraw.
// Ending does not give the level back.
bool zoomIntoCopy()
{
    if (endZoomIntoCopy())
        return true;
    const ViewerProgram& program = currentProgram();
    const int from = *program.level;
    // A refusal only raises the flag; a change or pen under way goes on.
    if (from <= 0 || from <= program.lowestLevel) {
        watching.zoomRefused = true;
        return true;
    }
    finishLevelChange(watching.change);
    watching.pen.active = false;
    watching.penLast = false;
    // Needs the level from before the drop: from level 3 the zoom runs from 3 to 2, and the
    // program's level is 2 from the start.
    startZoom(from);
    *program.level = from - 1;
    // The zoom stays active at its end, so the keys can still step through it.
    if (motionReduced) {
        watching.zoom.t = 1.0;
        watching.zoom.paused = true;
    }
    showZoomInView();
    return true;
}

void pauseZoomIntoCopy(int from, double t)
{
    startZoom(from);
    pauseLevelChange(watching.zoom, true, now());
    // Comes after the pause, so that the caller's t is the one shown.
    watching.zoom.t = t;
    showZoomInView();
}

bool endZoomIntoCopy()
{
    if (!watching.zoom.active)
        return false;
    finishLevelChange(watching.zoom);
    showZoomInView();
    return true;
}

bool forgetZoomRefusal()
{
    const bool was = watching.zoomRefused;
    watching.zoomRefused = false;
    return was;
}

// The setting flips even with no point followed, but then nothing on the picture changes.
bool toggleTrail()
{
    watching.trailShown = !watching.trailShown;
    return watching.pointFollowed;
}

// Switching on waits for the next level change; switching off ends one under way, and only that
// needs a redraw.
bool toggleFollowingChanges()
{
    watching.followChanges = !watching.followChanges;
    if (watching.followChanges || !watching.change.active)
        return false;
    finishLevelChange(watching.change);
    return true;
}

// Only the first active motion is toggled, in the order zoom, change, pen.
bool togglePause()
{
    if (watching.zoom.active) {
        pauseLevelChange(watching.zoom, !watching.zoom.paused, now());
        // Resuming can end the zoom, and its mapping must then leave the view.
        if (!watching.zoom.active)
            showZoomInView();
        return true;
    }
    if (watching.change.active) {
        pauseLevelChange(watching.change, !watching.change.paused, now());
        return !watching.change.active;  // resumed at its end: the last picture
    }
    if (watching.pen.active) {
        pauseTracing(watching.pen, !watching.pen.paused, now());
        return !watching.pen.active;
    }
    return false;
}

bool stepWhilePaused(int direction)
{
    if (watching.zoom.active) {
        if (!stepLevelChange(watching.zoom, direction))
            return false;
        showZoomInView();
        return true;
    }
    if (watching.change.active)
        return stepLevelChange(watching.change, direction);
    if (watching.pen.active)
        return stepTracing(watching.pen, direction);
    return false;
}

bool togglePen()
{
    if (watching.pen.active) {
        watching.pen.active = false;
        return true;
    }
    finishLevelChange(watching.change);
    endZoomIntoCopy();
    const ViewerProgram& program = currentProgram();
    // The count is taken at the current level, which a zoom just ended has already lowered by one.
    startTracing(watching.pen, program.curveSegments(*program.level), now());
    watching.penLast = true;
    return true;
}

bool changeTracingPace(int direction)
{
    const ViewerProgram& program = currentProgram();
    // The pace call stands first so that it runs without a pen too; the new pace then waits for
    // the next pen.
    return changeTracingPace(watching.pen, direction, program.curveSegments(*program.level)) &&
           watching.pen.active;
}

bool toggleColour()
{
    watching.colourByPosition = !watching.colourByPosition;
    return true;
}

bool toggleNumbers()
{
    watching.numbersShown = !watching.numbersShown;
    return true;
}

bool toggleHelp()
{
    watching.helpShown = !watching.helpShown;
    return true;
}

bool toggleStateLine()
{
    watching.stateLineShown = !watching.stateLineShown;
    return true;
}

bool forgetRecordedFile()
{
    if (watching.recordedFile.empty())
        return false;
    watching.recordedFile.clear();
    return watching.stateLineShown;
}

bool toggleFullScreen()
{
    watching.fullScreen = !watching.fullScreen;
    showFullScreen(watching.fullScreen);
    return true;
}

bool togglePointFollowed()
{
    watching.pointFollowed = !watching.pointFollowed;
    return true;
}

// Steps run from 0 to followedPointSteps, both included; a move past either end is refused, not
// wrapped.
bool movePointFollowed(int direction)
{
    const int step = watching.pointStep + direction;
    if (!watching.pointFollowed || step < 0 || step > followedPointSteps)
        return false;
    watching.pointStep = step;
    return true;
}

bool toggleCopies()
{
    watching.copiesShown = !watching.copiesShown;
    return true;
}

bool toggleNewParts()
{
    watching.newPartsShown = !watching.newPartsShown;
    return true;
}

bool hideHelp()
{
    if (!watching.helpShown)
        return false;
    watching.helpShown = false;
    return true;
}

void levelStepped(int before)
{
    const int after = *currentProgram().level;
    watching.pen.active = false;
    watching.penLast = false;
    // A change still going, or paused, ends at once; the new one is followed
    // unless the last one was paused.
    const bool wasPaused = watching.change.active && watching.change.paused;
    // Must follow the reading of wasPaused, since it ends the change that was asked about.
    finishLevelChange(watching.change);
    endZoomIntoCopy();
    watching.zoomRefused = false;
    if (!watching.followChanges || wasPaused)
        return;
    startLevelChange(watching.change, before, after, now());
    watching.changeSeen = true;
    if (motionReduced) {
        watching.change.t = 1.0;
        watching.change.paused = true;
    }
}

bool moving()
{
    return (watching.change.active && !watching.change.paused) ||
           (watching.zoom.active && !watching.zoom.paused) ||
           (watching.pen.active && !watching.pen.paused);
}

bool tick(double time)
{
    // Each result gets its own variable: joined directly with ||, the first motion to move would
    // keep the others from advancing.
    const bool changed = advanceLevelChange(watching.change, time);
    const bool drawn = advanceTracing(watching.pen, time);
    const bool zoomed = advanceLevelChange(watching.zoom, time);
    if (zoomed)
        showZoomInView();
    return changed || drawn || zoomed;
}

void restoreMotion(const LevelChange& change, const Tracing& pen, const LevelChange& zoom)
{
    const LevelChange& was = watching.zoom;
    // Compared before the assignments, because `was` refers to the very zoom they overwrite.
    const bool zoomMoved = zoom.active != was.active || zoom.t != was.t || zoom.from != was.from;
    watching.change = change;
    watching.pen = pen;
    watching.zoom = zoom;
    if (zoomMoved)
        showZoomInView();
}

void reduceMotion(bool reduced)
{
    motionReduced = reduced;
}

bool scrubLastChange(double t)
{
    if (!watching.changeSeen)
        return false;
    endZoomIntoCopy();
    watching.pen.active = false;
    watching.penLast = false;
    // Woken without a new start, so it keeps the levels of the last change followed. A t of 1.7 is
    // held to 1.0, and -0.2 to 0.0.
    watching.change.active = true;
    watching.change.paused = true;
    watching.change.t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
    return true;
}

std::size_t segmentsToDraw(std::size_t total)
{
    if (!watching.pen.active)
        return total;
    const std::size_t drawn = tracedSegments(watching.pen);
    // Capped at the caller's total: 17 traced of 192 gives 17, but of 12 gives 12.
    return drawn < total ? drawn : total;
}
