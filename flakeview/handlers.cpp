#include "handlers.h"

#include "../common/curve_ranges.h"
#include "../common/level_keys.h"
#include "../platform/platform.h"
#include "../common/view.h"
#include "koch.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double viewHalfExtent = 0.8;
constexpr unsigned char escapeKey = 27;
// No vertex of the snowflake lies farther than this from the origin on
// either axis: the zoom stops where floats get too coarse for it.
constexpr double figureReach = 0.6;

// The window as the last reshape with an area left it, and what it shows at
// the initial view: the shorter side spans -0.8 to 0.8.
int windowWidth = 0;
int windowHeight = 0;
ViewBox initialBox{-viewHalfExtent, viewHalfExtent, -viewHalfExtent, viewHalfExtent};

void applyView()
{
    const ViewBox box = shownBox(initialBox);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(box.left, box.right, box.bottom, box.top);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

ViewWindow viewWindow()
{
    const double unitsPerPixel = 2 * viewHalfExtent / std::min(windowWidth, windowHeight);
    return {initialBox, windowWidth, windowHeight, highestZoomNotch(unitsPerPixel, figureReach)};
}

}  // namespace

void onReshape(int width, int height)
{
    glViewport(0, 0, width, height);
    watchForGlErrors();
    // A window with no area shows nothing; keep the last proper mapping
    // rather than divide by zero.
    if (width <= 0 || height <= 0)
        return;

    windowWidth = width;
    windowHeight = height;
    initialBox = initialViewBox(width, height);
    applyView();
}

ViewBox initialViewBox(int width, int height)
{
    const double w = width;
    const double h = height;
    if (width > height)
        return {-viewHalfExtent * w / h, viewHalfExtent * w / h, -viewHalfExtent, viewHalfExtent};
    return {-viewHalfExtent, viewHalfExtent, -viewHalfExtent * h / w, viewHalfExtent * h / w};
}

void onKeyboard(unsigned char key, int, int)
{
    if (key == escapeKey)
        std::exit(0);
}

void onSpecialKey(int key, int, int)
{
    if (stepLevel(key, level, lowestLevel, highestLevel))
        glutPostRedisplay();
}

void onIdle()
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        glutIdleFunc(nullptr);
        return;
    }
    std::fputs("OpenGL ERROR: ", stderr);
    std::fputs(glErrorText(error), stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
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

ViewBox visibleBox()
{
    return reachedBox(shownBox(initialBox), windowWidth, windowHeight);
}

void watchForGlErrors()
{
    glutIdleFunc(onIdle);
}
