#include "clock.h"

#include "watching.h"

#include <GL/glut.h>

namespace {

constexpr unsigned int tickMilliseconds = 16;
bool ticking = false;

void onTick(int)
{
    ticking = false;
    if (tick(glutGet(GLUT_ELAPSED_TIME)))
        glutPostRedisplay();
    keepTicking();
}

}  // namespace

void keepTicking()
{
    if (ticking || !moving())
        return;
    ticking = true;
    glutTimerFunc(tickMilliseconds, onTick, 0);
}
