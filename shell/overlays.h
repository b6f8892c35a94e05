// What the shell draws over a program's frame, each only once its key has
// asked for it: the pen's mark, the curve's numbers, the keys' help. A
// program's frame calls drawOverlays last, before it flushes.
#pragma once

void drawOverlays();
