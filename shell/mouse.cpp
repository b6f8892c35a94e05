#include "mouse.h"

#include "../common/toolkit_codes.h"
#include "../common/view.h"
#include "frame.h"
#include "program.h"
#include "watching.h"

#include <GL/glut.h>

// The view reads the toolkit's numbers for the buttons without the toolkit.
static_assert(toolkit::leftButton == GLUT_LEFT_BUTTON &&
                  toolkit::middleButton == GLUT_MIDDLE_BUTTON &&
                  toolkit::rightButton == GLUT_RIGHT_BUTTON && toolkit::buttonDown == GLUT_DOWN &&
                  toolkit::buttonUp == GLUT_UP,
              "common/toolkit_codes.h disagrees with the toolkit");

namespace {

void showChangedView()
{
    forgetRecordedFile();
    currentProgram().applyView();
    glutPostRedisplay();
}

}  // namespace

// The toolkit reports the pointer in the device's pixels; the view works
// in the window's own.
void onMouse(int button, int state, int x, int y)
{
    // The zoom into a copy is the view's own motion: the mouse ends it first.
    if (state == GLUT_DOWN && endZoomIntoCopy())
        showChangedView();
    if (viewMouse(currentProgram().framing(), button, state, windowPixels(x), windowPixels(y)))
        showChangedView();
}

void onMotion(int x, int y)
{
    if (viewMotion(currentProgram().framing(), windowPixels(x), windowPixels(y)))
        showChangedView();
}

void onWindowStatus(int state)
{
    if (state == GLUT_HIDDEN)
        endDrag();
}
