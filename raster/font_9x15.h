// freeglut's GLUT_BITMAP_9_BY_15 font as data, for platforms whose GLUT has
// no bitmap text (see font_9x15.cpp for its origin and licence).
#pragma once

constexpr int font9x15Width = 9;    // every glyph, and the advance after it
constexpr int font9x15Rows = 16;    // rows of each glyph bitmap
constexpr int font9x15XOrigin = 0;  // the glyph's origin within its bitmap
constexpr int font9x15YOrigin = 4;

// Glyph rows of each code, bottom row first: two bytes a row, the leftmost
// pixel in the highest bit of the first byte.
extern const unsigned char font9x15[256][font9x15Rows * 2];
