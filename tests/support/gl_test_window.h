// A real window and OpenGL context for tests that call a program's handlers,
// and ways to read back what they drew. Run such tests on an X server.
#pragma once

#include <cstddef>
#include <vector>

// Opens one window of the given size (the tests draw for themselves: its
// display handler does nothing) and lets it be mapped.
void openTestWindow(const char* title, int width, int height, unsigned int displayMode);

// Every pixel of the window's lower-left width x height, RGB, after glFinish.
std::vector<unsigned char> readPixels(int width, int height);

// Pixels that are not white in an RGB read-back.
std::size_t litPixels(const std::vector<unsigned char>& rgb);

// Runs `draw` in feedback mode with matrices and a viewport that map object
// coordinates in -8..8 to window coordinates unchanged, bit for bit (the
// scales are powers of two), and returns x0, y0, x1, y1 of each line drawn.
// Restores the matrices and the viewport afterwards.
std::vector<float> feedbackLines(void (*draw)(), std::size_t maxLines);

// Discards every pending OpenGL error.
void clearGlErrors();
