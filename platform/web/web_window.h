// The browser's window, shared by the two files of the web platform: the
// program sees a window of side x side pixels, which the page shows on
// device x device pixels of the screen (its device pixel ratio times as
// many, rounded), and every picture is drawn at the device's resolution.
#pragma once

// Set by the page whenever it gives the window a new size.
void setWindowSides(int side, int device);

// The window's side as the program sees it, and the canvas's side in device
// pixels; before the page has set them, the canvas's own size for both.
int windowSide();
int deviceSide();
