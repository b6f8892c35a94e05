"""--help and --version of both programs: answered on standard output with
status 0, before any dialogue and without a window. There is no display
here: had a program gone on to open its window, freeglut would have failed."""

import os
import subprocess
import unittest

PROGRAMS = {"flakeview": os.environ.get("FLAKEVIEW", "flakeview"),
            "fillview": os.environ.get("FILLVIEW", "fillview")}
VERSION = os.environ.get("CURVES_VERSION", "1.0.0")


def run(binary, *arguments, answer=b""):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    return subprocess.run([binary, *arguments], env=env, input=answer,
                          capture_output=True, timeout=10)


class CommandLineTest(unittest.TestCase):
    def test_version(self):
        for name, binary in PROGRAMS.items():
            for arguments in [["--version"], ["-display", ":9", "--version", "--help"]]:
                with self.subTest(program=name, arguments=arguments):
                    result = run(binary, *arguments)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (0, ("%s %s\n" % (name, VERSION)).encode(), b""))

    def test_help_tells_the_dialogue_keys_mouse_and_options(self):
        for name, binary in PROGRAMS.items():
            with self.subTest(program=name):
                result = run(binary, "--help")
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                text = result.stdout.decode("ascii")  # Latin letters without diacritics
                self.assertTrue(text.startswith("Upotreba: %s " % name))
                for words in ["konzoli", "strelica desno", "strelica levo", "Esc", "tocak",
                              "levo dugme", "desno dugme", "--version", "GLUT", "-display",
                              "-geometry", "--png DATOTEKA", "--svg DATOTEKA", "--size N"]:
                    self.assertIn(words, text)
                self.assertTrue(all(len(line) < 80 for line in text.splitlines()))

    def test_without_these_options_the_dialogue_runs(self):
        for name, binary in PROGRAMS.items():
            with self.subTest(program=name):
                result = run(binary, "-geometry", "10x10")
                self.assertIn(b"Crtanje %s" % name.encode(), result.stdout)
                self.assertNotIn(b"Upotreba", result.stdout)


    def test_unknown_long_options_are_refused_before_the_dialogue(self):
        for name, binary in PROGRAMS.items():
            for arguments, unknown in [(["--pgn", "x.png"], "--pgn"),
                                       (["--png", "x.png", "--sise", "500"], "--sise"),
                                       (["-display", ":9", "--verbose=2"], "--verbose=2"),
                                       (["--PNG", "x.png"], "--PNG")]:
                with self.subTest(program=name, arguments=arguments):
                    result = run(binary, *arguments)
                    message = "%s: nepoznata opcija '%s' (opcije navodi %s --help)\n" % (
                        name, unknown, name)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (2, b"", message.encode()))

    def test_the_toolkits_options_still_reach_it(self):
        # The dialogue runs; then freeglut, given the options, finds no display.
        for name, binary in PROGRAMS.items():
            for arguments in [["--", "-iconic"], ["-gldebug", "-sync"], ["-direct"],
                              ["-indirect"], ["-display", "--odd-name"]]:
                with self.subTest(program=name, arguments=arguments):
                    result = run(binary, *arguments, answer=b"D\n1\n")
                    self.assertIn(b"Crtanje %s" % name.encode(), result.stdout)
                    self.assertIn(b"failed to open display", result.stderr)
                    self.assertEqual(result.returncode, 1)


if __name__ == "__main__":
    unittest.main()
