// The program as a process of the page: standard input and output are the
// page's console (web/viewer/console.js) byte for byte, exit() ends it even
// while its window keeps it alive, its files live in the runtime's memory,
// and what its window shows is told to the page.
#include "../platform.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

EM_JS(void, stopRunning, (), { runtimeKeepaliveCounter = 0; })

// The page's hooks: it names the picture after the level and orientation,
// and shows how far the walk of a curve has come.
EM_JS(void, pictureShown, (int level, int orientation), {
    if (Module['pictureShown'])
        Module['pictureShown'](level, orientation ? String.fromCharCode(orientation) : "");
})

EM_JS(void, workProgress, (int walk, double fraction), {
    if (Module['workProgress'])
        Module['workProgress'](walk ? 'walk' : 'pixels', fraction);
})

}  // namespace

void prepareProcess()
{
    // The page's console already passes bytes unchanged, and memory that
    // WebAssembly has grown stays with the program.
}

// exit() as the programs call it (the build links every call to exit here):
// the runtime's exit ends nothing while something keeps it alive.
extern "C" [[noreturn]] void __real_exit(int status);
extern "C" [[noreturn]] void __wrap_exit(int status)
{
    stopRunning();
    __real_exit(status);
}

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

void reportCurveWalk(double fraction)
{
    workProgress(1, fraction);
}

void reportPixelWork(double fraction)
{
    workProgress(0, fraction);
}

// The runtime's file system is in memory, and one program runs in it: a
// fixed name beside the file is free, and nothing stops the program between
// writing it and putting it in place.
std::FILE* createFileBeside(const std::string& path, std::string& created)
{
    created = path + ".part";
    return std::fopen(created.c_str(), "wb");
}

bool replaceFile(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void discardFile(const std::string& created)
{
    std::remove(created.c_str());
}
