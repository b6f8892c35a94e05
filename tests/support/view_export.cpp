// Test-only: the picture a viewer's window shows at a given view, as an
// exported PNG. The browser tests compare the browser's window, zoomed and
// panned, with it: the program's own export path, at the view the page
// reports. Built once per program (VIEW_EXPORT_FILLVIEW for fillview).
//
// Usage: view_export_PROGRAM SIZE SCALE NOTCHES PAN_X PAN_Y LEVEL OUT.png
// with the program's console answers on standard input (the level shown may
// since have been stepped with the keys).
#include "common/command_line.h"
#include "common/view.h"
#ifdef VIEW_EXPORT_FILLVIEW
#include "fillview/console.h"
#include "fillview/picture_export.h"
#else
#include "flakeview/console.h"
#include "flakeview/koch.h"
#include "flakeview/picture_export.h"
#endif

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::fprintf(stderr, "usage: %s SIZE SCALE NOTCHES PAN_X PAN_Y LEVEL OUT.png\n", argv[0]);
        return 2;
    }
    std::FILE* quiet = std::fopen("/dev/null", "w");
#ifdef VIEW_EXPORT_FILLVIEW
    if (!consoleDialogue(stdin, quiet, stderr))
        return 1;
#else
    consoleDialogue(stdin, quiet);
#endif
    const int size = std::atoi(argv[1]);
    zoomNotches = std::atoi(argv[3]);
    panX = std::strtod(argv[4], nullptr);
    panY = std::strtod(argv[5], nullptr);
    level = std::atoi(argv[6]);
#ifdef VIEW_EXPORT_FILLVIEW
    Scene scene = hilbertScene(size);
#else
    Scene scene = snowflakeScene(size);
#endif
    scene.deviceSize = deviceSideFor(size, std::strtod(argv[2], nullptr));
    std::FILE* out = std::fopen(argv[7], "wb");
    const bool written = out && writePng(scene, out) && std::fclose(out) == 0;
    return written ? 0 : 1;
}
