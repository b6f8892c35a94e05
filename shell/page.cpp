/*
 * Turns one request number and its value into a change of the shared watching state, the level or
 * the view. Two flags then settle what follows: a changed view is refitted and applied before the
 * redisplay is posted. An unknown request or a level out of bounds returns before either step.
 */
#include "page.h"

#include "../common/view.h"
#include "../platform/platform.h"
#include "program.h"
#include "watching.h"

#include <GL/glut.h>

#include <cmath>

void answerPageRequest(int request, double value)
{
    const ViewerProgram& program = currentProgram();
    bool redraw = true;
    bool viewChanged = false;
    switch (request) {
    case pageScrubsLevelChange:
        redraw = scrubLastChange(value);
        break;
    case pageReducesMotion:
        reduceMotion(value != 0.0);
        // The flag is only read at the next level step, so the picture stays as it is.
        redraw = false;
        break;
    case pageShowsLevel:
        // Negated so that NaN, which fails both comparisons, is refused as well.
        if (!(value >= program.lowestLevel && value <= program.highestLevel))
            return;
        finishLevelChange(watching.change);
        watching.pen.active = false;
        *program.level = static_cast<int>(value);
        break;
    case pageShowsZoomNotches:
        zoomNotches = std::isfinite(value) && value > 0 ? static_cast<int>(value) : 0;
        viewChanged = true;
        break;
    case pageShowsCentreX:
        panX = std::isfinite(value) ? value : 0.0;
        viewChanged = true;
        break;
    case pageShowsCentreY:
        panY = std::isfinite(value) ? value : 0.0;
        viewChanged = true;
        break;
    case pageShowsColours:
        watching.colourByPosition = value != 0.0;
        break;
    case pageShowsNumbers:
        watching.numbersShown = value != 0.0;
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
