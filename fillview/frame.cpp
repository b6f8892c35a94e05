#include "frame.h"

#include "../common/level_keys.h"
#include "../common/curve_ranges.h"
#include "../platform/platform.h"
#include "console.h"
#include "hilbert.h"
#include "mouse.h"

#include <GL/glut.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The curve of builtLevel, stored for drawing until the level changes, and
// where its walk left the pen.
bool built = false;
int builtLevel = 0;
float builtEndX = 0.0f;
float builtEndY = 0.0f;

float* vertexOut = nullptr;
float* vertexOutEnd = nullptr;

void storeVertex(float x, float y)
{
    if (vertexOut == vertexOutEnd)
        return;
    vertexOut[0] = x;
    vertexOut[1] = y;
    vertexOut += 2;
    boxVertex(x, y);
}

// Walks the procedure from the pen as the frame set it, into the store.
void buildCurve()
{
    const HilbertProcedure walk = hilbertFor(orientation);
    const std::size_t segments = walk ? hilbertSegments(level) : 0;
    float* const room = curveStorage(segments);
    built = false;
    if (!room)
        return;  // the next frame tries again
    vertexOut = room;
    vertexOutEnd = room + segments * 4;
    vertexSink = storeVertex;
    beginCurveBoxes();
    if (walk)
        walk(level);
    finishCurveBoxes();
    const std::size_t written = static_cast<std::size_t>(vertexOut - room) / 4;
    vertexOut = vertexOutEnd = nullptr;
    builtEndX = penX;
    builtEndY = penY;
    built = curveStored(written);
    builtLevel = level;
}

}  // namespace

void onDisplay()
{
    // pow rather than a shift: any typed level, however negative, is safe.
    step = static_cast<float>(3.0 / std::pow(2.0, level));
    penX = penY = step * 0.5f;
    if (!built || builtLevel != level) {
        buildCurve();
    } else {
        // The pen ends where the walk would leave it, walked or not.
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
