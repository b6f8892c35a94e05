// fillview: draws the Hilbert curve in the orientation and at the level asked
// for on the console; the left and right arrow keys step the level, Esc ends
// the program. With --png or --svg the picture goes to a file instead, and no
// window opens.
#include "../shell/keys.h"
#include "../shell/mouse.h"
#include "../shell/recording.h"
#include "../shell/start.h"
#include "console.h"
#include "frame.h"
#include "picture_export.h"
#include "window.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ExportRequest request;
    int status = 0;
    if (!readOwnOptions(argc, argv, fillviewProgram.name, helpText, initialWindowSide, request, status))
        return status;
    std::FILE* in = dialogueInput(request, fillviewProgram);
    if (!in)
        return 2;
    if (!consoleDialogue(in, stdout, stderr))
        return 1;
    if (request.wanted() || request.animated()) {
        if (!morphHasNextLevel(request, fillviewProgram))
            return 2;
        if (request.animated())
            return exportAnimation(hilbertFigureScene, request, fillviewProgram);
        if (request.sheet())
            return exportSheet(hilbertFigureScene, request, fillviewProgram);
        return exportPictures(hilbertFigureScene, request, fillviewProgram);
    }

    glutInit(&argc, argv);
    glutInitWindowSize(initialWindowSide, initialWindowSide);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("fillview");
    windowCreated(fillviewProgram);
    useFigureScene(hilbertFigureScene);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    // Into the model-view matrix, once: the world window -10..10 stretches
    // with the window, since the default reshape only sets the viewport.
    gluOrtho2D(-10.0, 10.0, -10.0, 10.0);

    glutDisplayFunc(onDisplay);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutWindowStatusFunc(onWindowStatus);
    glutMainLoop();
    return 0;
}
