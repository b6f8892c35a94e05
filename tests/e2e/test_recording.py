"""R in the real windows: the motion last watched becomes PROGRAM-N.gif in the
working directory, byte for byte the GIF that --animate writes at the window's
size: a followed level change up, one down (its frames those of the change up
in reverse), the pen; nothing on standard output, and one line on standard
error when there is nothing to write or the file cannot be. With the state
line on, the file's name stands there, exactly the typeface's panel of
"snimljeno: NAME", until the next key; with it off, R changes no pixel."""

import os
import subprocess
import tempfile
import unittest

from harness import ViewerTestCase, read_png, wait_until
from test_animation import decoded_frames
from test_export import export
from test_fillview import BOTH_PROMPTS, ORIENTATION_PROMPT
from test_flakeview import PROMPT as FLAKEVIEW_PROMPT

FLAKEVIEW = os.environ.get("FLAKEVIEW", "flakeview")
FILLVIEW = os.environ.get("FILLVIEW", "fillview")
STATE_LINE_PANEL = os.environ.get("STATE_LINE_PANEL", "state_line_panel")


class Recording:
    binary = None

    def setUp(self):
        # The window's working directory, and the exports' beside it.
        self.folder = tempfile.mkdtemp(prefix="curves-recording-")
        self.exports = tempfile.mkdtemp(prefix="curves-recording-")
        for folder in (self.folder, self.exports):
            self.addCleanup(subprocess.run, ["rm", "-rf", folder])

    def keys(self, program, *names):
        for name in names:
            # A capital's Shift ends a handler of its own first: for R, wait
            # for R's, which has written its file or said why not.
            ended = lambda: sum(1 for line in program.events()
                                if line.startswith("keyboard-end 82 "))
            before = ended()
            program.key(name)
            if name == "R":
                wait_until(lambda: ended() > before, timeout=120, what="R's handler")

    def animated(self, answer, *options):
        path = os.path.join(self.exports, "exported.gif")
        result = export(self.binary, answer, "--animate", path, *options)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        with open(path, "rb") as gif:
            return gif.read()

    def recorded(self, name):
        with open(os.path.join(self.folder, name), "rb") as gif:
            return gif.read()

    def state_line(self, shot, text):
        """The state line's panel of `text` in a window like `shot`, and its
        top left corner there."""
        path = os.path.join(self.exports, "state-line.png")
        corner = subprocess.run([STATE_LINE_PANEL, str(shot.width), str(shot.height), text, path],
                                capture_output=True, check=True).stdout.split()
        return read_png(path), int(corner[0]), int(corner[1])

    def finish(self, program, dialogue, error=b""):
        self.assertEqual(program.escape(), 0)
        self.assertEqual((program.stdout(), program.raw_stderr()), (dialogue, error))


