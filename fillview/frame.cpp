#include "frame.h"

#include "../common/level_keys.h"
#include "../common/curve_ranges.h"
#include "../platform/platform.h"
#include "console.h"
#include "hilbert.h"
#include "mouse.h"

#include <GL/glut.h>

#include <cstdlib>
#include <vector>

namespace {

// The curve of builtLevel, stored for drawing until the level changes, and
// where its walk left the pen.
bool built = false;
int builtLevel = 0;
float builtEndX = 0.0f;
float builtEndY = 0.0f;

// Walks the procedure into the store.
void buildCurve()
{
    const std::size_t segments = hilbertFor(orientation) ? hilbertSegments(level) : 0;
    float* const room = curveStorage(segments);
    built = false;
    if (!room)
        return;  // the next frame tries again
    beginCurveBoxes();
    const HilbertWalk walk = walkHilbert(orientation, level, room, segments);
    finishCurveBoxes();
    builtEndX = walk.endX;
    builtEndY = walk.endY;
    built = curveStored(walk.segments);
    builtLevel = level;
}

}  // namespace

void onDisplay()
{
    startPen(level);
    if (!built || builtLevel != level)
        buildCurve();
    // The pen ends where the walk would leave it, walked or not.
    if (built) {
        penX = builtEndX;
        penY = builtEndY;
    }
    glLineWidth(2.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3d(0.111, 0.5, 0.5);
    if (built) {
        fitViewToViewport();
        // Only what the window can show: the same pixels, fewer segments.
        static std::vector<SegmentRange> ranges;
        visibleRanges(visibleBox(), ranges);
        drawStoredCurve(ranges);
    }
    glutSwapBuffers();
    glFlush();
    reportPicture(level, orientation);
}

void onKeyboard(unsigned char key, int, int)
{
    if (key == 27)  // Esc
        std::exit(0);
}

void onSpecialKey(int key, int, int)
{
    if (stepLevel(key, level, lowestLevel, highestLevel))
        glutPostRedisplay();
}
