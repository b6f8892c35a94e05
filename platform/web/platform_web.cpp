// The browser: the console is the page's (standard input comes from it and
// both output streams go to it byte for byte, see web/viewer/), and the
// window is the page's canvas, drawn at the screen's own resolution. The window's identity becomes the page's icon,
// and the page is told that the window exists; from then on the program runs
// until it calls exit().
#include "../platform.h"
#include "web_window.h"

#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// 32 x 32 pixels, 0xAARRGGBB, as the page's icon; then the page's hook.
EM_JS(void, showWindow, (const char* program, const std::uint32_t* pixels), {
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

// Once the window exists the program lives on in the page's event loop: the
// runtime keeps it alive between events (the runtime's own keep-alive count,
// as its timers hold it) until the program calls exit(), which ends it at
// once, pending timers (the idle handler's) or not.
EM_JS(void, keepRunning, (), { runtimeKeepaliveCounter += 1; })
EM_JS(void, stopRunning, (), { runtimeKeepaliveCounter = 0; })

bool running = false;

// The canvas gets `device` pixels a side; the program hears of a window of
// `side`, through its reshape handler if it has one (the toolkit's own
// resize would tell it the canvas's size). Returns whether it has one.
EM_JS(int, reshapeProgramWindow, (int side, int device), {
    Browser.setCanvasSize(device, device, true);
    if (!GLUT.reshapeFunc)
        return 0;
    wasmTable.get(GLUT.reshapeFunc)(side, side);
    return 1;
})

}  // namespace

// The page resizes the window as a user resizes a desktop one: side x side
// pixels for the program, shown on device x device pixels of the screen. A
// program without a reshape handler gets the desktop toolkit's default, the
// whole window as the viewport, which the browser's toolkit lacks. Then the
// window is drawn again.
extern "C" EMSCRIPTEN_KEEPALIVE void resizeWindow(int side, int device)
{
    setWindowSides(side, device);
    if (!reshapeProgramWindow(side, device))
        glViewport(0, 0, side, side);
    glutPostRedisplay();
}

void prepareProcess()
{
    // The page's console already passes bytes unchanged, and memory that
    // WebAssembly has grown stays with the program.
}

void identifyWindow(const char* program, const char*, const IconArt& icon)
{
    const std::vector<std::uint32_t> pixels = iconPixels(icon, 32);
    if (!running) {
        keepRunning();
        running = true;
    }
    showWindow(program, pixels.data());
}

// exit() as the programs call it (the build links every call to exit here):
// the runtime's exit ends nothing while something keeps it alive.
extern "C" [[noreturn]] void __real_exit(int status);
extern "C" [[noreturn]] void __wrap_exit(int status)
{
    running = false;
    stopRunning();
    __real_exit(status);
}

// The page's hook: it names the picture after the level and orientation.
EM_JS(void, pictureShown, (int level, int orientation), {
    if (Module['pictureShown'])
        Module['pictureShown'](level, orientation ? String.fromCharCode(orientation) : "");
})

void reportPicture(int level, char orientation)
{
    static int reportedLevel = 0;
    static char reportedOrientation = 0;
    static bool reported = false;
    if (reported && level == reportedLevel && orientation == reportedOrientation)
        return;
    reported = true;
    reportedLevel = level;
    reportedOrientation = orientation;
    pictureShown(level, static_cast<unsigned char>(orientation));
}

// The browser's file system is the runtime's own, in memory, and one program
// runs in it: a fixed name beside the file is free.
std::FILE* createFileBeside(const std::string& path, std::string& created)
{
    created = path + ".part";
    return std::fopen(created.c_str(), "wb");
}

bool replaceFile(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Nothing stops the page's program between the two.
void discardFile(const std::string& created)
{
    std::remove(created.c_str());
}

// The browser's toolkit has no window status; the page tells the program
// when its window loses the pointer (the page hidden, or the focus gone
// elsewhere), as a desktop window hears that it was unmapped.
namespace {
void (*windowStatusHandler)(int) = nullptr;
}

extern "C" void glutWindowStatusFunc(void (*handler)(int))
{
    windowStatusHandler = handler;
}

extern "C" EMSCRIPTEN_KEEPALIVE void windowLostPointer()
{
    if (windowStatusHandler)
        windowStatusHandler(GLUT_HIDDEN);
}
