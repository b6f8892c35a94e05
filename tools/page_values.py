"""Makes the values the program and its page share, each read from one place:

    page_values.py js SOURCE OUT      viewer/shared.js, the page's module of them
    page_values.py check SOURCE OUT   C++ static_asserts that GLUT's header and
                                      the project's headers agree with it
    page_values.py css SOURCE         the layout's sizes as custom properties

SOURCE is the source tree. The watching flags, the page's requests and the
curve layer's kinds are the C++ enums' own values (platform/platform.h,
platform/web/web.h); freeglut's codes for the page's keys and buttons stand
in platform/web/toolkit_codes.tsv, the layout's sizes in web/layout.tsv."""

import os
import re
import sys

import tsv_table

# (JS name, header, enum, prefix each enumerator drops in JS, C++ scope)
ENUMS = [
    ("WATCH_FLAGS", "platform/platform.h", "WatchFlags", "watch", ""),
    ("PAGE_REQUESTS", "platform/platform.h", "PageRequest", "page", ""),
    ("CURVE_LAYER", "platform/web/web.h", "Kind", "", "CurveLayer::"),
]
TOOLKIT_CODES = "platform/web/toolkit_codes.tsv"
LAYOUT = "web/layout.tsv"
# Its buttons' flags (data-flag) name WATCH_FLAGS.
KEY_TABLE = "common/key_table.tsv"
INPUTS = sorted({header for _, header, _, _, _ in ENUMS} | {TOOLKIT_CODES, LAYOUT, KEY_TABLE})


def enumerators(source, header, name):
    """The enum's names and values, in order; anything but `name` or
    `name = integer` is refused rather than guessed at."""
    path = os.path.join(source, header)
    with open(path, encoding="utf-8") as file:
        text = file.read()
    found = re.search(r"\benum\s+%s\s*\{([^}]*)\}" % re.escape(name), text)
    if not found:
        raise SystemExit("%s: no enum %s" % (path, name))
    body = re.sub(r"//[^\n]*|/\*.*?\*/", "", found.group(1), flags=re.S)
    values = []
    following = 0
    for item in (part.strip() for part in body.split(",")):
        if not item:
            continue
        parts = re.fullmatch(r"([A-Za-z_]\w*)(?:\s*=\s*(-?\d+))?", item)
        if not parts:
            raise SystemExit("%s: enum %s: cannot read %r" % (path, name, item))
        value = int(parts.group(2)) if parts.group(2) is not None else following
        values.append((parts.group(1), value))
        following = value + 1
    return values


def js_key(name, prefix):
    if not prefix:
        return name
    if not name.startswith(prefix):
        raise SystemExit("%s does not start with %s" % (name, prefix))
    rest = name[len(prefix):]
    return rest[0].lower() + rest[1:]


def table(source, relative):
    return tsv_table.rows(os.path.join(source, relative))


def toolkit_groups(source):
    groups = {}
    for row in table(source, TOOLKIT_CODES):
        groups.setdefault(row["group"], []).append((row["name"], int(row["code"]), row["cpp"]))
    return groups


def js_object(pairs):
    keys = ", ".join("%s: %d" % (key if re.fullmatch(r"[A-Za-z_]\w*", key) else "'%s'" % key,
                                 value) for key, value in pairs)
    return "Object.freeze({ %s })" % keys


def js(source, out):
    lines = ["// Made by tools/page_values.py from %s: do not edit." % ", ".join(INPUTS), ""]
    lines.append("// The program's enums (WatchFlags, PageRequest, CurveLayer::Kind).")
    for js_name, header, name, prefix, _ in ENUMS:
        pairs = [(js_key(key, prefix), value) for key, value in enumerators(source, header, name)]
        lines.append("export const %s = %s;" % (js_name, js_object(pairs)))
        if js_name == "WATCH_FLAGS":
            flags = {key for key, _ in pairs}
            for row in table(source, KEY_TABLE):
                if row["flag"] != "-" and row["flag"] not in flags:
                    raise SystemExit("%s: flag %s is no WatchFlags name" % (KEY_TABLE, row["flag"]))
    lines += ["", "// freeglut's codes."]
    for group, rows in toolkit_groups(source).items():
        lines.append("export const %s = %s;" % (group, js_object((n, c) for n, c, _ in rows)))
    lines += ["", "// The layout's sizes, CSS px."]
    for row in table(source, LAYOUT):
        lines.append("export const %s = %d;  // %s" % (row["name"], int(row["px"]), row["what"]))
    with open(out, "w", encoding="utf-8") as made:
        made.write("\n".join(lines) + "\n")


def check(source, out):
    lines = ["// Made by tools/page_values.py: the values viewer/shared.js was given,",
             "// against the compiler's own. Do not edit.",
             "#include <GL/glut.h>",
             '#include "%s"' % os.path.join(source, "platform/web/web.h"),
             '#include "%s"' % os.path.join(source, "common/toolkit_codes.h"), ""]
    for js_name, header, name, prefix, scope in ENUMS:
        for key, value in enumerators(source, header, name):
            lines.append('static_assert(%s%s == %d, "%s");' % (scope, key, value, js_name))
    for group, rows in toolkit_groups(source).items():
        for name, code, names in rows:
            for cpp_name in names.split():
                if cpp_name != "-":
                    lines.append('static_assert(%s == %d, "%s.%s");' % (cpp_name, code, group, name))
    with open(out, "w", encoding="utf-8") as made:
        made.write("\n".join(lines) + "\n")


def css(source):
    print(" ".join("%s: %dpx;" % (row["property"], int(row["px"])) for row in table(source, LAYOUT)))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    command, source = sys.argv[1], sys.argv[2]
    if command == "js":
        js(source, sys.argv[3])
    elif command == "check":
        check(source, sys.argv[3])
    elif command == "css":
        css(source)
    elif command == "inputs":
        print(";".join(os.path.join(source, name) for name in INPUTS))
    else:
        raise SystemExit(__doc__)
