"""The command line of both programs: --help and --version answered on
standard output with status 0, before any dialogue and without a window;
usage errors refused before the dialogue with one line; and, with no display
to open the window on, a message in the program's words after the dialogue.
There is no display here unless a test starts one."""

import os
import subprocess
import tempfile
import unittest

from harness import ViewerTestCase, wait_until
from test_fillview import BOTH_PROMPTS
from test_flakeview import PROMPT as FLAKEVIEW_PROMPT

PROGRAMS = {"flakeview": os.environ.get("FLAKEVIEW", "flakeview"),
            "fillview": os.environ.get("FILLVIEW", "fillview")}
VERSION = os.environ.get("CURVES_VERSION", "1.0.0")
# Each program's answers for a short dialogue, and the dialogue's bytes.
DIALOGUES = {"flakeview": (b"3\n", FLAKEVIEW_PROMPT), "fillview": (b"D\n3\n", BOTH_PROMPTS)}


def run(binary, *arguments, answer=b"", display=None):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    if display is not None:
        env["DISPLAY"] = display
    return subprocess.run([binary, *arguments], env=env, input=answer,
                          capture_output=True, timeout=10)


def no_display_message(name, display):
    """What a program says when it has no display to open its window on:
    `display` as freeglut tried it, None when none was named."""
    which = " '%s'" % display if display else ""
    unset = "" if display else " (DISPLAY nije zadat)"
    return ("%s: nema ekrana%s za prozor%s; bez ekrana sliku upisuju --png i --svg, a prozor "
            "se moze otvoriti pod xvfb-run\n" % (name, which, unset)).encode()


def unused_display():
    """A display name no X server answers on here."""
    number = 417
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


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
        # The dialogue runs; then freeglut, given the options, finds no
        # display: -display's name is the one it tried.
        for name, binary in PROGRAMS.items():
            answer, dialogue = DIALOGUES[name]
            for arguments, tried in [(["--", "-iconic"], None), (["-gldebug", "-sync"], None),
                                     (["-direct"], None), (["-indirect"], None),
                                     (["-display", "--odd-name"], "--odd-name")]:
                with self.subTest(program=name, arguments=arguments):
                    result = run(binary, *arguments, answer=answer)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (1, dialogue, no_display_message(name, tried)))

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


class WithoutADisplayTest(ViewerTestCase):
    """No display to open the window on: the dialogue as always, then one line
    in Serbian that says so and what serves there, status 1, and nothing of
    freeglut's own. The test class's own server is a display that exists."""

    def test_no_display_is_told_after_the_dialogue(self):
        nowhere = unused_display()
        # DISPLAY as the environment holds it, the arguments, the name tried.
        cases = [(None, [], None),
                 ("", [], None),
                 (nowhere, [], nowhere),
                 (None, ["-display", nowhere], nowhere),
                 (self.server.display, ["-display", nowhere], nowhere)]  # -display wins
        for name, binary in PROGRAMS.items():
            answer, dialogue = DIALOGUES[name]
            for display, arguments, tried in cases:
                with self.subTest(program=name, display=display, arguments=arguments):
                    result = run(binary, *arguments, answer=answer, display=display)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (1, dialogue, no_display_message(name, tried)))

    def test_a_display_named_with_its_option_opens_the_window(self):
        # -display names a server that is there, DISPLAY one that is not.
        titles = {"flakeview": "Koch Snowflake", "fillview": "fillview"}
        env = dict(os.environ, DISPLAY=unused_display())
        for name, binary in PROGRAMS.items():
            with self.subTest(program=name):
                process = subprocess.Popen([binary, "-display", self.server.display],
                                           stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, env=env)
                process.stdin.write(DIALOGUES[name][0])
                process.stdin.close()
                try:
                    wait_until(lambda: subprocess.run(
                        ["xdotool", "search", "--name", "^%s$" % titles[name]],
                        env=self.server.env(), capture_output=True).returncode == 0
                        or process.poll() is not None, what="the window")
                    self.assertIsNone(process.poll(), "the program ended")
                finally:
                    process.kill()
                    process.wait()
                    process.stdout.close()
                    process.stderr.close()

if __name__ == "__main__":
    unittest.main()
