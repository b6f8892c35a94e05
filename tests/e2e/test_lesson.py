"""Lessons and the keys for a class, in both real programs: --lesson answers
the dialogue as if typed, PageDown, PageUp and Home show each step exactly as
the keys and the exports show the same state, L writes the state as a lesson
line, a bad lesson ends the program before any window with its line named;
S shows the state line only while something runs; F takes the whole screen
and gives it back."""

import os
import re
import subprocess
import tempfile
import unittest

from harness import SCREEN, ViewerTestCase, read_png
from test_fillview import BOTH_PROMPTS
from test_flakeview import PROMPT as FLAKEVIEW_PROMPT

FLAKEVIEW = os.environ.get("FLAKEVIEW", "flakeview")
FILLVIEW = os.environ.get("FILLVIEW", "fillview")
NO_DISPLAY = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


class Lesson:
    """The tests for one program: `answers` its dialogue's answers as
    (what the console shows last before it reads, the line typed), `words`
    what a lesson line says for the same answers."""

    binary = title = answers = words = highest = None

    def folder(self):
        folder = tempfile.mkdtemp(prefix="curves-lesson-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        return folder

    def lesson_file(self, text):
        path = os.path.join(self.folder(), "lekcija.txt")
        with open(path, "w", encoding="utf-8") as lesson:
            lesson.write(text)
        return path

    def typed(self):
        return b"".join(line for _, line in self.answers)

    def exported(self, answer, *options):
        path = os.path.join(self.folder(), "picture.png")
        result = subprocess.run([self.binary, "--png", path, *options], input=answer,
                                env=NO_DISPLAY, capture_output=True, timeout=120)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        return read_png(path), result.stdout

    def play(self, text):
        self.played = self.lesson_file(text)
        program = self.launch(args=["--lesson", self.played])
        program.answer(b"")
        program.wait_first_frame()
        return program

    def plain(self, answer):
        program = self.launch()
        program.answer(answer)
        program.wait_first_frame()
        return program

    def keys(self, program, *names):
        program.server.xdotool("windowfocus", "--sync", program.window)
        program.server.xdotool("key", "--delay", "20", *names)
        program.wait_quiet()

    def test_the_first_step_answers_the_dialogue_as_if_typed(self):
        _, dialogue = self.exported(self.typed())
        # As a terminal shows it: each answer after the question it answers.
        expected = dialogue
        at = 0
        for question, line in self.answers:
            at = expected.index(question, at) + len(question)
            expected = expected[:at] + line + expected[at:]
            at += len(line)
        program = self.play(self.words + "\n")
        self.assertEqual(program.escape(), 0)
        self.assertEqual((program.stdout(), program.stderr()), (expected, b""))

    def test_each_step_shows_its_state_however_it_is_reached(self):
        lower = self.typed()
        upper = self.typed().replace(b"3\n", b"4\n")
        program = self.play("%s\nlevel=4 change=up t=0.5 | Pola puta\nlevel=4 colors=1\n"
                            % self.words)
        self.keys(program, "S")  # the state line away: the pictures are the exports'
        first = program.screenshot()
        self.assertEqual(first, self.exported(lower)[0])
        self.keys(program, "Next")
        half_way = program.screenshot()
        # The caption stands at the foot, on its panel; above it, the change
        # half way as --morph exports it.
        above = half_way.height - 100
        morph = self.exported(lower, "--morph", "0.5")[0]
        self.assertNotEqual(half_way, morph)
        self.assertEqual(half_way.crop(0, 0, half_way.width - 1, above).pixels,
                         morph.crop(0, 0, morph.width - 1, above).pixels)
        # The step's own export, caption and all, is the window's picture.
        self.assertEqual(half_way, self.exported(b"", "--lesson", self.played, "--step", "2")[0])
        self.keys(program, "Next")
        self.assertEqual(program.screenshot(), self.exported(upper, "--color")[0])
        self.keys(program, "Next")  # past the last step: nothing changes
        self.assertEqual(program.screenshot(), self.exported(upper, "--color")[0])
        self.keys(program, "Prior")
        self.assertEqual(program.screenshot(), half_way)
        self.keys(program, "Home")
        self.assertEqual(program.screenshot(), first)
        # L: the state as a lesson line, which the lesson reads back.
        self.keys(program, "Next", "L")
        self.assertEqual(program.escape(), 0)
        self.assertTrue(program.stdout().endswith(
            b"\nlevel=4%s change=up t=0.5 | Pola puta\n"
            % self.words.encode().replace(b"level=3", b"")), program.stdout()[-80:])

    def test_a_step_down_with_its_numbers_exports_the_window_after_pagedown(self):
        # A change down labels the level it goes to, and the numbers keep
        # clear of the caption, in the window and in the step's picture.
        program = self.play("%s\n%s change=down t=0.3 numbers=1 | Nazad ka nižem nivou\n"
                            % (self.words, self.words))
        self.keys(program, "S")
        first = program.screenshot()
        self.keys(program, "Next")
        stepped = program.screenshot()
        self.assertEqual(program.escape(), 0)
        self.assertNotEqual(stepped, first)
        self.assertEqual(stepped, self.exported(b"", "--lesson", self.played, "--step", "2")[0])

    def test_a_step_with_copies_and_the_point_is_the_window_after_their_keys(self):
        program = self.play("%s\n%s copies=1 point=6\n%s\n" % ((self.words,) * 3))
        self.keys(program, "S")
        first = program.screenshot()
        self.keys(program, "Next", "L")
        stepped = program.screenshot()
        # What a step leaves out is off again, as it starts.
        self.keys(program, "Next")
        self.assertEqual(program.screenshot(), first)
        self.assertEqual(program.escape(), 0)
        self.assertTrue(program.stdout().endswith(
            b"\n%s copies=1 point=6\n" % self.words.encode()), program.stdout()[-80:])
        by_keys = self.plain(self.typed())
        self.keys(by_keys, "C", "T", "bracketright", "bracketright")  # t from 4 to 6 twelfths
        self.assertEqual(stepped, by_keys.screenshot())
        self.keys(by_keys, "T")
        copies = by_keys.screenshot()
        self.assertEqual(by_keys.escape(), 0)
        # The copies alone, as a step's export draws them, PNG and SVG.
        lesson = self.lesson_file("%s copies=1\n" % self.words)
        self.assertEqual(self.exported(b"", "--lesson", lesson, "--step", "1")[0], copies)
        svg = os.path.join(self.folder(), "step.svg")
        result = subprocess.run([self.binary, "--svg", svg, "--lesson", lesson, "--step", "1"],
                                input=b"", env=NO_DISPLAY, capture_output=True, timeout=60)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        with open(svg, encoding="utf-8") as drawing:
            strokes = set(re.findall(r'stroke="(#[0-9a-f]{6})"', drawing.read()))
        self.assertTrue({"#0072b2", "#e69f00", "#cc79a7", "#009e73"} <= strokes, strokes)

    def test_a_step_paused_in_the_zoom_is_the_window_after_z_and_its_export(self):
        lower = self.typed().replace(b"3\n", b"2\n")
        program = self.play("%s\n%s zoomcopy=0.5\n%s zoomcopy=1\n"
                            % (self.words, self.words.replace("level=3", "level=2"),
                               self.words.replace("level=3", "level=2")))
        self.keys(program, "S")
        self.keys(program, "Next", "L")
        half_way = program.screenshot()
        self.keys(program, "Next")
        at_end = program.screenshot()
        self.assertEqual(program.escape(), 0)
        self.assertIn(b"\n%s zoomcopy=0.5\n" % self.words.replace("level=3", "level=2").encode(),
                      program.stdout())
        # Z and ten steps of the paused zoom from the level above, by keys.
        by_keys = self.plain(self.typed())
        self.keys(by_keys, "Z", "space", *(["comma"] * 40), *(["period"] * 10))
        self.assertEqual(half_way, by_keys.screenshot())
        self.assertEqual(by_keys.escape(), 0)
        # The step's export is the window's picture; at T = 1 the level below's.
        self.assertEqual(self.exported(b"", "--lesson", self.played, "--step", "2")[0], half_way)
        self.assertEqual(at_end, self.exported(lower)[0])
        self.assertEqual(self.exported(b"", "--lesson", self.played, "--step", "3")[0], at_end)

    def test_a_steps_export_draws_the_followed_point_as_the_window_does(self):
        program = self.play("%s point=6\n%s point=3 copies=1 | Tačka\n" % (self.words, self.words))
        self.keys(program, "S")
        first = program.screenshot()
        self.keys(program, "Next")
        second = program.screenshot()
        self.assertEqual(program.escape(), 0)
        self.assertEqual(self.exported(b"", "--lesson", self.played, "--step", "1")[0], first)
        self.assertEqual(self.exported(b"", "--lesson", self.played, "--step", "2")[0], second)
        svg = os.path.join(self.folder(), "step.svg")
        result = subprocess.run([self.binary, "--svg", svg, "--lesson", self.played, "--step", "1"],
                                input=b"", env=NO_DISPLAY, capture_output=True, timeout=60)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        with open(svg, encoding="utf-8") as drawing:
            text = drawing.read()
        self.assertIn('stroke="#000000"', text)
        self.assertIn(">tačka t = 1/2: (", text)

    def test_a_bad_lesson_ends_before_any_window(self):
        missing = os.path.join(self.folder(), "nema.txt")
        two_steps = self.lesson_file("%s\nlevel=2\n" % self.words)
        cases = [
            (["--lesson", two_steps, "--step", "3", "--png", os.path.join(self.folder(), "p.png")],
             "lekcija ima 2 koraka, nema koraka 3"),
            (["--lesson", self.lesson_file("%s\nlevel=%d\n" % (self.words, self.highest + 1))],
             "lekcija, red 2: nivo %d je izvan granica 0 do %d" % (self.highest + 1, self.highest)),
            (["--lesson", self.lesson_file("# samo komentar\n")], "lekcija nema nijedan korak"),
            (["--lesson", missing], 'lekcija "%s" ne moze da se procita' % missing),
        ]
        for args, message in cases:
            with self.subTest(message=message):
                result = subprocess.run([self.binary, *args], input=b"", env=NO_DISPLAY,
                                        capture_output=True, timeout=60)
                name = os.path.basename(self.binary)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (2, b"", ("%s: %s\n" % (name, message)).encode()))

    def test_the_state_line_shows_only_what_runs_and_f_takes_the_screen(self):
        program = self.plain(self.typed())
        first = program.screenshot()
        self.keys(program, "S")
        self.assertEqual(program.screenshot(), first)  # nothing runs: no line
        self.keys(program, "A", "Right", "space")
        with_line = program.screenshot()
        self.keys(program, "S")
        without = program.screenshot()
        changed = [i for i, (a, b) in enumerate(zip(with_line.pixels, without.pixels)) if a != b]
        self.assertTrue(changed)
        # Over the top right corner only.
        self.assertTrue(all(i // first.width < first.height // 6 and
                            i % first.width > first.width // 3 for i in changed))
        self.keys(program, "space", "S")
        screen = tuple(int(n) for n in SCREEN.split("x")[:2])
        self.keys(program, "F")
        whole = program.screenshot()
        self.assertEqual((whole.width, whole.height), screen)
        self.keys(program, "F")
        back = program.screenshot()
        self.assertEqual((back.width, back.height), (first.width, first.height))
        self.assertEqual(program.escape(), 0)


class FlakeviewLessonTest(Lesson, ViewerTestCase):
    binary = FLAKEVIEW
    title = "Koch Snowflake"
    answers = [(b"Unesite nivo flakeview:", b"3\n")]
    words = "level=3"
    highest = 10


class FillviewLessonTest(Lesson, ViewerTestCase):
    binary = FILLVIEW
    title = "fillview"
    answers = [(b"D za donje orijentisanu krivu.\n", b"U\n"),
               (b"bude iscrtana:\n", b"3\n")]
    words = "level=3 orientation=U"
    highest = 8


if __name__ == "__main__":
    unittest.main()
