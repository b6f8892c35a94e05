// flakeview: draws the Koch snowflake at a level asked for on the console;
// the left and right arrow keys step the level, Esc ends the program. With
// --png or --svg the picture goes to a file instead, and no window opens.
#include "../common/command_line.h"
#include "../platform/platform.h"
#include "console.h"
#include "frame.h"
#include "handlers.h"
#include "icon.h"
#include "picture_export.h"

#include <GL/glut.h>

#include <cstdio>

int main(int argc, char** argv)
{
    prepareProcess();
    if (answerOwnOption(argc, argv, "flakeview", helpText, stdout))
        return 0;
    ExportRequest request;
    if (!readExportRequest(argc, argv, "flakeview", windowSide, request, stderr))
        return 2;
    consoleDialogue(stdin, stdout);
    if (request.wanted())
        return writeRequestedPictures(snowflakePicture(request.size), request, "flakeview",
                                      {createFileBeside, replaceFile}, stderr);

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_SINGLE);
    glutInitWindowSize(windowSide, windowSide);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("Koch Snowflake");
    identifyWindow("flakeview", "Flakeview", flakeviewIcon);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);

    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
    glutIdleFunc(onIdle);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutMainLoop();
    return 0;
}
