// The steps both programs take around their console dialogue: the options
// they answer themselves before it, the pictures they export after it, and
// the window's identity once it exists.
#pragma once

#include "../common/command_line.h"
#include "../common/motion_picture.h"
#include "../common/picture.h"
#include "program.h"

// First thing in main: prepares the process and reads the programs' own
// options (--help, --version, the export's). Returns true when the program
// goes on to its dialogue; otherwise it ends with `status`.
bool readOwnOptions(int argc, char** argv, const char* program, const char* help,
                    int initialSide, ExportRequest& request, int& status);

// Whether the level read has a next one for --morph or --animate (without
// --pen) to go to; if not, says so on standard error and the program ends
// with status 2, no file written.
// With --step, first takes the lesson's step N into the export (its level,
// letter, view, change and colours), or says that there is no such step.
bool morphHasNextLevel(ExportRequest& request, const ViewerProgram& viewer);

// Writes the pictures `request` asks for, each `figureScene`'s picture of
// the level read (--morph's way up from it) or, with --step, of the
// lesson's step, each replacing its file only when complete. Returns the
// exit status.
int exportPictures(FigureScene figureScene, const ExportRequest& request,
                   const ViewerProgram& viewer);

// Writes the animation --animate asks for: the level change from the level
// read to the next one, or with --pen the pen, or with --lesson the whole
// lesson (shell/lesson_animation.h), each frame `figureScene`'s picture.
// Returns the exit status: 0, or 1 after one line on standard error.
int exportAnimation(FigureScene figureScene, const ExportRequest& request,
                    const ViewerProgram& viewer);

// Writes the contact sheet --sheet FROM-TO asks for into the PNG, each
// level's picture by `figureScene`. Returns the exit status: 2 for levels
// the program does not have, 1 when the file is not written (one line on
// standard error each), else 0.
int exportSheet(FigureScene figureScene, const ExportRequest& request,
                const ViewerProgram& viewer);

// Where the dialogue reads its answers: standard input, or, with --lesson,
// the lesson's first step as if typed (echoed on standard output). Null,
// after one line on standard error, when the lesson cannot be read: the
// program then ends with status 2, before any window.
std::FILE* dialogueInput(const ExportRequest& request, const ViewerProgram& viewer);

// Before the window is created: the window's scale, --scale's if given,
// else the desktop's display scale, taken from now on; returns the side in
// device pixels a window of `side` pixels opens at.
int windowSideOnScreen(int side, const ExportRequest& request);

// Right after the window is created: tells the desktop which program it
// belongs to (its name, class and icon), puts the shell's handlers at
// `viewer`'s service, and shows a lesson's first step with the state line.
void windowCreated(const ViewerProgram& viewer);
