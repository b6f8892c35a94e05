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
    if (viewMouse(currentProgram().viewWindow(), button, state, x, y))
        showChangedView();
}

void onMotion(int x, int y)
{
    if (viewMotion(currentProgram().viewWindow(), x, y))
        showChangedView();
}
