/*
 * Picks one motion from the shared watching state, works out a square picture size from the
 * window, and writes the frames through the figure scene registered beforehand. A finished file is
 * offered to the platform and its name kept for the state line.
 */
#include "recording.h"

#include "../platform/platform.h"
#include "frame.h"
#include "program.h"
#include "watching.h"

#include <GL/glut.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

FigureScene programFigureScene = nullptr;

}  // namespace

void useFigureScene(FigureScene figureScene)
{
    programFigureScene = figureScene;
}

bool recordMotion()
{
    const ViewerProgram& program = currentProgram();
    const int level = *program.level;
    Motion motion;
    if (watching.penLast) {
        // The pen stays on one level, so both ends are the same.
        motion = {true, level, level};
    } else if (watching.changeSeen) {
        motion = {false, watching.change.from, watching.change.to};
    } else if (level < program.highestLevel) {
        // With level 3 shown and 6 the highest, this records 3 to 4; at 6 there is no next level.
        motion = {false, level, level + 1};
    } else {
        std::fprintf(stderr,
                     "%s: nema pokreta za snimanje: %d je najvisi nivo, a promena nije pracena\n",
                     program.name, level);
        std::fflush(stderr);
        return false;
    }
    // Square, as --animate's pictures are: the window's shorter side, at the
    // window's scale.
    const int device = std::max(1, std::min(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)));
    const int side = std::max(1, windowPixels(device));
    const std::string path = std::string(program.name) + "-" + std::to_string(level) + ".gif";
    // Without a registered scene the test stops here, and the failure message below is printed.
    if (programFigureScene &&
        writeMotionFile(motion, programFigureScene, side, device, watching.colourByPosition,
                        AnimationFormat::gif, path, {createFileBeside, replaceFile, discardFile})) {
        offerFile(path);
        // Its name on the state line, where that shows.
        watching.recordedFile = path;
        // The new name changes the picture only where the state line is drawn.
        return watching.stateLineShown;
    }
    std::fprintf(stderr, "%s: pokret nije upisan u datoteku '%s'\n", program.name, path.c_str());
    std::fflush(stderr);
    return false;
}
