// R: the motion last watched in the window written as a GIF in the working
// directory, the same frames --animate writes, at the window's size.
#pragma once

#include "../common/motion_picture.h"

// The program's picture of a motion's figure (its picture_export.cpp).
void useFigureScene(FigureScene figureScene);

// Writes PROGRAM-N.gif (N the level shown): the pen, when it was started
// after the last level change; else the last level change followed; else
// the change from the level shown to the next one. Nothing on standard
// output; one line on standard error when there is nothing to write or the
// file cannot be written. Returns false: the window stays as it is.
bool recordMotion();
