"""Zoom and pan at the limits of floats and windows, in both programs: in
windows from 1 x 1 pixel up, a drag carried far beyond the window, a burst
of 40 wheel notches, both, then the window back at its own size. No OpenGL
call may fail on the way (Mesa names every failed call under MESA_DEBUG=1,
flakeview reports what its frames leave behind), the zoom must be within
what the window's own size allows afterwards, and the right button must
still bring back the first picture exactly. And a drag whose release the
window never heard of ends."""

import os
import unittest

import test_fillview as fill
import test_flakeview as flake
from harness import ViewerTestCase

ACTIONS = {
    "drag": lambda program: program.drag([(0, 0), (100, 100)]),
    "notches": lambda program: program.wheel_burst(0, 0, 40),
    "both": lambda program: (program.drag([(0, 0), (100, 100)]),
                             program.wheel_burst(0, 0, 40)),
}
MESA_DEBUG = {"MESA_DEBUG": "1"}


class ViewLimits:
    """The table for one program: `side` is its window's, `deepest` the
    notches its window allows about the figure at that size."""

    side = deepest = None

    def start(self):
        raise NotImplementedError

    def test_every_size_and_gesture_keeps_every_mapping_valid(self):
        program = self.start()
        first = program.screenshot()
        for size in [(1, 1), (2, 2), (1, self.side), (self.side, 1), (self.side, self.side)]:
            for name, action in ACTIONS.items():
                with self.subTest(size=size, action=name):
                    errors_before = len(program.stderr())
                    resized = size != (self.side, self.side)
                    if resized:
                        program.resize(*size)
                    action(program)
                    if resized:
                        program.resize(self.side, self.side)
                    # As deep as the window allows at most: that many notches
                    # out reach the initial scale, where one more does nothing.
                    out = program.wheel_burst(self.side // 2, self.side // 2, -(self.deepest + 1))
                    self.assertLessEqual(sum(out), self.deepest)
                    self.assertEqual(out[-1], 0)
                    program.click(3, self.side // 2, self.side // 2)
                    self.assertEqual(program.screenshot(), first)
                    errors = program.stderr()[errors_before:]
                    self.assertNotIn(b"Mesa: User error", errors)
                    self.assertNotIn(b"OpenGL ERROR", errors)
        self.assertEqual(program.escape(), 0)
        self.assertEqual(program.stderr(), b"")


    def test_a_drag_whose_release_was_lost_ends(self):
        # The left button held and moved, the window unmapped, the button let
        # go while it is away, the window mapped again; then the right button
        # held and moved. The first picture comes back and stays.
        program = self.start()
        first = program.screenshot()
        xdotool = program.server.xdotool
        before = len(program.events())
        program.pointer_to(100, 100)
        xdotool("mousedown", "1")
        program.pointer_to(130, 110)
        program.wait_event(r"motion-end posted=1", after=before)
        program.wait_event("display-end", after=before)
        xdotool("windowunmap", "--sync", program.window)
        xdotool("mouseup", "1")
        before = len(program.events())
        xdotool("windowmap", "--sync", program.window)
        program.wait_event("display-end", after=before)
        program.wait_quiet()
        self.assertNotEqual(program.screenshot(), first)
        before = len(program.events())
        program.pointer_to(300, 300)
        xdotool("mousedown", "3")
        program.wait_event(r"mouse-end 2 0 posted=1", after=before)
        program.pointer_to(360, 340)
        program.wait_event(r"motion-end posted=0", after=before)
        xdotool("mouseup", "3")
        program.wait_event(r"mouse-end 2 1 posted=0", after=before)
        program.wait_quiet()
        self.assertEqual(program.screenshot(), first)
        self.assertEqual(program.escape(), 0)


class FlakeviewLimitsTest(ViewLimits, ViewerTestCase):
    binary = os.environ.get("FLAKEVIEW", "flakeview")
    title = "Koch Snowflake"
    side, deepest = 900, 14

    def start(self):
        program = self.launch(flake.PROMPT, MESA_DEBUG)
        program.answer(b"4\n")
        program.wait_first_frame()
        return program


class FillviewLimitsTest(ViewLimits, ViewerTestCase):
    binary = os.environ.get("FILLVIEW", "fillview")
    title = "fillview"
    side, deepest = 700, 16

    def start(self):
        program = self.launch(fill.ORIENTATION_PROMPT, MESA_DEBUG)
        program.answer(b"R\n", close=False)
        program.wait_for_output(fill.BOTH_PROMPTS)
        program.answer(b"5\n")
        program.wait_first_frame()
        return program


if __name__ == "__main__":
    unittest.main()
