#include "keys.h"

#include "../common/level_keys.h"
#include "../common/toolkit_codes.h"
#include "clock.h"
#include "frame.h"
#include "program.h"
#include "watching.h"

#include <GL/glut.h>

// The level keys' rule reads the toolkit's numbers without the toolkit.
static_assert(toolkit::keyLeft == GLUT_KEY_LEFT && toolkit::keyRight == GLUT_KEY_RIGHT,
              "common/toolkit_codes.h disagrees with the toolkit");

#include <cstdlib>

namespace {

constexpr unsigned char escapeKey = 27;

// freeglut reports the modifier keys as special keys: pressing Shift to
// type ? or + is no key of its own.
bool modifierKey(int key)
{
    return key >= 112 && key <= 117;
}

// What a key does to what the user watches; whether to draw again. The
// letters are capitals only: a small letter stays without effect, as it
// always has.
bool watchKey(unsigned char key)
{
    switch (key) {
    case 'A': return toggleFollowingChanges();
    case ' ': return togglePause();
    case '.': return stepWhilePaused(1);
    case ',': return stepWhilePaused(-1);
    case 'P': return togglePen();
    case '+': return changeTracingPace(1);
    case '-': return changeTracingPace(-1);
    case 'B': return toggleColour();
    case 'I': return toggleNumbers();
    default: return false;
    }
}

}  // namespace

void onKeyboard(unsigned char key, int, int)
{
    if (key == escapeKey)
        std::exit(0);
    bool redraw = false;
    if (key == 'H' || key == '?') {
        redraw = toggleHelp();
    } else {
        redraw = hideHelp();
        redraw = watchKey(key) || redraw;
    }
    keepTicking();
    if (redraw)
        glutPostRedisplay();
    reportWhatIsWatched(*currentProgram().level);
}

void onSpecialKey(int key, int, int)
{
    const ViewerProgram& program = currentProgram();
    const int before = *program.level;
    const bool helpPutAway = !modifierKey(key) && hideHelp();
    if (stepLevel(key, *program.level, program.lowestLevel, program.highestLevel)) {
        levelStepped(before);
        keepTicking();
        glutPostRedisplay();
    } else if (helpPutAway) {
        glutPostRedisplay();
    }
}
