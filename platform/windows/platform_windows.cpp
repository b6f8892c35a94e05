// Windows: the console is switched to binary, and the window's icon travels
// in the executable (the resource GLUT_ICON, which freeglut gives the window
// class it registers). The executable's manifest makes the process aware of
// each monitor's DPI, so the window draws at its monitor's scale, and takes
// the new one when moved to another monitor. A plain rename does not
// replace an existing file here: MoveFileEx does.
#include "../platform.h"

#include <GL/freeglut.h>
#include <windows.h>
#include <psapi.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

void prepareProcess()
{
    // The C run-time library opens the standard streams in text mode: it
    // writes "\n" as "\r\n", and on input turns "\r\n" into "\n" and stops
    // at a Ctrl-Z anywhere in a pipe. The dialogue's bytes are to be the same
    // as on every other platform.
    // The renderer's memory is the OpenGL driver's own business here: the
    // Linux build's setting is one of glibc's, which Windows programs do
    // not use.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

namespace {

// The window's scale, and whether it follows the monitor's.
double scaleInUse = 1.0;
bool scaleFollowsDisplay = false;
WNDPROC toolkitWindowProcedure = nullptr;

double scaleOfDpi(UINT dpi)
{
    const double scale = dpi / 96.0;
    return scale < 1.0 ? 1.0 : (scale > 8.0 ? 8.0 : scale);
}

// Windows older than 8.1 lack the monitor's own DPI (shcore.dll), and
// those older than 10 the system's (user32.dll): what is there is asked.
UINT dpiAt(POINT point)
{
    using MonitorDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    if (HMODULE shcore = LoadLibraryA("shcore.dll")) {
        const auto monitorDpi =
            reinterpret_cast<MonitorDpi>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT x = 0;
        UINT y = 0;
        const bool found = monitorDpi &&
                           monitorDpi(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY), 0, &x, &y) == S_OK;
        FreeLibrary(shcore);
        if (found && x > 0)
            return x;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// A move to a monitor of another scale: the window takes the size Windows
// proposes for it there, and its new scale.
LRESULT CALLBACK followMonitorScale(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    constexpr UINT dpiChanged = 0x02E0;  // WM_DPICHANGED
    if (message == dpiChanged && scaleFollowsDisplay) {
        scaleInUse = scaleOfDpi(HIWORD(wParam));
        const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, proposed->left, proposed->top,
                     proposed->right - proposed->left, proposed->bottom - proposed->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        glutPostRedisplay();
        return 0;
    }
    return CallWindowProc(toolkitWindowProcedure, window, message, wParam, lParam);
}

}  // namespace

// The window opens at (50, 50): the scale is that monitor's.
double displayScale()
{
    return scaleOfDpi(dpiAt(POINT{50, 50}));
}

void useWindowScale(double scale, bool followDisplay)
{
    scaleInUse = scale;
    scaleFollowsDisplay = followDisplay;
}

double windowScale()
{
    return scaleInUse;
}

// The icon is the toolkit's business; the window's messages pass through
// followMonitorScale first.
void identifyWindow(const char*, const char*, const IconArt&)
{
    HWND window = WindowFromDC(wglGetCurrentDC());
    if (window && !toolkitWindowProcedure)
        toolkitWindowProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(followMonitorScale)));
}

namespace {

// The file createFileBeside made that is neither in place nor removed yet.
// Ctrl+C, Ctrl+Break and a closed console call the handler below on a
// thread of its own; the main thread holds `fileGuard` from the file's
// making to its replace or removal, so the handler waits for that, and the
// replace sees the stop and removes the file instead.
CRITICAL_SECTION fileGuard;
std::string pendingFile;
volatile LONG stopped = 0;

BOOL WINAPI removePendingFile(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    InterlockedExchange(&stopped, 1);
    EnterCriticalSection(&fileGuard);
    if (!pendingFile.empty())
        DeleteFileA(pendingFile.c_str());
    pendingFile.clear();
    LeaveCriticalSection(&fileGuard);
    return FALSE;  // on to the default handler, which ends the process
}

void guardAgainstStops()
{
    static bool guarded = false;
    if (guarded)
        return;
    guarded = true;
    InitializeCriticalSection(&fileGuard);
    SetConsoleCtrlHandler(removePendingFile, TRUE);
}

}  // namespace

std::FILE* createFileBeside(const std::string& path, std::string& created)
{
    guardAgainstStops();
    EnterCriticalSection(&fileGuard);
    const std::string stem = path + "." + std::to_string(GetCurrentProcessId()) + "-";
    for (int attempt = 0; attempt < 100 && !stopped; ++attempt) {
        const std::string name = stem + std::to_string(attempt) + ".tmp";
        const int descriptor = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                     _S_IREAD | _S_IWRITE);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        std::FILE* file = _fdopen(descriptor, "wb");
        if (!file) {
            _close(descriptor);
            _unlink(name.c_str());
            break;
        }
        // Held until the file is replaced or removed.
        pendingFile = name;
        created = name;
        return file;
    }
    LeaveCriticalSection(&fileGuard);
    return nullptr;
}

bool replaceFile(const std::string& from, const std::string& to)
{
    const bool replaced = !stopped && MoveFileExA(from.c_str(), to.c_str(),
                                                  MOVEFILE_REPLACE_EXISTING |
                                                      MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced)
        DeleteFileA(from.c_str());
    pendingFile.clear();
    LeaveCriticalSection(&fileGuard);
    return replaced;
}

void discardFile(const std::string& created)
{
    if (!pendingFile.empty()) {
        DeleteFileA(created.c_str());
        pendingFile.clear();
        LeaveCriticalSection(&fileGuard);
    }
}

void showFullScreen(bool whole)
{
    if (whole)
        glutFullScreen();
    else
        glutLeaveFullScreen();
}

// No stream of the program's own in Windows' C library: the answers come
// through a pipe they fit in whole (a lesson's first step is two short
// lines), and show on the console all at once.
std::FILE* typedAnswers(const std::string& answers, std::FILE* echo)
{
    int ends[2];
    const auto size = static_cast<unsigned int>(answers.size());
    if (size > 4096 || _pipe(ends, 8192, _O_BINARY) != 0)
        return nullptr;
    const bool written = _write(ends[1], answers.data(), size) == static_cast<int>(size);
    _close(ends[1]);
    std::FILE* stream = written ? _fdopen(ends[0], "rb") : nullptr;
    if (!stream) {
        _close(ends[0]);
        return nullptr;
    }
    std::fwrite(answers.data(), 1, answers.size(), echo);
    std::fflush(echo);
    return stream;
}

void reportPicture(int, char)
{
    // Nothing reads it: the window's picture is its own description.
}

void reportWatching(int, double, int, const CurveNumbers&)
{
}

void reportLessonLine(const std::string&)
{
    // Standard output has it: the terminal is the list.
}

void offerFile(const std::string&)
{
    // It is in the working directory already.
}

void listenForPageRequests(void (*)(int, double))
{
    // A desktop window has no page around it.
}

void listenForMotionHandover(int (*)(double, double*), void (*)(const double*, int))
{
    // Nor pictures worked out elsewhere.
}

double peakMemoryMiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0.0;
    return static_cast<double>(counters.PeakWorkingSetSize) / 1048576.0;
}
