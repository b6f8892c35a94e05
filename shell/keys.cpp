#include "keys.h"

#include "../common/level_keys.h"
#include "program.h"

#include <GL/glut.h>

#include <cstdlib>

namespace {

constexpr unsigned char escapeKey = 27;

}  // namespace

void onKeyboard(unsigned char key, int, int)
{
    if (key == escapeKey)
        std::exit(0);
}

void onSpecialKey(int key, int, int)
{
    const ViewerProgram& program = currentProgram();
    if (stepLevel(key, *program.level, program.lowestLevel, program.highestLevel))
        glutPostRedisplay();
}
