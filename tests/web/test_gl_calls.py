"""The browser's shared code may call only the GL, GLU and GLUT functions of
platform/gl_calls.h: compiled as the web build compiles shell/, a call to
another fails at compile time and names that table, while calls to the
listed ones compile cleanly.

Environment: CURVES_WEB_BUILD for the web build's tree (default: build-web,
made by scripts/web-build.sh)."""

import os
import shlex
import subprocess
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BUILD = os.environ.get("CURVES_WEB_BUILD", os.path.join(ROOT, "build-web"))
FIXTURES = os.path.join(HERE, "fixtures")


def cache_value(name):
    with open(os.path.join(BUILD, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    raise LookupError("%s not in %s/CMakeCache.txt" % (name, BUILD))


def shell_compile_flags():
    """The flags the web build compiles shell/'s sources with, response files
    read in."""
    flags = []
    with open(os.path.join(BUILD, "CMakeFiles", "shell.dir", "flags.make"),
              encoding="utf-8") as make:
        for line in make:
            name, _, value = line.partition("=")
            if name.strip() in ("CXX_DEFINES", "CXX_INCLUDES", "CXX_FLAGS"):
                flags += shlex.split(value)
    expanded = []
    for flag in flags:
        if flag.startswith("@"):
            with open(os.path.join(BUILD, flag[1:]), encoding="utf-8") as response:
                expanded += shlex.split(response.read())
        else:
            expanded.append(flag)
    return expanded


def without_shared_gl(flags):
    """The flags with the compiler's own GL headers in place of the shared
    code's."""
    kept = []
    for flag in flags:
        if kept and kept[-1] == "-isystem" and os.path.basename(flag) == "shared_gl":
            kept.pop()
            continue
        kept.append(flag)
    return kept


class GlCallsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(os.path.join(BUILD, "CMakeCache.txt")):
            raise unittest.SkipTest("no web build in %s: run scripts/web-build.sh" % BUILD)
        cls.compiler = cache_value("CMAKE_CXX_COMPILER")
        cls.flags = shell_compile_flags()

    def compile(self, fixture, flags):
        return subprocess.run([self.compiler] + flags + ["-fsyntax-only",
                                                         os.path.join(FIXTURES, fixture)],
                              capture_output=True, text=True)

    def test_the_shell_is_compiled_against_the_shared_code_headers(self):
        self.assertNotEqual(without_shared_gl(self.flags), self.flags)

    def test_a_call_outside_the_table_fails_to_compile_and_names_the_table(self):
        result = self.compile("uses_unlisted_gl.cpp", self.flags)
        self.assertNotEqual(result.returncode, 0, result.stderr)
        for name in ("glBegin", "glVertex2f", "glEnd"):
            self.assertIn("'%s' is unavailable" % name, result.stderr)
        self.assertIn("platform/gl_calls.h", result.stderr)
        # The listed calls beside them are not what fails.
        for name in ("glClear", "glutSwapBuffers"):
            self.assertNotIn("'%s'" % name, result.stderr)

    def test_the_same_calls_compile_against_the_compilers_own_headers(self):
        # What fails above is the table, not the fixture.
        result = self.compile("uses_unlisted_gl.cpp", without_shared_gl(self.flags))
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_calls_in_the_table_compile_without_a_warning(self):
        result = self.compile("uses_listed_gl.cpp", self.flags)
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
