"""Holds the browser's shared code to the GL, GLU and GLUT functions of
platform/gl_calls.h, which platform/web implements:

    gl_calls.py unlisted TABLE OUT COMPILER [FLAG...]
        OUT: a header that makes every function the compiler's <GL/gl.h>,
        <GL/glu.h> and <GL/glut.h> declare, other than the table's,
        unavailable with a message that names the table
    gl_calls.py defined TABLE UNLISTED NM LIBRARY
        fails unless LIBRARY defines each function of the table and none of
        UNLISTED's (the header the first command made)

The functions are read from the preprocessed headers, so that only what the
compiler declares counts."""

import os
import re
import subprocess
import sys
import tempfile

TABLE_START = "#define SHARED_GL_CALLS(CALL)"
TABLE_ENTRY = re.compile(r"\bCALL\((\w+)\)")
DECLARED = re.compile(r"\b((?:gl|glu|glut)[A-Z]\w*)\s*\(")
UNLISTED_ENTRY = re.compile(r"^#define (\w+) unlisted_gl::", re.MULTILINE)
HEADERS = ("GL/gl.h", "GL/glu.h", "GL/glut.h")
MESSAGE = ("not implemented in the browser: the shared code may call only the GL, GLU "
           "and GLUT functions of platform/gl_calls.h, which platform/web implements")


def listed(table):
    with open(table, encoding="utf-8") as source:
        _, start, entries = source.read().partition(TABLE_START)
    names = TABLE_ENTRY.findall(entries)
    if not start or not names:
        sys.exit("%s: no %s with CALL(name) entries" % (table, TABLE_START))
    return names


def declared(compiler):
    """The functions the compiler's GL headers declare, in their order."""
    with tempfile.TemporaryDirectory() as folder:
        stub = os.path.join(folder, "gl_headers.cpp")
        with open(stub, "w", encoding="utf-8") as out:
            out.writelines("#include <%s>\n" % header for header in HEADERS)
        text = subprocess.run(compiler + ["-E", "-P", stub], check=True, capture_output=True,
                              text=True).stdout
    return list(dict.fromkeys(DECLARED.findall(text)))


def write_unlisted(table, out, compiler):
    calls = listed(table)
    functions = declared(compiler)
    missing = [name for name in calls if name not in functions]
    if missing:
        sys.exit("%s lists what the GL headers do not declare: %s" % (table, " ".join(missing)))
    others = [name for name in functions if name not in calls]
    lines = ["// Made by tools/gl_calls.py from platform/gl_calls.h and the compiler's GL headers.",
             "#pragma once", "", "namespace unlisted_gl {"]
    lines += ['void %s(...) __attribute__((unavailable("%s")));' % (name, MESSAGE)
              for name in others]
    lines += ["}", ""]
    lines += ["#define %s unlisted_gl::%s" % (name, name) for name in others]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out + ".new", "w", encoding="utf-8") as header:
        header.write("\n".join(lines) + "\n")
    os.replace(out + ".new", out)


def check_defined(table, unlisted, nm, library):
    calls = listed(table)
    with open(unlisted, encoding="utf-8") as source:
        others = set(UNLISTED_ENTRY.findall(source.read()))
    symbols = subprocess.run([nm, "--defined-only", library], check=True, capture_output=True,
                             text=True).stdout
    defined = {fields[-1] for fields in map(str.split, symbols.splitlines())
               if len(fields) >= 2 and fields[-2] in ("T", "W")}
    problems = []
    undefined = [name for name in calls if name not in defined]
    if undefined:
        problems.append("%s lists what %s does not define: %s"
                        % (table, library, " ".join(undefined)))
    extra = sorted(defined & others)
    if extra:
        problems.append("%s defines what %s does not list: %s"
                        % (library, table, " ".join(extra)))
    if problems:
        sys.exit("\n".join(problems))


def main(args):
    if len(args) >= 4 and args[0] == "unlisted":
        write_unlisted(args[1], args[2], args[3:])
    elif len(args) == 5 and args[0] == "defined":
        check_defined(*args[1:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
