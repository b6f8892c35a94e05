#include "window.h"

#include "../common/curve_ranges.h"
#include "../shell/frame.h"
#include "frame.h"
#include "icon.h"
#include "koch.h"

#include <GL/glut.h>
#include <GL/glu.h>

namespace {

constexpr double viewHalfExtent = 0.8;
// Every vertex of the snowflake, at every level, lies in this box: x from
// -0.5 to 0.5, y from the triangle's lower corner (0.3 - sqrt(3)/2) to the
// tip of the first bump (0.3 + sqrt(3)/6), with a little to spare.
constexpr UnitBox figureBox{-0.5, 0.5, -0.567, 0.589};

// The window as the last reshape with an area left it, and what it shows at
// the initial view: the shorter side spans -0.8 to 0.8.
int windowWidth = 0;
int windowHeight = 0;
UnitBox initialBox{-viewHalfExtent, viewHalfExtent, -viewHalfExtent, viewHalfExtent};

std::size_t endWalk()
{
    return endSnowflakeWalk().segments;
}

// Each side's Koch curve is four copies of the level below at a third of
// its size, one after the other: copy q of every side takes colour q.
void snowflakeCopies(int n, std::vector<CopyRun>& runs)
{
    runs.clear();
    if (n <= 0)
        return;
    const std::size_t side = snowflakeSegments(n) / 3;
    for (std::size_t s = 0; s < 3; ++s)
        for (int q = 0; q < 4; ++q)
            runs.push_back({s * side + static_cast<std::size_t>(q) * (side / 4), side / 4, q});
}

// The first copy of the first side starts at the snowflake's corner (-0.5,
// 0.3), where that side starts, and heads the same way: scaled by 3 about
// the corner it is the level below's first side, to the bit as far as the
// turtle's rounding goes. No part of the curve is a whole snowflake of the
// level below (a closed part of a closed simple curve is all of it), so
// the zoom's end shows the level below's own picture.
CopyZoom snowflakeCopyZoom()
{
    return {3, -0.5, 0.3, 0};
}

}  // namespace

const ViewerProgram flakeviewProgram{"flakeview",
                                     "Flakeview",
                                     &flakeviewIcon,
                                     nullptr,
                                     &level,
                                     lowestLevel,
                                     highestLevel,
                                     snowflakeSegments,
                                     startSnowflakeWalk,
                                     walkSnowflakePiece,
                                     endWalk,
                                     windowFraming,
                                     framingFor,
                                     applyView,
                                     snowflakeNumbers,
                                     -0.9,
                                     0.6,
                                     snowflakeCopies,
                                     // Of each four segments that replace one of the
                                     // level below, the two beside the tip rise with
                                     // it (raiseTips); the outer thirds stay.
                                     {4, 1, 2},
                                     nullptr,
                                     snowflakeCopyZoom,
                                     snowflakePointAlong};

Framing windowFraming()
{
    return {initialBox, figureBox, windowWidth, windowHeight};
}

Framing framingFor(int width, int height)
{
    return {initialViewBox(width, height), figureBox, width, height};
}

void applyView()
{
    const UnitBox box = shownBox(initialBox);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(box.left, box.right, box.bottom, box.top);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void onReshape(int width, int height)
{
    glViewport(0, 0, width, height);
    watchForGlErrors();
    // A window with no area shows nothing; keep the last proper mapping
    // rather than divide by zero.
    if (width <= 0 || height <= 0)
        return;

    // The layout in the window's own pixels, at any window scale.
    viewportSize(windowWidth, windowHeight);
    initialBox = initialViewBox(windowWidth, windowHeight);
    // A zoom the new size cannot show exactly enough comes out to one it can.
    fitViewToWindow(windowFraming());
    applyView();
}

UnitBox initialViewBox(int width, int height)
{
    const double w = width;
    const double h = height;
    if (width > height)
        return {-viewHalfExtent * w / h, viewHalfExtent * w / h, -viewHalfExtent, viewHalfExtent};
    return {-viewHalfExtent, viewHalfExtent, -viewHalfExtent * h / w, viewHalfExtent * h / w};
}

UnitBox visibleBox()
{
    return reachedBox(shownBox(initialBox), windowWidth, windowHeight);
}
