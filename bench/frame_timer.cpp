// LD_PRELOAD library for live_bench.py: times a GLUT program's frames as its
// user meets them, in the program's own window and event loop. A frame
// asked for by a key counts from the key handler's start, any other frame
// (an expose, a resize) from the display handler's start; both end after the
// display handler with a glFinish. One line per frame in $CURVES_FRAME_TIMES:
// "key <ms> <ms>" or "redraw <ms> <ms>", the second figure from the display
// handler's start alone.
#include <GL/freeglut.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void (*programDisplay)() = nullptr;
void (*programSpecial)(int, int, int) = nullptr;
double keyStart = -1;

double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::FILE* log()
{
    static std::FILE* file = [] {
        const char* path = std::getenv("CURVES_FRAME_TIMES");
        return path ? std::fopen(path, "a") : nullptr;
    }();
    return file;
}

template <typename Function>
Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void timedDisplay()
{
    const bool afterKey = keyStart >= 0;
    const double displayStart = now();
    const double start = afterKey ? keyStart : displayStart;
    programDisplay();
    glFinish();
    const double end = now();
    keyStart = -1;
    if (log()) {
        std::fprintf(log(), "%s %.3f %.3f\n", afterKey ? "key" : "redraw", (end - start) * 1000,
                     (end - displayStart) * 1000);
        std::fflush(log());
    }
}

void timedSpecial(int key, int x, int y)
{
    keyStart = now();
    programSpecial(key, x, y);
}

}  // namespace

extern "C" {

void glutDisplayFunc(void (*callback)())
{
    programDisplay = callback;
    real<void (*)(void (*)())>("glutDisplayFunc")(callback ? timedDisplay : nullptr);
}

void glutSpecialFunc(void (*callback)(int, int, int))
{
    programSpecial = callback;
    real<void (*)(void (*)(int, int, int))>("glutSpecialFunc")(callback ? timedSpecial : nullptr);
}

}  // extern "C"
