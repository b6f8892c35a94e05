// fillview: draws the Hilbert curve in the orientation and at the level asked
// for on the console; the left and right arrow keys step the level, Esc ends
// the program. With --png or --svg the picture goes to a file instead, and no
// window opens.
#include "../common/command_line.h"
#include "../platform/platform.h"
#include "console.h"
#include "frame.h"
#include "icon.h"
#include "picture_export.h"
#include "mouse.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <cstdio>

int main(int argc, char** argv)
{
    prepareProcess();
    if (answerOwnOption(argc, argv, "fillview", helpText, stdout))
        return 0;
    ExportRequest request;
    if (!readExportRequest(argc, argv, "fillview", windowSide, request, stderr))
        return 2;
    if (!consoleDialogue(stdin, stdout, stderr))
        return 1;
    if (request.wanted())
        return writeRequestedPictures(hilbertPicture(request.size), request, "fillview",
                                      {createFileBeside, replaceFile}, stderr);

    glutInit(&argc, argv);
    glutInitWindowSize(windowSide, windowSide);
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
