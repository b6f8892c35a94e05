// GLUT in the browser: the handlers a program registers, called from the
// page's events (web/viewer/toolkit.js) as freeglut calls them from the X
// server's: the keys and buttons by freeglut's codes, the pointer in the
// window's pixels, motion only while a button is held, the wheel as buttons
// 3 and 4 pressed and let go. A redisplay comes on the page's next animation
// frame, and the frame is shown once the display handler returns; timers and
// the idle handler run between events.
#include "web.h"

#include <GL/glut.h>
#include <emscripten.h>

#include <vector>

namespace {

void (*displayHandler)() = nullptr;
void (*reshapeHandler)(int, int) = nullptr;
void (*keyboardHandler)(unsigned char, int, int) = nullptr;
void (*specialHandler)(int, int, int) = nullptr;
void (*mouseHandler)(int, int, int, int) = nullptr;
void (*motionHandler)(int, int) = nullptr;
void (*idleHandler)() = nullptr;
void (*windowStatusHandler)(int) = nullptr;

// freeglut's defaults: a single-buffered RGBA window with a depth buffer,
// 300 x 300 pixels.
unsigned int displayMode = GLUT_RGBA | GLUT_SINGLE | GLUT_DEPTH;
int initialSide = 300;
bool windowMade = false;
double startTime = 0.0;

struct Timer {
    int id;
    void (*handler)(int);
    int value;
};
std::vector<Timer> timers;
int nextTimer = 1;

// Whether the pointer moved the view (a drag, a notch, a pinch) since the
// last frame began.
bool pointerMoved = false;
bool framePointerMoved = false;
bool drawing = false;

// Whether a timer fired since the user last did anything: the frames since
// answer the clock (a followed change, the pen), not the user.
bool clockMoves = false;

EM_JS(void, askForFrame, (), { Module['requestFrame'](); })
EM_JS(void, askForSlices, (), { Module['requestSlices'](); })
EM_JS(void, askForIdle, (), { Module['requestIdle'](); })
EM_JS(void, startTimer, (int id, unsigned int milliseconds), {
    Module['startTimer'](id, milliseconds);
})

}  // namespace

void requestFrame()
{
    askForFrame();
}

void requestSlices()
{
    askForSlices();
}

double pageClock()
{
    return emscripten_get_now();
}

double elapsedMilliseconds()
{
    return emscripten_get_now() - startTime;
}

bool frameAnswersPointer()
{
    return framePointerMoved;
}

bool frameBeingDrawn()
{
    return drawing;
}

bool framesAnswerClock()
{
    return clockMoves;
}

void userActed()
{
    clockMoves = false;
}

void reshapeWindow(int side)
{
    // Without a reshape handler, freeglut's own: the whole window as the
    // viewport.
    if (reshapeHandler)
        reshapeHandler(side, side);
    else
        resetViewport(side, side);
    glutPostRedisplay();
}

extern "C" {

void glutInit(int*, char**)
{
    // The page's console and canvas need no arguments.
    startTime = emscripten_get_now();
}

void glutInitDisplayMode(unsigned int mode)
{
    displayMode = mode;
}

void glutInitWindowSize(int width, int)
{
    initialSide = width;  // the browser's windows are square
}

void glutInitWindowPosition(int, int) {}

int glutCreateWindow(const char*)
{
    windowMade = true;
    setDepthBuffer((displayMode & GLUT_DEPTH) != 0);
    openWindow(initialSide);
    resetViewport(initialSide, initialSide);
    return 1;
}

void glutDisplayFunc(void (*handler)())
{
    displayHandler = handler;
}

void glutReshapeFunc(void (*handler)(int, int))
{
    reshapeHandler = handler;
}

void glutKeyboardFunc(void (*handler)(unsigned char, int, int))
{
    keyboardHandler = handler;
}

void glutSpecialFunc(void (*handler)(int, int, int))
{
    specialHandler = handler;
}

void glutMouseFunc(void (*handler)(int, int, int, int))
{
    mouseHandler = handler;
}

void glutMotionFunc(void (*handler)(int, int))
{
    motionHandler = handler;
}

void glutWindowStatusFunc(void (*handler)(int))
{
    windowStatusHandler = handler;
}

void glutIdleFunc(void (*handler)())
{
    const bool wasIdle = idleHandler != nullptr;
    idleHandler = handler;
    if (handler && !wasIdle)
        askForIdle();
}

void glutTimerFunc(unsigned int milliseconds, void (*handler)(int), int value)
{
    timers.push_back({nextTimer, handler, value});
    startTimer(nextTimer++, milliseconds);
}

EMSCRIPTEN_KEEPALIVE void glutPostRedisplay()
{
    if (windowMade)
        askForFrame();
}

void glutSwapBuffers() {}

int glutGet(GLenum what)
{
    switch (what) {
    case GLUT_WINDOW_WIDTH:
    case GLUT_WINDOW_HEIGHT:
        return windowSide();
    case GLUT_ELAPSED_TIME:
        return static_cast<int>(emscripten_get_now() - startTime);
    default:
        return 0;
    }
}

// The toolkit's loop is the page's: the first reshape, the first frame, and
// back to the page, which keeps the program alive (window.cpp).
void glutMainLoop()
{
    reshapeWindow(windowSide());
}

// The page's events, in the window's pixels.
EMSCRIPTEN_KEEPALIVE void toolkitKeyboard(int key, int x, int y)
{
    userActed();
    if (keyboardHandler)
        keyboardHandler(static_cast<unsigned char>(key), x, y);
}

EMSCRIPTEN_KEEPALIVE void toolkitSpecial(int key, int x, int y)
{
    userActed();
    if (specialHandler)
        specialHandler(key, x, y);
}

EMSCRIPTEN_KEEPALIVE void toolkitMouse(int button, int state, int x, int y)
{
    userActed();
    pointerMoved = true;
    if (mouseHandler)
        mouseHandler(button, state, x, y);
}

EMSCRIPTEN_KEEPALIVE void toolkitMotion(int x, int y)
{
    userActed();
    pointerMoved = true;
    if (motionHandler)
        motionHandler(x, y);
}

EMSCRIPTEN_KEEPALIVE void toolkitWindowStatus(int status)
{
    userActed();
    if (windowStatusHandler)
        windowStatusHandler(status);
}

// A frame: the display handler, then what it drew is shown. Returns
// whether the page's canvas changed.
EMSCRIPTEN_KEEPALIVE int toolkitFrame()
{
    if (!displayHandler)
        return 0;
    framePointerMoved = pointerMoved;
    pointerMoved = false;
    drawing = true;
    displayHandler();
    const bool shown = showFrame();
    drawing = false;
    return shown ? 1 : 0;
}

// Returns whether an idle handler is still registered.
EMSCRIPTEN_KEEPALIVE int toolkitIdle()
{
    if (idleHandler)
        idleHandler();
    return idleHandler != nullptr;
}

EMSCRIPTEN_KEEPALIVE void toolkitTimer(int id)
{
    for (auto timer = timers.begin(); timer != timers.end(); ++timer) {
        if (timer->id == id) {
            const Timer fired = *timer;
            timers.erase(timer);
            clockMoves = true;
            fired.handler(fired.value);
            return;
        }
    }
}

}  // extern "C"
