#include "mouse.h"

#include "../common/curve_ranges.h"
#include "../common/view.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <algorithm>

namespace {

// The world window at the initial view, and how far from the origin any
// vertex can lie on either axis: the zoom stops where floats get too coarse.
constexpr ViewBox worldWindow{-10.0, 10.0, -10.0, 10.0};
constexpr double curveReach = 7.0;

ViewWindow viewWindow()
{
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    // The finer of the two axes decides, since the window stretches.
    const double unitsPerPixel = (worldWindow.right - worldWindow.left) / std::max(width, height);
    return {worldWindow, width, height, highestZoomNotch(unitsPerPixel, curveReach)};
}

}  // namespace

// The mapping lives in the model-view matrix, as main put it there.
void applyView()
{
    const ViewBox box = shownBox(worldWindow);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluOrtho2D(box.left, box.right, box.bottom, box.top);
}

ViewBox visibleBox()
{
    // The viewport, which the default reshape keeps at the window's size:
    // asked of OpenGL, it costs no round trip to the window system per frame.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return reachedBox(shownBox(worldWindow), viewport[2], viewport[3]);
}

void onMouse(int button, int state, int x, int y)
{
    if (viewMouse(viewWindow(), button, state, x, y)) {
        applyView();
        glutPostRedisplay();
    }
}

void onMotion(int x, int y)
{
    if (viewMotion(viewWindow(), x, y)) {
        applyView();
        glutPostRedisplay();
    }
}
