"""The desktop's display scale in both real programs: under an X server whose
resources say Xft.dpi 144 or 192 (as a desktop at 150 % or 200 % sets them)
the window opens at its side times the scale and shows exactly the PNG that
--scale exports, labels, lesson captions and all; --scale sets the window's
scale over the desktop's; the mouse works in the window's own pixels."""

import os
import subprocess
import tempfile
import unittest

from harness import ViewerTestCase, describe_difference, read_png

FLAKEVIEW = os.environ.get("FLAKEVIEW", "flakeview")
FILLVIEW = os.environ.get("FILLVIEW", "fillview")
NO_DISPLAY = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
CURVE = 0x1C8080


class DisplayScale:
    """The tests for one program: `answer` its dialogue's answers, `side` its
    window's side at 100 %, `words` a lesson line for the same answers."""

    binary = title = answer = side = words = None
    screen = "2048x2048x24"

    def setUp(self):
        self.set_dpi(None)

    def set_dpi(self, dpi):
        resources = "Xft.dpi: %s\n" % dpi if dpi else ""
        subprocess.run(["xrdb", "-load", "-"], input=resources.encode(), env=self.server.env(),
                       check=True, timeout=30)

    def folder(self):
        folder = tempfile.mkdtemp(prefix="curves-scale-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        return folder

    def exported(self, answer, *options):
        path = os.path.join(self.folder(), "picture.png")
        result = subprocess.run([self.binary, "--png", path, *options], input=answer,
                                env=NO_DISPLAY, capture_output=True, timeout=120)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        return read_png(path)

    def shown(self, args=()):
        program = self.launch(args=args)
        program.answer(self.answer)
        program.wait_first_frame()
        program.wait_quiet()
        return program

    def test_the_window_at_the_desktops_scale_is_the_scaled_png(self):
        for dpi, scale, device in [(144, "1.5", self.side * 3 // 2), (192, "2", self.side * 2),
                                   (120, "1.25", self.side * 5 // 4)]:
            with self.subTest(dpi=dpi):
                self.set_dpi(dpi)
                program = self.shown()
                shot = program.screenshot()
                self.assertEqual((shot.width, shot.height), (device, device))
                self.assertEqual(shot, self.exported(self.answer, "--scale", scale))
                self.assertEqual(program.escape(), 0)

    def test_scale_option_wins_over_the_desktops(self):
        for dpi in [None, 192]:
            with self.subTest(dpi=dpi):
                self.set_dpi(dpi)
                program = self.shown(args=["--scale", "1.5"])
                self.assertEqual(program.screenshot(), self.exported(self.answer, "--scale", "1.5"))
                self.assertEqual(program.escape(), 0)

    def test_at_100_percent_or_less_nothing_changes(self):
        plain = self.exported(self.answer)
        for dpi in [96, 72]:
            with self.subTest(dpi=dpi):
                self.set_dpi(dpi)
                program = self.shown()
                self.assertEqual(program.screenshot(), plain)
                self.assertEqual(program.escape(), 0)

    def test_a_lesson_step_with_its_caption_at_200_percent_is_its_scaled_export(self):
        self.set_dpi(192)
        path = os.path.join(self.folder(), "lekcija.txt")
        with open(path, "w", encoding="utf-8") as lesson:
            lesson.write("%s\n%s colors=1 | Boje po položaju: čćšžđ\n" % (self.words, self.words))
        program = self.launch(args=["--lesson", path])
        program.wait_first_frame()
        program.server.xdotool("windowfocus", "--sync", program.window)
        program.server.xdotool("key", "S", "Next")
        program.wait_quiet()
        shot = program.screenshot()
        expected = self.exported(b"", "--lesson", path, "--step", "2", "--scale", "2")
        if shot != expected:
            self.fail(describe_difference(shot, expected))
        self.assertEqual(program.escape(), 0)

    def test_a_drag_moves_the_picture_by_the_devices_pixels_it_crossed(self):
        self.set_dpi(192)
        program = self.shown()
        before = program.screenshot()
        middle = self.side  # the middle of the window, in device pixels
        program.drag([(middle, middle), (middle + 40, middle - 24)])
        program.wait_quiet()
        self.assert_moved_by(before, program.screenshot(), 40, -24, CURVE,
                             outside=self.labels)
        self.assertEqual(program.escape(), 0)


class FlakeviewDisplayScaleTest(DisplayScale, ViewerTestCase):
    binary, title = FLAKEVIEW, "Koch Snowflake"
    answer, side, words = b"4\n", 900, "level=4"
    labels = (80, 40, 320, 280)  # the labels' box at 200 %, left, top, right, bottom


class FillviewDisplayScaleTest(DisplayScale, ViewerTestCase):
    binary, title = FILLVIEW, "fillview"
    answer, side, words = b"D\n4\n", 700, "level=4 orientation=D"
    labels = None


if __name__ == "__main__":
    unittest.main()
