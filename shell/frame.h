// What the programs' frames and handlers take from the platform: bitmap
// text, the OpenGL error's words, and the report of what the window shows.
#pragma once

#include <cstddef>
#include <string>

// The window's size in its own pixels as the viewport has it: the
// toolkit's reshape (or the program's, which calls glViewport) keeps it so.
// Asked of OpenGL, it costs no round trip to the window system per frame.
// At a window scale above 1 (the desktop's display scale, or --scale) the
// viewport's device pixels are that many times as many.
void viewportSize(int& width, int& height);

// The window's own pixels across `devicePixels` of the device's, at the
// window's scale: what the toolkit's reshape and mouse report is in the
// device's.
int windowPixels(int devicePixels);

// The width the current lines are drawn at, in the window's own pixels: at
// a window scale above 1 that many times as many of the device's.
void setLineWidth(float width);

// `text` in the 9 x 15 bitmap font from the raster position (x, y), in the
// current matrices' coordinates and the current colour.
void drawBitmapLine(const std::string& text, double x, double y);

// `count` line segments (x0, y0, x1, y1 each) in the current colour, line
// width and matrices, under the curve the frame draws after them.
void drawLineSegments(const float* segments, std::size_t count);

// The readable text of an OpenGL error code, as GLU words it.
const char* openGlErrorText(unsigned int error);

// Called at the end of each frame with the level shown: the browser's page
// names the window by it and the program's letter (program.h), and shows
// beside it what the user watches (watching.h).
void announcePicture(int level);

// What the user watches (watching.h) at `level`, for the browser's page:
// each frame reports it, and so does each key, which may change it without
// drawing anything (A, or Space while the pen draws).
void reportWhatIsWatched(int level);
