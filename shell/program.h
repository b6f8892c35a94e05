// What a program tells the shell about itself before its window opens: who
// it is, its level and the keys' bounds on it, how to walk its curve, how its
// window frames the figure, and its curve's numbers. The shell's handlers
// serve the program given last; the shared layers know a program only by
// what it says here.
#pragma once

#include "../common/copy_zoom.h"
#include "../common/curve_numbers.h"
#include "../common/icon_art.h"
#include "../common/view.h"

#include <cstddef>
#include <vector>

// A run of consecutive segments of one copy of the level below.
struct CopyRun {
    std::size_t first;
    std::size_t count;
    int copy;
};

// Which segments of a followed change's figure are new (N): those whose
// place in the walk, modulo `period`, lies in first .. first + count - 1.
struct NewParts {
    std::size_t period;
    std::size_t first;
    std::size_t count;
};

struct ViewerProgram {
    // Its name (the command's, in its messages and files, the window's
    // instance), the window's class and icon, and the letter besides the
    // level that names what the window shows (fillview's orientation) or
    // null: the browser's page names the picture by them.
    const char* name;
    const char* className;
    const IconArt* icon;
    char* letter;
    int* level;
    int lowestLevel;
    int highestLevel;
    // The curve of a level: how many segments it has, and its walk into a
    // store with room for `room` segments (x0, y0, x1, y1 each), each segment
    // handed to the curve's boxes, in pieces a caller may stop between:
    // startWalk, then walkPiece until it says the whole curve is done (it
    // returns the part done, 1 at the end), then endWalk, which returns how
    // many segments were written. With `rise` below 1 the walk writes the
    // figure between the level below and `level`, rise of the way up: level
    // - 1 at 0, `level` at 1 (a followed level change).
    std::size_t (*curveSegments)(int level);
    void (*startWalk)(int level, double rise, float* store, std::size_t room);
    double (*walkPiece)();
    std::size_t (*endWalk)();
    // The window as the view sees it, and the mapping that shows the view;
    // the same framing for a window of another size (an exported picture's).
    Framing (*framing)();
    Framing (*framingFor)(int width, int height);
    void (*applyView)();
    // The curve's numbers at a level (common/curve_numbers.h), and where the
    // window shows them: the first line's raster position in the -1..1
    // mapping over the whole window.
    CurveNumbers (*numbers)(int level);
    double numbersX;
    double numbersY;
    // Where level `level`'s curve holds its four copies of the level below
    // (C): `ranges` gets each copy's runs of segments (first, count) with
    // the copy's number, 0 to 3, in curve order; segments in none of them
    // join the copies. Nothing at level 0.
    void (*copies)(int level, std::vector<CopyRun>& runs);
    // What a followed change to or from `level`'s figure adds to the level
    // below (N), and, where every point moves, how to draw the level below
    // faintly under the moving figure, in the current colour (null where
    // the parts that stay show it already).
    NewParts newParts;
    void (*drawLowerUnder)(int lowerLevel);
    // The zoom into a copy (Z): which copy, and the similarity that takes
    // it onto the level below's own curve at the first view.
    CopyZoom (*copyZoom)();
    // The place t of the way along level `level`'s curve by length, without
    // a walk (the followed point's trail, J).
    void (*pointAlong)(int level, double t, double& x, double& y);
};

void useProgram(const ViewerProgram& program);
const ViewerProgram& currentProgram();

// The current program's numbers at `level`, worked out once a level: every
// frame reports them, and draws them while they are shown.
const CurveNumbers& currentNumbers(int level);
