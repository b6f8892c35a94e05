// Linux with X11: the console needs nothing; the window gets its class hint
// and its icon as properties a window manager reads; files are replaced
// with POSIX calls.
#include "../platform.h"

#include <malloc.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>
#include <vector>

void prepareProcess()
{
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

std::FILE* createFileBeside(const std::string& path, std::string& created)
{
    std::string name = path + ".XXXXXX";
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0)
        return nullptr;
    // mkstemp gives the owner alone access; the picture gets what any new
    // file gets.
    const mode_t mask = umask(0);
    umask(mask);
    std::FILE* file = fchmod(descriptor, 0666 & ~mask) == 0 ? fdopen(descriptor, "wb") : nullptr;
    if (!file) {
        close(descriptor);
        unlink(name.c_str());
        return nullptr;
    }
    created = name;
    return file;
}

bool replaceFile(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void reportPicture(int, char)
{
    // Nothing reads it: the window's picture is its own description.
}
