// What the browser's page asks of the program beside keys and the mouse
// (platform.h, PageRequest): the last level change scrubbed, less motion,
// and a shared link's level, view, colours and numbers shown at once.
#pragma once

void answerPageRequest(int request, double value);
