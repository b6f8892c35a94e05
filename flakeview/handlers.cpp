#include "handlers.h"

#include "../common/curve_ranges.h"
#include "../common/level_keys.h"
#include "../platform/platform.h"
#include "../common/view.h"
#include "koch.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double viewHalfExtent = 0.8;
constexpr unsigned char escapeKey = 27;
// Every vertex of the snowflake, at every level, lies in this box: x from
// -0.5 to 0.5, y from the triangle's lower corner (0.3 - sqrt(3)/2) to the
// tip of the first bump (0.3 + sqrt(3)/6), with a little to spare.
constexpr ViewBox figureBox{-0.5, 0.5, -0.567, 0.589};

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

}  // namespace

ViewWindow viewWindow()
{
    return {initialBox, figureBox, windowWidth, windowHeight};
}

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
    // A zoom the new size cannot show exactly enough comes out to one it can.
    fitViewToWindow(viewWindow());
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
