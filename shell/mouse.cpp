/*
 * Passes mouse events with the current program's framing to the common view code, and reapplies
 * the mapping and requests a redraw only when it returns true.
 */
#include "mouse.h"

#include "../common/view.h"
#include "program.h"

#include <GL/glut.h>

namespace {

void showChangedView()
{
    currentProgram().applyView();
    glutPostRedisplay();
}

}  // namespace

void onMouse(int button, int state, int x, int y)
{
    if (viewMouse(currentProgram().framing(), button, state, x, y))
        showChangedView();
}

void onMotion(int x, int y)
{
    if (viewMotion(currentProgram().framing(), x, y))
        showChangedView();
}

void onWindowStatus(int state)
{
    if (state == GLUT_HIDDEN)
        endDrag();
}
