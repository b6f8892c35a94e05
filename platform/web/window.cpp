// The browser's window: the program sees a window of side x side pixels,
// which the page shows on device x device pixels of the screen (its device
// pixel ratio times as many, rounded); every picture is made at the device's
// resolution. The page resizes it as a user resizes a desktop window, and
// gets the program's icon and the news that the window exists.
#include "../platform.h"
#include "web.h"

#include <emscripten.h>

#include <vector>

namespace {

int windowSideShown = 0;
int deviceSideShown = 0;

// 32 x 32 pixels, 0xAARRGGBB, as the page's icon; then the page's hook. A
// worker has no page, so no icon.
EM_JS(void, showWindow, (const char* program, const std::uint32_t* pixels), {
    if (typeof document === 'undefined') {
        if (Module['windowOpened'])
            Module['windowOpened'](UTF8ToString(program));
        return;
    }
    var size = 32;
    var canvas = document.createElement('canvas');
    canvas.width = canvas.height = size;
    var context = canvas.getContext('2d');
    var image = context.createImageData(size, size);
    for (var i = 0; i < size * size; ++i) {
        var argb = HEAPU32[(pixels >> 2) + i];
        image.data[4 * i] = (argb >>> 16) & 255;
        image.data[4 * i + 1] = (argb >>> 8) & 255;
        image.data[4 * i + 2] = argb & 255;
        image.data[4 * i + 3] = (argb >>> 24) & 255;
    }
    context.putImageData(image, 0, 0);
    var link = document.querySelector('link[rel=icon]') || document.createElement('link');
    link.rel = 'icon';
    link.href = canvas.toDataURL('image/png');
    document.head.appendChild(link);
    if (Module['windowOpened'])
        Module['windowOpened'](UTF8ToString(program));
})

// The canvas gets the device's pixels.
EM_JS(void, sizeCanvas, (int device), { Module['sizeCanvas'](device); })

// Once the window exists the program lives on in the page's event loop: the
// runtime keeps it alive between events (its own keep-alive count) until the
// program calls exit() (process.cpp).
EM_JS(void, keepRunning, (), { runtimeKeepaliveCounter += 1; })

EM_JS(void, pageFullScreen, (int whole), {
    if (Module['fullScreen'])
        Module['fullScreen'](whole !== 0);
})

}  // namespace

int windowSide()
{
    return windowSideShown;
}

int deviceSide()
{
    return deviceSideShown;
}

void openWindow(int side)
{
    windowSideShown = deviceSideShown = side;
    sizeCanvas(side);
}

// The page's resize: side x side pixels for the program, shown on device x
// device pixels of the screen; then the window is drawn again.
extern "C" EMSCRIPTEN_KEEPALIVE void resizeWindow(int side, int device)
{
    userActed();
    windowSideShown = side;
    deviceSideShown = device;
    sizeCanvas(device);
    reshapeWindow(side);
}

void identifyWindow(const char* program, const char*, const IconArt& icon)
{
    static bool running = false;
    if (!running) {
        keepRunning();
        running = true;
    }
    const std::vector<std::uint32_t> pixels = iconPixels(icon, 32);
    showWindow(program, pixels.data());
}

// The page puts the window's element on the whole screen, or takes it back;
// its new size comes as a reshape.
void showFullScreen(bool whole)
{
    pageFullScreen(whole ? 1 : 0);
}

// The page maps the window onto the device's pixels itself (windowSide,
// deviceSide): the program draws at its window's own scale.
double displayScale()
{
    return 1.0;
}

void useWindowScale(double, bool)
{
}

double windowScale()
{
    return 1.0;
}
