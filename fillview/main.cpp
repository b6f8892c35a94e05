// fillview: draws the Hilbert curve in the orientation and at the level asked
// for on the console; the left and right arrow keys step the level, Esc ends
// the program.
#include "../common/command_line.h"
#include "../platform/platform.h"
#include "console.h"
#include "frame.h"
#include "icon.h"
#include "mouse.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <cstdio>

int main(int argc, char** argv)
{
    prepareProcess();
    if (answerOwnOption(argc, argv, "fillview", helpText, stdout))
        return 0;
    if (!consoleDialogue(stdin, stdout, stderr))
        return 1;

    glutInit(&argc, argv);
    glutInitWindowSize(700, 700);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("fillview");
    identifyWindow("fillview", "Fillview", fillviewIcon);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    // Into the model-view matrix, once: the world window -10..10 stretches
    // with the window, since the default reshape only sets the viewport.
    gluOrtho2D(-10.0, 10.0, -10.0, 10.0);

    glutDisplayFunc(onDisplay);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutMainLoop();
    return 0;
}
