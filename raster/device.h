// A window shown on a finer device: a screen with more than one pixel to
// each of the window's.
#pragma once

// A window of width x height pixels shown on deviceWidth x deviceHeight
// device pixels, as on a screen with more than one pixel to the window's
// (k = deviceWidth / width, the same on both axes): every window coordinate
// is multiplied by k. A device of the window's own size is the window.
struct DeviceSize {
    int width;
    int height;
    int deviceWidth;
    int deviceHeight;
};

// The edge on the device of a window pixel's edge e (a whole window
// coordinate, x from the left or y from the bottom): e times k rounded to
// the nearest whole device pixel, halves upwards. A window pixel becomes the
// rectangle of device pixels between the edges of its own edges; the ones of
// neighbouring pixels meet without gap or overlap.
int deviceEdge(int e, int window, int device);
