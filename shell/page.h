// What the browser's page asks of the program beside keys and the mouse
// (platform.h, PageRequest): the last level change scrubbed, less motion,
// and a shared link's level, view, colours and numbers shown at once; and
// the motion handed to and from the page's other instances of the program
// (listenForMotionHandover).
#pragma once

void answerPageRequest(int request, double value);

// The followed change, the pen and the zoom into a copy as numbers: the
// first is 1 where the state moves by itself and another instance may work
// its pictures out ahead (a change or the pen going on; a zoom into a copy,
// whose view moves, is the window's own), then each motion's fields.
int readMotion(double time, double* values);
void writeMotion(const double* values, int count);
