// Linux with X11: the console needs nothing; a display that cannot be opened
// is told in the program's words; the window gets its class hint and its
// icon as properties a window manager reads; files are replaced with POSIX
// calls.
#include "../platform.h"

#include <errno.h>
#include <malloc.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// freeglut's errors, after which it ends the program with status 1. The one
// a user meets, no display to open the window on (DISPLAY unset or naming no
// server, as over SSH), is said in Serbian with what serves there; any other
// as freeglut says it.
void reportToolkitError(const char* format, va_list arguments)
{
    constexpr char noDisplay[] = "failed to open display ";
    if (std::strncmp(format, noDisplay, sizeof noDisplay - 1) == 0) {
        // The name freeglut tried: -display's, else DISPLAY's, else empty.
        const char* name = va_arg(arguments, const char*);
        const bool named = name && *name;
        std::fprintf(stderr,
                     "%s: nema ekrana%s%s%s za prozor%s; bez ekrana sliku upisuju --png i "
                     "--svg, a prozor se moze otvoriti pod xvfb-run\n",
                     program_invocation_short_name, named ? " '" : "", named ? name : "",
                     named ? "'" : "", named ? "" : " (DISPLAY nije zadat)");
    } else {
        std::fprintf(stderr, "freeglut (%s): ", program_invocation_name);
        std::vfprintf(stderr, format, arguments);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
    std::exit(1);
}

}  // namespace

void prepareProcess()
{
    // Set now, ahead of glutInit, which is where the display is opened.
    glutInitErrorFunc(reportToolkitError);
    // Mesa's software renderer frees several megabytes of scene memory at
    // the end of every frame. By default glibc hands that back to the system
    // and faults it in again, page by page, in the next frame: at fillview's
    // level 8 that took 48 ms a frame instead of 12.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Setting the trim threshold also fixes glibc's mmap threshold at its
    // 128 kB start, so every larger block, such as the framebuffers the
    // renderer makes anew on a resize, would come from a fresh mapping and
    // fault in page by page. Blocks up to 32 MB (glibc's ceiling) come from
    // the heap instead, whose pages stay.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

void identifyWindow(const char* program, const char* className, const IconArt& icon)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window)
        return;

    std::string instanceName = program;
    std::string classNameCopy = className;
    XClassHint hint{instanceName.data(), classNameCopy.data()};
    XSetClassHint(display, window, &hint);

    // _NET_WM_ICON: width, height and pixels of each size, one after the
    // other. Format-32 properties travel as C longs, whatever their width.
    std::vector<unsigned long> property;
    for (const int size : {16, 32}) {
        property.push_back(static_cast<unsigned long>(size));
        property.push_back(static_cast<unsigned long>(size));
        for (const std::uint32_t pixel : iconPixels(icon, size))
            property.push_back(pixel);
    }
    const Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, window, iconAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.data()),
                    static_cast<int>(property.size()));
    XFlush(display);
}

namespace {

// Whether the window manager takes windows to the whole screen on request
// (_NET_WM_STATE_FULLSCREEN among its _NET_SUPPORTED).
bool managerTakesFullScreen(Display* display)
{
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullScreen == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False,
                           XA_ATOM, &type, &format, &count, &after, &data) != Success ||
        !data)
        return false;
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    bool found = false;
    for (unsigned long i = 0; i < count && !found; ++i)
        found = atoms[i] == fullScreen;
    XFree(data);
    return found;
}

// Where the window stood, and how large it was, before it took the whole
// screen by itself.
struct WindowBefore {
    bool byItself = false;
    int x = 0, y = 0, width = 0, height = 0;
};
WindowBefore windowBefore;

}  // namespace

// With a window manager that offers it, freeglut asks it for the whole
// screen. Without one, freeglut's own way moves the window off the screen
// by its place: the window takes the screen's size at its corner instead,
// and back its own size and place.
void showFullScreen(bool whole)
{
    Display* display = glXGetCurrentDisplay();
    if (whole) {
        windowBefore = {!display || !managerTakesFullScreen(display), glutGet(GLUT_WINDOW_X),
                        glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
                        glutGet(GLUT_WINDOW_HEIGHT)};
        if (!windowBefore.byItself) {
            glutFullScreen();
            return;
        }
        glutPositionWindow(0, 0);
        glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
        return;
    }
    if (!windowBefore.byItself) {
        glutLeaveFullScreen();
        return;
    }
    glutPositionWindow(windowBefore.x, windowBefore.y);
    glutReshapeWindow(windowBefore.width, windowBefore.height);
}