class FlakeviewRecordingTest(Recording, ViewerTestCase):
    binary = FLAKEVIEW
    title = "Koch Snowflake"

    def start(self, answer):
        program = self.launch(FLAKEVIEW_PROMPT, cwd=self.folder)
        program.answer(answer)
        program.wait_first_frame()
        return program

    def test_r_writes_the_followed_change_as_animate_does(self):
        program = self.start(b"3\n")
        self.keys(program, "A", "Right", "R")
        self.assertEqual(sorted(os.listdir(self.folder)), ["flakeview-4.gif"])
        self.assertEqual(self.recorded("flakeview-4.gif"),
                         self.animated(b"3\n", "--size", "900"))
        # Without a change followed since, the pen once started is the motion.
        self.keys(program, "P", "R")
        self.assertEqual(self.recorded("flakeview-4.gif"),
                         self.animated(b"4\n", "--pen", "--size", "900"))
        self.finish(program, FLAKEVIEW_PROMPT)

    def test_r_names_its_file_on_the_state_line_until_the_next_key(self):
        program = self.start(b"5\n")
        plain = program.screenshot()
        self.keys(program, "R")  # the state line off: not a pixel changes
        program.wait_quiet()
        self.assertEqual(program.screenshot(), plain)
        self.keys(program, "S", "R")
        program.wait_quiet()
        shot = program.screenshot()
        panel, left, top = self.state_line(shot, "snimljeno: flakeview-5.gif")
        self.assertEqual(shot.crop(left, top, left + panel.width - 1, top + panel.height - 1),
                         panel)
        outside = [i for i, (a, b) in enumerate(zip(shot.pixels, plain.pixels))
                   if a != b and not (left <= i % shot.width < left + panel.width and
                                      top <= i // shot.width < top + panel.height)]
        self.assertEqual(outside, [])
        # Any key puts it away; with nothing running the line is empty again.
        self.keys(program, "space")
        program.wait_quiet()
        self.assertEqual(program.screenshot(), plain)
        self.assertEqual(sorted(os.listdir(self.folder)), ["flakeview-5.gif"])
        self.finish(program, FLAKEVIEW_PROMPT)

    def test_a_lessons_change_step_is_the_last_motion(self):
        lesson = os.path.join(self.exports, "lekcija.txt")
        with open(lesson, "w", encoding="utf-8") as text:
            text.write("level=2 | Nivo 2\nlevel=3 change=up t=0.5 | Pola puta\n"
                       "level=3 pen=10 | Pero\nlevel=3 | Nivo 3\n")
        program = self.launch(args=["--lesson", lesson], cwd=self.folder)
        program.answer(b"")
        program.wait_first_frame()
        change = self.animated(b"2\n", "--size", "900")
        pen = self.animated(b"3\n", "--pen", "--size", "900")
        # Each step's motion as PageDown and PageUp reach it; a step without
        # one keeps the last.
        for key, recorded in (("Next", change), ("Next", pen), ("Prior", change),
                              ("Next", pen), ("Next", pen)):
            self.keys(program, key, "R")
            self.assertEqual(self.recorded("flakeview-3.gif"), recorded, key)
        self.assertEqual(os.listdir(self.folder), ["flakeview-3.gif"])
        self.assertEqual(program.escape(), 0)
        self.assertEqual(program.raw_stderr(), b"")

    def test_r_with_nothing_followed_writes_the_change_to_the_next_level(self):
        program = self.start(b"2\n")
        self.keys(program, "R")
        self.assertEqual(self.recorded("flakeview-2.gif"), self.animated(b"2\n", "--size", "900"))
        # A folder in the file's place (even root cannot replace it): one
        # line, and nothing else left.
        os.unlink(os.path.join(self.folder, "flakeview-2.gif"))
        os.mkdir(os.path.join(self.folder, "flakeview-2.gif"))
        self.keys(program, "R")
        self.assertEqual(os.listdir(self.folder), ["flakeview-2.gif"])
        self.finish(program, FLAKEVIEW_PROMPT,
                    b"flakeview: pokret nije upisan u datoteku 'flakeview-2.gif'\n")


class FillviewRecordingTest(Recording, ViewerTestCase):
    binary = FILLVIEW
    title = "fillview"

    def start(self, letter, level):
        program = self.launch(ORIENTATION_PROMPT, cwd=self.folder)
        program.answer(letter, close=False)
        program.wait_for_output(BOTH_PROMPTS)
        program.answer(level)
        program.wait_first_frame()
        return program

    def test_a_change_down_is_the_change_up_backwards(self):
        program = self.start(b"D\n", b"4\n")
        self.keys(program, "A", "Left", "R")
        exported = os.path.join(self.exports, "up.gif")
        with open(exported, "wb") as gif:
            gif.write(self.animated(b"D\n3\n", "--size", "700"))
        down = decoded_frames(os.path.join(self.folder, "fillview-3.gif"),
                              os.path.join(self.exports, "down-frames"))
        up = decoded_frames(exported, os.path.join(self.exports, "up-frames"))
        self.assertEqual([ms for _, ms in down], [50] * 20 + [1000])
        self.assertEqual(len(up), 21)
        for k in range(21):
            self.assertTrue(down[k][0] == up[20 - k][0], "frame %d" % k)
        self.finish(program, BOTH_PROMPTS)

    def test_the_pen_while_it_draws_and_nothing_at_the_highest_level(self):
        program = self.start(b"U\n", b"3\n")
        self.keys(program, "P", "R")
        self.assertEqual(self.recorded("fillview-3.gif"),
                         self.animated(b"U\n3\n", "--pen", "--size", "700"))
        self.finish(program, BOTH_PROMPTS)
        program = self.start(b"U\n", b"8\n")
        self.keys(program, "R")
        self.assertEqual(sorted(os.listdir(self.folder)), ["fillview-3.gif"])
        self.finish(program, BOTH_PROMPTS,
                    b"fillview: nema pokreta za snimanje: 8 je najvisi nivo, a promena nije "
                    b"pracena\n")


if __name__ == "__main__":
    unittest.main()
