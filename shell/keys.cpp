#include "keys.h"

#include "../common/key_table.h"
#include "../common/level_keys.h"
#include "../common/toolkit_codes.h"
#include "../platform/platform.h"
#include "clock.h"
#include "frame.h"
#include "lesson_play.h"
#include "program.h"
#include "recording.h"
#include "watching.h"

#include <GL/glut.h>

// The level keys' rule reads the toolkit's numbers without the toolkit.
static_assert(toolkit::keyLeft == GLUT_KEY_LEFT && toolkit::keyRight == GLUT_KEY_RIGHT &&
                  toolkit::keyPageUp == GLUT_KEY_PAGE_UP &&
                  toolkit::keyPageDown == GLUT_KEY_PAGE_DOWN && toolkit::keyHome == GLUT_KEY_HOME,
              "common/toolkit_codes.h disagrees with the toolkit");

#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned char escapeKey = 27;

// freeglut reports the modifier keys as special keys: pressing Shift to
// type ? or + is no key of its own.
bool modifierKey(int key)
{
    return key >= 112 && key <= 117;
}

// The state as a lesson line, on standard output and to the platform.
bool writeLessonLine()
{
    const std::string line = stateAsLessonLine();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    reportLessonLine(line);
    return false;
}

// What a key of the keys' table does to what the user watches; whether to
// draw again. Help is toggled before this, since every other key puts it
// away.
bool watchKey(KeyAction action)
{
    switch (action) {
    case KeyAction::followChanges: return toggleFollowingChanges();
    case KeyAction::pause: return togglePause();
    case KeyAction::stepForward: return stepWhilePaused(1);
    case KeyAction::stepBack: return stepWhilePaused(-1);
    case KeyAction::pen: return togglePen();
    case KeyAction::faster: return changeTracingPace(1);
    case KeyAction::slower: return changeTracingPace(-1);
    case KeyAction::colour: return toggleColour();
    case KeyAction::numbers: return toggleNumbers();
    case KeyAction::help: return toggleHelp();
    case KeyAction::stateLine: return toggleStateLine();
    case KeyAction::copies: return toggleCopies();
    case KeyAction::zoomCopy: return zoomIntoCopy();
    case KeyAction::newParts: return toggleNewParts();
    case KeyAction::followPoint: return togglePointFollowed();
    case KeyAction::pointBack: return movePointFollowed(-1);
    case KeyAction::pointOn: return movePointFollowed(1);
    case KeyAction::pointTrail: return toggleTrail();
    case KeyAction::record: return recordMotion();
    case KeyAction::fullScreen: return toggleFullScreen();
    case KeyAction::lessonLine: return writeLessonLine();
    case KeyAction::nextStep: return showNextStep();
    case KeyAction::previousStep: return showPreviousStep();
    case KeyAction::firstStep: return showFirstStep();
    }
    return false;
}

}  // namespace

void onKeyboard(unsigned char key, int, int)
{
    if (key == escapeKey)
        std::exit(0);
    // The letters are capitals only: a small letter is no key of the table
    // and stays without effect, as it always has.
    const KeyRow* row = keyRow(key);
    bool redraw = forgetRecordedFile();
    if (!(row && row->action == KeyAction::zoomCopy))
        redraw = forgetZoomRefusal() || redraw;
    if (row && row->action == KeyAction::help) {
        redraw = watchKey(row->action) || redraw;
    } else {
        redraw = hideHelp() || redraw;
        redraw = (row && watchKey(row->action)) || redraw;
    }
    keepTicking();
    if (redraw)
        glutPostRedisplay();
    reportWhatIsWatched(*currentProgram().level);
}

void onSpecialKey(int key, int, int)
{
    const ViewerProgram& program = currentProgram();
    const bool forgotten = !modifierKey(key) && forgetRecordedFile();
    if (const KeyRow* row = specialKeyRow(key)) {
        bool redraw = forgetZoomRefusal() || forgotten;
        redraw = hideHelp() || redraw;
        redraw = watchKey(row->action) || redraw;
        keepTicking();
        if (redraw)
            glutPostRedisplay();
        reportWhatIsWatched(*program.level);
        return;
    }
    const int before = *program.level;
    const bool helpPutAway = !modifierKey(key) && hideHelp();
    if (stepLevel(key, *program.level, program.lowestLevel, program.highestLevel)) {
        levelStepped(before);
        keepTicking();
        glutPostRedisplay();
    } else if (helpPutAway || forgotten) {
        glutPostRedisplay();
    }
}
