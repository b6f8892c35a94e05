// Test-only LD_PRELOAD library: wraps the handlers a GLUT program registers
// and logs, one line per event, when they run. The end-to-end tests read the
// log to know that a frame has finished or that a key caused no redraw.
// Lines: display-begin, display-end, reshape W H, special K,
// special-end K posted=N, keyboard K, keyboard-end K posted=N,
// mouse B S X Y, mouse-end B S posted=N, motion X Y, motion-end posted=N,
// idle-func on|off.
//
// With CURVES_STOP_BEFORE_RENAME=N in the environment, rename() first raises
// signal N: a stop that comes once an exported picture's new file is
// complete but not yet in place.
#include <GL/freeglut.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

int logFd()
{
    static int fd = [] {
        const char* path = std::getenv("CURVES_EVENT_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

void logLine(const char* format, ...)
{
    char line[128];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (length <= 0 || logFd() < 0)
        return;
    line[length] = '\n';
    // One write per line keeps lines whole in the O_APPEND file.
    if (write(logFd(), line, static_cast<size_t>(length) + 1) < 0)
        return;
}

template <typename Function>
Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void (*programDisplay)() = nullptr;
void (*programReshape)(int, int) = nullptr;
void (*programKeyboard)(unsigned char, int, int) = nullptr;
void (*programSpecial)(int, int, int) = nullptr;
void (*programMouse)(int, int, int, int) = nullptr;
void (*programMotion)(int, int) = nullptr;
int redisplaysPosted = 0;

void wrappedDisplay()
{
    logLine("display-begin");
    programDisplay();
    logLine("display-end");
}

void wrappedReshape(int width, int height)
{
    logLine("reshape %d %d", width, height);
    programReshape(width, height);
    logLine("reshape-end");
}

void wrappedKeyboard(unsigned char key, int x, int y)
{
    logLine("keyboard %d", key);
    redisplaysPosted = 0;
    programKeyboard(key, x, y);
    logLine("keyboard-end %d posted=%d", key, redisplaysPosted);
}

void wrappedSpecial(int key, int x, int y)
{
    logLine("special %d", key);
    redisplaysPosted = 0;
    programSpecial(key, x, y);
    logLine("special-end %d posted=%d", key, redisplaysPosted);
}

void wrappedMouse(int button, int state, int x, int y)
{
    logLine("mouse %d %d %d %d", button, state, x, y);
    redisplaysPosted = 0;
    programMouse(button, state, x, y);
    logLine("mouse-end %d %d posted=%d", button, state, redisplaysPosted);
}

void wrappedMotion(int x, int y)
{
    logLine("motion %d %d", x, y);
    redisplaysPosted = 0;
    programMotion(x, y);
    logLine("motion-end posted=%d", redisplaysPosted);
}

}  // namespace

extern "C" {

void glutDisplayFunc(void (*callback)())
{
    programDisplay = callback;
    real<void (*)(void (*)())>("glutDisplayFunc")(callback ? wrappedDisplay : nullptr);
}

void glutReshapeFunc(void (*callback)(int, int))
{
    programReshape = callback;
    real<void (*)(void (*)(int, int))>("glutReshapeFunc")(callback ? wrappedReshape : nullptr);
}

void glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    programKeyboard = callback;
    real<void (*)(void (*)(unsigned char, int, int))>("glutKeyboardFunc")(
        callback ? wrappedKeyboard : nullptr);
}

void glutSpecialFunc(void (*callback)(int, int, int))
{
    programSpecial = callback;
    real<void (*)(void (*)(int, int, int))>("glutSpecialFunc")(
        callback ? wrappedSpecial : nullptr);
}

void glutMouseFunc(void (*callback)(int, int, int, int))
{
    programMouse = callback;
    real<void (*)(void (*)(int, int, int, int))>("glutMouseFunc")(callback ? wrappedMouse : nullptr);
}

void glutMotionFunc(void (*callback)(int, int))
{
    programMotion = callback;
    real<void (*)(void (*)(int, int))>("glutMotionFunc")(callback ? wrappedMotion : nullptr);
}

void glutIdleFunc(void (*callback)())
{
    // Only changes are logged: a frame re-arms the idle handler every time.
    static bool armed = false;
    if (armed != (callback != nullptr)) {
        armed = callback != nullptr;
        logLine(armed ? "idle-func on" : "idle-func off");
    }
    real<void (*)(void (*)())>("glutIdleFunc")(callback);
}

void glutPostRedisplay()
{
    ++redisplaysPosted;
    real<void (*)()>("glutPostRedisplay")();
}

int rename(const char* from, const char* to)
{
    if (const char* stop = std::getenv("CURVES_STOP_BEFORE_RENAME"))
        raise(std::atoi(stop));
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

}  // extern "C"
