// The keys both programs handle alike: Esc ends the program, the left and
// right arrow keys step the level within the program's bounds and redraw;
// and the keys that let the user watch the figure change (watching.h): A
// follows level changes, Space pauses, . and , step, P the pen, + and - its
// pace, B colour by position, I the numbers, H or ? the help, which the next
// key puts away.
#pragma once

void onKeyboard(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
