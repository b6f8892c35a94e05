// flakeview: draws the Koch snowflake at a level asked for on the console;
// the left and right arrow keys step the level, Esc ends the program.
#include "../common/command_line.h"
#include "../platform/platform.h"
#include "console.h"
#include "frame.h"
#include "handlers.h"
#include "icon.h"

#include <GL/glut.h>

#include <cstdio>

int main(int argc, char** argv)
{
    prepareProcess();
    if (answerOwnOption(argc, argv, "flakeview", helpText, stdout))
        return 0;
    consoleDialogue(stdin, stdout);

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_SINGLE);
    glutInitWindowSize(900, 900);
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
