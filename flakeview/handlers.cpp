#include "handlers.h"

#include "../common/level_keys.h"
#include "../common/platform.h"
#include "koch.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr double viewHalfExtent = 0.8;
constexpr unsigned char escapeKey = 27;
}

void onReshape(int width, int height)
{
    glViewport(0, 0, width, height);
    watchForGlErrors();
    // A window with no area shows nothing; keep the last proper mapping
    // rather than divide by zero.
    if (width <= 0 || height <= 0)
        return;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double w = width;
    const double h = height;
    if (width > height)
        gluOrtho2D(-viewHalfExtent * w / h, viewHalfExtent * w / h,
                   -viewHalfExtent, viewHalfExtent);
    else
        gluOrtho2D(-viewHalfExtent, viewHalfExtent,
                   -viewHalfExtent * h / w, viewHalfExtent * h / w);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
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

void watchForGlErrors()
{
    glutIdleFunc(onIdle);
}