namespace {

double scaleInUse = 1.0;

}  // namespace

// The scale desktops on X11 set for their programs: the Xft.dpi resource in
// the resource database of the screen (xrdb), as GTK and Qt read it, over
// the 96 of a screen at 100 %.
double displayScale()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1.0;  // glutInit says why, in the program's words
    double dpi = 96.0;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
                char* end = nullptr;
                const double read = std::strtod(value.addr, &end);
                if (end != value.addr && std::isfinite(read))
                    dpi = read;
            }
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return std::clamp(dpi / 96.0, 1.0, 8.0);
}

// A window on X11 keeps its scale: a screen's resources are the same on
// all its monitors.
void useWindowScale(double scale, bool)
{
    scaleInUse = scale;
}

double windowScale()
{
    return scaleInUse;
}

namespace {

// The signals that end a process by default and may be caught, as a user,
// a script or the system sends them to stop a program (SIGKILL cannot be
// caught). One that comes while a new file exists removes it first.
constexpr int stoppingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT,
                                   SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};

// The file createFileBeside made that is neither in place nor removed yet:
// a signal that ends the process removes it first.
char* pendingFile = nullptr;
volatile sig_atomic_t filePending = 0;

// What SIGXFSZ did before a new file was made. While the file is written,
// it is ignored: a write past the file-size limit (ulimit -f) then fails
// with EFBIG, as on a full disk, instead of ending the process.
struct sigaction sizeLimitBefore {};
bool sizeLimitIgnored = false;

void removePendingFile(int signalNumber)
{
    if (filePending)
        unlink(pendingFile);
    // Then the signal's own ending, with its status: its default action,
    // raised again and delivered once this handler returns.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signalNumber, &standard, nullptr);
    raise(signalNumber);
}

// Puts the handler above on the stopping signals; those the process was
// told to ignore (nohup) stay ignored.
void guardAgainstStops()
{
    static bool guarded = false;
    if (guarded)
        return;
    guarded = true;
    for (const int signalNumber : stoppingSignals) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction guard {};
        guard.sa_handler = removePendingFile;
        sigemptyset(&guard.sa_mask);
        sigaction(signalNumber, &guard, nullptr);
    }
}

void rememberPendingFile(const std::string& name)
{
    filePending = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    free(pendingFile);
    pendingFile = strdup(name.c_str());
    std::atomic_signal_fence(std::memory_order_seq_cst);
    filePending = pendingFile != nullptr;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (!sizeLimitIgnored)
        sizeLimitIgnored = sigaction(SIGXFSZ, &ignore, &sizeLimitBefore) == 0;
}

void forgetPendingFile()
{
    filePending = 0;
    if (sizeLimitIgnored)
        sigaction(SIGXFSZ, &sizeLimitBefore, nullptr);
    sizeLimitIgnored = false;
}

}  // namespace

std::FILE* createFileBeside(const std::string& path, std::string& created)
{
    guardAgainstStops();
    // Made and remembered with the stopping signals held back, so that no
    // moment passes with the file there and not remembered.
    sigset_t stops;
    sigset_t before;
    sigemptyset(&stops);
    for (const int signalNumber : stoppingSignals)
        sigaddset(&stops, signalNumber);
    sigprocmask(SIG_BLOCK, &stops, &before);
    std::string name = path + ".XXXXXX";
    const int descriptor = mkstemp(name.data());
    if (descriptor >= 0)
        rememberPendingFile(name);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (descriptor < 0)
        return nullptr;
    // mkstemp gives the owner alone access; the picture gets what any new
    // file gets.
    const mode_t mask = umask(0);
    umask(mask);
    std::FILE* file = fchmod(descriptor, 0666 & ~mask) == 0 ? fdopen(descriptor, "wb") : nullptr;
    if (!file) {
        close(descriptor);
        discardFile(name);
        return nullptr;
    }
    created = name;
    return file;
}

bool replaceFile(const std::string& from, const std::string& to)
{
    const bool replaced = std::rename(from.c_str(), to.c_str()) == 0;
    if (replaced)
        forgetPendingFile();
    return replaced;
}

void discardFile(const std::string& created)
{
    unlink(created.c_str());
    forgetPendingFile();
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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}
