"""The command line of both programs: --help and --version answered on
standard output with status 0, before any dialogue and without a window;
and usage errors refused before the dialogue with one line. There is no
display here: had a program gone on to open its window, freeglut would have
failed."""

import os
import subprocess
import tempfile
import unittest

from test_fillview import BOTH_PROMPTS
from test_flakeview import PROMPT as FLAKEVIEW_PROMPT

PROGRAMS = {"flakeview": os.environ.get("FLAKEVIEW", "flakeview"),
            "fillview": os.environ.get("FILLVIEW", "fillview")}
VERSION = os.environ.get("CURVES_VERSION", "1.0.0")
# Each program's answers for a short dialogue, and the dialogue's bytes.
DIALOGUES = {"flakeview": (b"3\n", FLAKEVIEW_PROMPT), "fillview": (b"D\n3\n", BOTH_PROMPTS)}


def run(binary, *arguments, answer=b""):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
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

    def test_usage_errors_quote_a_value_short_and_on_one_line(self):
        # At most the first 40 characters, "..." where cut, a line end as \n.
        huge = "7" * 100000
        cases = [(["--png", "a.png", "--morph", huge],
                  "--morph mora biti decimalni broj od 0 do 1, a ne '%s...'" % huge[:40]),
                 (["--png", "a.png", "--morph", "0.5\nx"],
                  "--morph mora biti decimalni broj od 0 do 1, a ne '0.5\\nx'"),
                 (["--png", "a.png", "--morph", "1.0000000000000000001"],
                  "--morph mora biti decimalni broj od 0 do 1, a ne '1.0000000000000000001'"),
                 (["--png", "a.png", "--size=" + huge],
                  "--size mora biti ceo broj od 16 do 8192, a ne '%s...'" % huge[:40]),
                 (["--png", "a.png", "--scale", "2\n"],
                  "--scale mora biti decimalni broj od 1 do 8, a ne '2\\n'"),
                 (["--" + huge], "nepoznata opcija '--%s...' (opcije navodi %%s --help)"
                  % huge[:38])]
        for name, binary in PROGRAMS.items():
            for arguments, message in cases:
                with self.subTest(program=name, arguments=[a[:50] for a in arguments]):
                    folder = self.empty_folder(name)
                    result = subprocess.run([binary, *arguments], cwd=folder,
                                            input=DIALOGUES[name][0], capture_output=True,
                                            timeout=10)
                    expected = "%s: %s\n" % (name, message.replace("%s", name))
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (2, b"", expected.encode()))
                    self.assertEqual(os.listdir(folder), [])

    def test_an_option_given_twice_is_a_usage_error(self):
        cases = [(["--png", "a.png", "--png", "b.png"], "--png"),
                 (["--svg=a.svg", "--svg", "b.svg"], "--svg"),
                 (["--png", "a.png", "--size", "64", "--size", "64"], "--size"),
                 (["--png", "a.png", "--scale", "2", "--scale=3"], "--scale"),
                 (["--png", "a.png", "--morph", "0", "--morph", "1"], "--morph"),
                 (["--color", "--png", "a.png", "--color"], "--color")]
        for name, binary in PROGRAMS.items():
            for arguments, option in cases:
                with self.subTest(program=name, arguments=arguments):
                    folder = self.empty_folder(name)
                    result = subprocess.run([binary, *arguments], cwd=folder,
                                            input=DIALOGUES[name][0], capture_output=True,
                                            timeout=10)
                    self.assertEqual(
                        (result.returncode, result.stdout, result.stderr),
                        (2, b"", ("%s: opcija %s sme se navesti samo jednom\n"
                                  % (name, option)).encode()))
                    self.assertEqual(os.listdir(folder), [])

    def test_a_morph_within_zero_to_one_is_taken_however_many_digits(self):
        for name, binary in PROGRAMS.items():
            answer, dialogue = DIALOGUES[name]
            for morph in ["0.000000000000000000001", "0.99999999999999999999999",
                          "1." + "0" * 40]:
                with self.subTest(program=name, morph=morph):
                    folder = self.empty_folder(name)
                    result = subprocess.run([binary, "--svg", "a.svg", "--morph", morph],
                                            cwd=folder, input=answer, capture_output=True,
                                            timeout=60)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (0, dialogue, b""))
                    self.assertEqual(os.listdir(folder), ["a.svg"])

    def empty_folder(self, name):
        """An empty folder of the test's own, removed after it."""
        folder = tempfile.mkdtemp(prefix="curves-options-%s-" % name)
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        return folder


if __name__ == "__main__":
    unittest.main()
