#include "page.h"

#include "../common/followed_point.h"
#include "../common/view.h"
#include "../platform/platform.h"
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
    case pageShowsLevel:
        if (!(value >= program.lowestLevel && value <= program.highestLevel))
            return;
        finishLevelChange(watching.change);
        watching.pen.active = false;
        *program.level = static_cast<int>(value);
        break;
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
