// The program's curve, kept in the platform's store from frame to frame and
// walked again only when the level changes (or a followed change moves on),
// so that a resize, an expose, a zoom or a pan costs only the drawing, and
// only of what the window shows.
#pragma once

#include "../common/view.h"

#include <cstddef>

// Walks the curve of the current level into the store unless it is there
// already. Returns whether it is stored. Where a walk outlasts a frame's
// share of time (in the browser), it goes on in slices between events and
// posts a redisplay once done; a failed store is tried again in the next
// frame.
bool storeCurve();

// Draws the stored curve's blocks whose boxes meet `visible` (the drawing
// units the window may light), in the current line width: in the current
// colour, or coloured by position (common/palette.h); only the segments the
// pen has drawn while it draws. While a walk goes on in slices, the platform
// shows what it has of the last curve.
void drawCurve(const UnitBox& visible);

// The segments of the curve stored last.
std::size_t storedSegments();

// The store no longer holds the curve the frame wants, though its level is
// the same: the program's letter changed (a lesson's step).
void forgetStoredCurve();
