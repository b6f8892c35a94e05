#include "frame.h"

#include "../common/level_keys.h"
#include "console.h"
#include "hilbert.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdlib>

static void emitVertex(float x, float y)
{
    glVertex2f(x, y);
}

void onDisplay()
{
    // pow rather than a shift: any typed level, however negative, is safe.
    step = static_cast<float>(3.0 / std::pow(2.0, level));
    penX = penY = step * 0.5f;
    glLineWidth(2.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_LINES);
    glColor3d(0.111, 0.5, 0.5);
    vertexSink = emitVertex;
    if (const HilbertProcedure draw = hilbertFor(orientation))
        draw(level);
    glEnd();
    glutSwapBuffers();
    glFlush();
}

void onKeyboard(unsigned char key, int, int)
{
    if (key == 27)  // Esc
        std::exit(0);
}

void onSpecialKey(int key, int, int)
{
    if (stepLevel(key, level, lowestLevel, highestLevel))
        glutPostRedisplay();
}
