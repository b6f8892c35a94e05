#include "clock.h"

#include "../platform/platform.h"
#include "watching.h"

#include <GL/glut.h>

namespace {

constexpr unsigned int tickMilliseconds = 16;
// How soon to look again while the last picture is still being worked out.
constexpr unsigned int waitMilliseconds = 2;
bool ticking = false;

void onTick(int)
{
    ticking = false;
    // Where a picture takes longer than a tick to work out (the browser),
    // the motion moves on as soon as the last picture has been shown whole;
    // it keeps to the clock, with fewer pictures.
    if (pictureBeingWorkedOut()) {
        if (moving()) {
            ticking = true;
            glutTimerFunc(waitMilliseconds, onTick, 0);
        }
        return;
    }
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
