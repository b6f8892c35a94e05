"""The source tree's layers and the one way their includes may run:

    programs (flakeview/, fillview/)          -> the shell, shared logic
    the shell (shell/)                        -> the platform header, shared logic
    the platform header (platform/platform.h) -> shared logic
    platform implementations (platform/*.cpp, platform/<platform>/)
                                              -> the platform header, pixel rules
    shared logic (common/)                    -> pixel rules
    pixel rules (raster/)                     -> nothing

A file may include files of its own layer and of the layers it points to,
nothing else: a program reaches the platform only through the shell, and
never includes another program; one platform's files never include
another's; window systems' headers and platform tests belong to the platform
implementations alone, and the shared logic and the pixel rules include no
OpenGL or GLUT header either (the toolkit's numbers they read are their own,
common/toolkit_codes.h). Project files are included by their path relative to
the including file, so the layer shows in the include line."""

import os
import re
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

PROGRAMS = ("flakeview", "fillview")
SOURCE_SUFFIXES = (".h", ".cpp")

# What each layer may include, besides itself.
MAY_INCLUDE = {
    "program": {"shell", "common"},
    "shell": {"platform header", "common"},
    "common": {"raster"},
    "platform header": {"common"},
    "platform implementation": {"platform header", "raster"},
    "raster": set(),
}

# Headers of window systems and of the platforms' run-time libraries, and the
# macros that tell platforms apart.
PLATFORM_HEADERS = re.compile(
    r"#\s*include\s*<(X11/|GL/glx|windows\.h|winuser\.h|io\.h|malloc\.h|emscripten)")
PLATFORM_TESTS = re.compile(r"#\s*(if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|__EMSCRIPTEN__|"
                            r"__linux__|__APPLE__|__unix__|EMSCRIPTEN)\b")
# OpenGL's and the toolkit's headers, which the layers free of any platform
# never include.
GRAPHICS_HEADERS = re.compile(r"#\s*include\s*<GL/")
GRAPHICS_FREE = {"common", "raster"}
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def layer_of(path):
    """The layer of a file given relative to the root, or None for files
    outside the product (tests, benchmarks, tools)."""
    parts = path.split("/")
    if parts[0] in PROGRAMS:
        return "program"
    if parts[0] == "shell":
        return "shell"
    if parts[0] == "common":
        return "common"
    if parts[0] == "raster":
        return "raster"
    if parts[0] == "platform":
        return "platform header" if path == "platform/platform.h" else "platform implementation"
    return None


