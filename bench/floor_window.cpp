// The yardstick for live_bench.py: a minimal GLUT program that draws
// fillview's Hilbert curve (orientation D, the level given, default 8) from a
// ready vertex buffer, in a window of fillview's size and display mode, each
// frame cleared and flushed. Right and Left redraw it, Esc ends it.
#include "bench_support.h"
#include "fillview/hilbert.h"
#include "platform/platform.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

std::vector<float> vertices;
GLuint buffer = 0;

// The floor frame: cleared, drawn with one call, finished.
void display()
{
    floorFrame(buffer, static_cast<GLsizei>(vertices.size() / 2));
    glFlush();
}

void special(int, int, int)
{
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int)
{
    if (key == 27)
        std::exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    prepareProcess();  // as fillview does
    glutInit(&argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 8;
    glutInitWindowSize(700, 700);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("floor window");
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    gluOrtho2D(-10.0, 10.0, -10.0, 10.0);
    vertices.resize(hilbertSegments(n) * 4);
    walkHilbert('D', n, vertices.data(), hilbertSegments(n));
    buffer = floorBuffer(vertices);
    glutDisplayFunc(display);
    glutSpecialFunc(special);
    glutKeyboardFunc(keyboard);
    glutMainLoop();
    return 0;
}
