// The mouse over the window, the same in both programs: it zooms and pans
// the figure (common/view.h), and the program's mapping shows the result.
#pragma once

void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);

// The window unmapped (GLUT_HIDDEN) ends a drag: its release goes elsewhere.
void onWindowStatus(int state);
