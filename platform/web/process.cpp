// The program as a process of the page: standard input and output are the
// page's console (web/viewer/console.js) byte for byte, exit() ends it even
// while its window keeps it alive, its files live in the runtime's memory;
// what its window shows is told to the page, and the page's requests come
// to it here.
#include "../platform.h"
#include "web.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

EM_JS(void, stopRunning, (), { runtimeKeepaliveCounter = 0; })

// The page's hooks: it names the picture after the level and the program's
// letter, and shows how far the walk of a curve has come.
EM_JS(void, pictureShown, (int level, int letter), {
    if (Module['pictureShown'])
        Module['pictureShown'](level, letter ? String.fromCharCode(letter) : "");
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

void reportPicture(int level, char letter)
{
    static int reportedLevel = 0;
    static char reportedLetter = 0;
    static bool reported = false;
    if (reported && level == reportedLevel && letter == reportedLetter)
        return;
    reported = true;
    reportedLevel = level;
    reportedLetter = letter;
    pictureShown(level, static_cast<unsigned char>(letter));
}

// What the user watches, and the curve's numbers, for the page's controls
// and text (in the page's own words: the program gives the figures and how
// its dimension comes about); sent when anything of it changed.
EM_JS(void, watchingShown, (int flags, double changeT, int pointStep, int level, double segments,
                            double segmentLength, double totalLength, double covered,
                            double dimension, const char* dimensionOf), {
    if (Module['watching'])
        Module['watching'](flags, changeT, {
            level: level, segments: segments, segmentLength: segmentLength,
            totalLength: totalLength, covered: covered, dimension: dimension,
            dimensionOf: UTF8ToString(dimensionOf)}, pointStep);
})

void reportWatching(int flags, double changeT, int pointStep, const CurveNumbers& numbers)
{
    static double last[9] = {};
    static std::string lastDimensionOf;
    static bool reported = false;
    const double now[9] = {static_cast<double>(flags), changeT,
                           static_cast<double>(numbers.level), numbers.segments,
                           numbers.segmentLength, numbers.totalLength,
                           numbers.covered, numbers.dimension, static_cast<double>(pointStep)};
    if (reported && std::equal(now, now + 9, last) && lastDimensionOf == numbers.dimensionOf)
        return;
    reported = true;
    std::copy(now, now + 9, last);
    lastDimensionOf = numbers.dimensionOf;
    watchingShown(flags, changeT, pointStep, numbers.level, numbers.segments, numbers.segmentLength,
                  numbers.totalLength, numbers.covered, numbers.dimension, numbers.dimensionOf);
}

// The page lists the lines for a lesson it saves (web/viewer/lesson_lines.js).
EM_JS(void, lessonLineShown, (const char* line), {
    if (Module['lessonLine'])
        Module['lessonLine'](UTF8ToString(line));
})

void reportLessonLine(const std::string& line)
{
    lessonLineShown(line.c_str());
}

// The page downloads the file's bytes under its name (web/viewer.js).
EM_JS(void, fileOffered, (const char* name, const unsigned char* bytes, int size), {
    if (Module['offerFile'])
        Module['offerFile'](UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
})

void offerFile(const std::string& path)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return;
    std::string bytes;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
    std::fclose(in);
    const std::size_t slash = path.find_last_of('/');
    fileOffered(path.substr(slash == std::string::npos ? 0 : slash + 1).c_str(),
                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

namespace {
void (*pageRequestHandler)(int, double) = nullptr;
}

void listenForPageRequests(void (*handler)(int, double))
{
    pageRequestHandler = handler;
}

// The page's requests (platform.h, PageRequest).
extern "C" EMSCRIPTEN_KEEPALIVE void pageRequest(int request, double value)
{
    userActed();
    if (pageRequestHandler)
        pageRequestHandler(request, value);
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

double peakMemoryMiB()
{
    return static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0 / 1048576.0;
}