def sources(root):
    for layer_dir in PROGRAMS + ("shell", "common", "raster", "platform"):
        for folder, _, files in os.walk(os.path.join(root, layer_dir)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def violations(root):
    """Every include in the tree at `root` that breaks the rules, as text."""
    found = []
    for path in sources(root):
        layer = layer_of(path)
        with open(os.path.join(root, path), encoding="utf-8") as source:
            text = source.read()
        for number, line in enumerate(text.splitlines(), 1):
            if layer != "platform implementation":
                if PLATFORM_HEADERS.search(line):
                    found.append("%s:%d: a platform's header in %s: %s"
                                 % (path, number, layer, line.strip()))
                if layer in GRAPHICS_FREE and GRAPHICS_HEADERS.search(line):
                    found.append("%s:%d: an OpenGL or GLUT header in %s: %s"
                                 % (path, number, layer, line.strip()))
                if PLATFORM_TESTS.search(line):
                    found.append("%s:%d: a platform test in %s: %s"
                                 % (path, number, layer, line.strip()))
        for name in QUOTED_INCLUDE.findall(text):
            target = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
            if not os.path.isfile(os.path.join(root, target)):
                found.append("%s: \"%s\" is not a path from the including file" % (path, name))
                continue
            target_layer = layer_of(target)
            if target_layer is None:
                found.append("%s: includes %s, which is not part of the programs" % (path, target))
            elif target_layer == layer:
                if layer == "program" and target.split("/")[0] != path.split("/")[0]:
                    found.append("%s: includes the other program's %s" % (path, target))
                if (layer == "platform implementation" and target.count("/") > 1
                        and os.path.dirname(target) != os.path.dirname(path)):
                    found.append("%s: includes another platform's %s" % (path, target))
            elif target_layer not in MAY_INCLUDE[layer]:
                found.append("%s (%s) includes %s (%s)" % (path, layer, target, target_layer))
    return found


class LayersTest(unittest.TestCase):
    def test_the_tree_keeps_its_layers(self):
        problems = violations(ROOT)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_the_programs_and_every_layer_are_there(self):
        layers = {layer_of(path) for path in sources(ROOT)}
        self.assertEqual(layers, set(MAY_INCLUDE))

    def test_the_check_catches_each_kind_of_fault(self):
        # A small tree with one fault of each kind, and what is allowed.
        tree = {
            "platform/platform.h": '#include "../common/icon_art.h"\n',
            "platform/x11/platform_x11.cpp": ('#include "../platform.h"\n#include <X11/Xlib.h>\n'
                                              '#include "../../raster/raster_rules.h"\n'),
            "platform/x11/x11_window.h": "",
            "platform/web/gl_web.cpp": '#include "../x11/x11_window.h"\n',
            "common/icon_art.h": "",
            "common/view.cpp": '#include "../platform/platform.h"\n#include "../raster/raster_rules.h"\n',
            "common/console.cpp": "#ifdef _WIN32\n#endif\n",
            "common/level_keys.h": "#include <GL/glut.h>\n",
            "raster/raster_rules.h": '#include "../common/icon_art.h"\n',
            "flakeview/main.cpp": ('#include "../platform/platform.h"\n'
                                   '#include "../platform/x11/x11_window.h"\n'
                                   '#include "../fillview/hilbert.h"\n#include "platform.h"\n'
                                   '#include <GL/glx.h>\n'),
            "fillview/hilbert.h": "",
            "flakeview/frame.cpp": '#include "../shell/stored_curve.h"\n#include "../common/view.h"\n',
            "shell/stored_curve.h": '#include "../common/view.h"\n',
            "shell/stored_curve.cpp": ('#include "../platform/platform.h"\n'
                                       '#include "../raster/raster_rules.h"\n'
                                       '#include "../flakeview/koch.h"\n'),
            "flakeview/koch.h": "",
            "common/view.h": "",
        }
        with tempfile.TemporaryDirectory() as root:
            for path, text in tree.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as out:
                    out.write(text)
            problems = violations(root)
        expected = [
            "common/console.cpp:1: a platform test in common",
            "common/level_keys.h:1: an OpenGL or GLUT header in common",
            "common/view.cpp (common) includes platform/platform.h (platform header)",
            "fillview/hilbert.h",  # nothing wrong: only there to be included
            "flakeview/main.cpp (program) includes platform/platform.h (platform header)",
            "flakeview/main.cpp (program) includes platform/x11/x11_window.h",
            "flakeview/main.cpp: includes the other program's fillview/hilbert.h",
            "flakeview/main.cpp: \"platform.h\" is not a path",
            "flakeview/main.cpp:5: a platform's header in program",
            "platform/web/gl_web.cpp: includes another platform's platform/x11/x11_window.h",
            "raster/raster_rules.h (raster) includes common/icon_art.h (common)",
            "shell/stored_curve.cpp (shell) includes raster/raster_rules.h (raster)",
            "shell/stored_curve.cpp (shell) includes flakeview/koch.h (program)",
        ]
        for fault in expected:
            matching = [p for p in problems if p.startswith(fault)]
            if fault == "fillview/hilbert.h":
                self.assertEqual(matching, [])
            else:
                self.assertEqual(len(matching), 1, (fault, problems))
        self.assertEqual(len(problems), len(expected) - 1, problems)


if __name__ == "__main__":
    sys.exit(unittest.main())
