// The frame of the Hilbert curve viewer: the curve of the orientation typed
// at the current level, as one list of line segments.
#pragma once

void onDisplay();
