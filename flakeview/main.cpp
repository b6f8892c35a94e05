// flakeview: draws the Koch snowflake at a level asked for on the console;
// the left and right arrow keys step the level, Esc ends the program. With
// --png or --svg the picture goes to a file instead, and no window opens.
#include "../shell/keys.h"
#include "../shell/mouse.h"
#include "../shell/recording.h"
#include "../shell/start.h"
#include "console.h"
#include "frame.h"
#include "picture_export.h"
#include "window.h"

#include <GL/glut.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ExportRequest request;
    int status = 0;
    if (!readOwnOptions(argc, argv, flakeviewProgram.name, helpText, initialWindowSide, request, status))
        return status;
    std::FILE* in = dialogueInput(request, flakeviewProgram);
    if (!in)
        return 2;
    consoleDialogue(in, stdout);
    if (request.wanted() || request.animated()) {
        if (!morphHasNextLevel(request, flakeviewProgram))
            return 2;
        if (request.animated())
            return exportAnimation(snowflakeFigureScene, request, flakeviewProgram);
        if (request.sheet())
            return exportSheet(snowflakeFigureScene, request, flakeviewProgram);
        return exportPictures(snowflakeFigureScene, request, flakeviewProgram);
    }

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_SINGLE);
    glutInitWindowSize(initialWindowSide, initialWindowSide);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("Koch Snowflake");
    windowCreated(flakeviewProgram);
    useFigureScene(snowflakeFigureScene);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);

    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
    glutIdleFunc(onIdle);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutWindowStatusFunc(onWindowStatus);
    glutMainLoop();
    return 0;
}
