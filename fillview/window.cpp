#include "window.h"

#include "../common/curve_ranges.h"
#include "../common/view.h"
#include "../shell/frame.h"
#include "../shell/watching.h"
#include "console.h"
#include "hilbert.h"
#include "icon.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <vector>

float walkEndX = 0.0f;
float walkEndY = 0.0f;

namespace {

// The world window at the initial view: it stretches with a resized window,
// but on the whole screen (F) the longer side shows more of the world, so
// that the curve keeps its proportions and stands in the middle.
constexpr UnitBox worldWindow{-10.0, 10.0, -10.0, 10.0};

UnitBox worldWindowFor(int width, int height)
{
    if (!watching.fullScreen || width <= 0 || height <= 0)
        return worldWindow;
    const double w = width;
    const double h = height;
    if (width > height)
        return {-10.0 * w / h, 10.0 * w / h, -10.0, 10.0};
    return {-10.0, 10.0, -10.0 * h / w, 10.0 * h / w};
}

// The box the curve's cells fill in world units: up and right of the first
// cell (-1..5) for D and L, down and left of it (-7..1) for R and U.
UnitBox curveBox()
{
    switch (orientation) {
    case 'R': case 'r': case 'U': case 'u':
        return {-7.0, 1.0, -7.0, 1.0};
    default:
        return {-1.0, 5.0, -1.0, 5.0};
    }
}

Framing windowFraming(int width, int height)
{
    return {worldWindowFor(width, height), curveBox(), width, height};
}

// The same in every orientation: a lesson's pen is checked against it
// before the dialogue has an orientation.
std::size_t segmentsAtLevel(int n)
{
    return hilbertSegments(n);
}

// The curve is walked in one piece: at most 65,535 segments.
float* walkStore = nullptr;
std::size_t walkRoom = 0;
int walkLevel = 0;
double walkRise = 1.0;
std::size_t walked = 0;

void startWalk(int n, double rise, float* store, std::size_t room)
{
    walkStore = store;
    walkRoom = room;
    walkLevel = n;
    walkRise = rise;
    walked = 0;
}

double walkWhole()
{
    const HilbertWalk walk = walkHilbertBetween(orientation, walkLevel, walkRise, walkStore, walkRoom);
    walkEndX = walk.endX;
    walkEndY = walk.endY;
    walked = walk.segments;
    return 1.0;
}

std::size_t endWalk()
{
    return walked;
}

// The curve of level n is its quadrants' four curves of level n - 1, each
// turned or mirrored, in order, with one segment joining each to the next.
void hilbertCopies(int n, std::vector<CopyRun>& runs)
{
    runs.clear();
    if (n <= 0)
        return;
    const std::size_t quadrant = hilbertSegments(n - 1);
    for (int c = 0; c < 4; ++c)
        runs.push_back({static_cast<std::size_t>(c) * (quadrant + 1), quadrant, c});
}

// Every point of a change's figure moves: the level below, faint under it,
// shows where they start. Walked into memory of its own once a level and
// orientation; its vertices go to no boxes, the store's being built already.
void drawLowerLevelUnder(int lower)
{
    static std::vector<float> segments;
    static int walkedLevel = -1;
    static char walkedOrientation = 0;
    if (lower != walkedLevel || orientation != walkedOrientation) {
        // The frame's pen stays as it set it.
        const float keptStep = step;
        const float keptX = penX;
        const float keptY = penY;
        segments.assign(4 * hilbertSegments(lower), 0.0f);
        segments.resize(4 * walkHilbert(orientation, lower, segments.data(),
                                         hilbertSegments(lower)).segments);
        step = keptStep;
        penX = keptX;
        penY = keptY;
        walkedLevel = lower;
        walkedOrientation = orientation;
    }
    drawLineSegments(segments.data(), segments.size() / 4);
}

// The second copy is the level below in the curve's own orientation, half
// its size in the next quadrant along: scaled by 2 about the curve box's
// corner beyond that quadrant it is the level below's curve exactly (the
// cells are powers of two: no rounding).
CopyZoom hilbertCopyZoom()
{
    switch (orientation) {
    case 'L': case 'l': return {2, 5.0, -1.0, 1};
    case 'R': case 'r': return {2, -7.0, -1.0, 1};
    case 'U': case 'u': return {2, -1.0, -7.0, 1};
    default: return {2, -1.0, 5.0, 1};
    }
}

void pointAlong(int n, double t, double& x, double& y)
{
    hilbertPointAlong(orientation, n, t, x, y);
}

}  // namespace

const ViewerProgram fillviewProgram{"fillview", "Fillview",  &fillviewIcon, &orientation,
                                    &level,     lowestLevel, highestLevel,  segmentsAtLevel,
                                    startWalk,  walkWhole,   endWalk,       windowFraming,
                                    windowFraming, applyView, hilbertNumbers, -0.9, 0.9,
                                    hilbertCopies, {1, 0, 1}, drawLowerLevelUnder,
                                    hilbertCopyZoom, pointAlong};

Framing windowFraming()
{
    int width = 0;
    int height = 0;
    viewportSize(width, height);
    return windowFraming(width, height);
}

UnitBox shownWorldBox()
{
    // An export has no window to ask.
    if (!watching.fullScreen)
        return shownBox(worldWindow);
    int width = 0;
    int height = 0;
    viewportSize(width, height);
    return shownBox(worldWindowFor(width, height));
}

// The mapping lives in the model-view matrix, as main put it there.
void applyView()
{
    const UnitBox box = shownWorldBox();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluOrtho2D(box.left, box.right, box.bottom, box.top);
}

// The mapping again when the view had to change, and while the window has
// the whole screen (where the world window follows the window's
// proportions) or has just left it.
void fitViewToViewport()
{
    static bool wholeBefore = false;
    int width = 0;
    int height = 0;
    viewportSize(width, height);
    const bool whole = watching.fullScreen;
    if (fitViewToWindow(windowFraming(width, height)) || whole || wholeBefore)
        applyView();
    wholeBefore = whole;
}

UnitBox visibleBox()
{
    int width = 0;
    int height = 0;
    viewportSize(width, height);
    return reachedBox(shownBox(worldWindowFor(width, height)), width, height);
}
