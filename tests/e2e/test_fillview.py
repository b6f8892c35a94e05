"""fillview end to end: the real binary under a virtual X server."""

import os
import time
import unittest

from harness import ViewerTestCase

WHITE, CURVE = 0xFFFFFF, 0x1C8080
ORIENTATION_PROMPT = (b"\n*****************************************"
                      b"\n*        Crtanje fillview               *"
                      b"\n*****************************************"
                      b"\n \n Unesite orijentaciju krive:"
                      b"\n L za levo orijentisanu krivu."
                      b"\n R za desno orijentisanu krivu."
                      b"\n U za gornje orijentisanu krivu."
                      b"\n D za donje orijentisanu krivu.\n")
LEVEL_PROMPT = b"\n \n Unesite nivo do kog zelite da kriva bude iscrtana:\n"
BOTH_PROMPTS = ORIENTATION_PROMPT + LEVEL_PROMPT
LOWERED = b"\n Nivo je ogranicen na 8.\n"

# The level-1 path of each orientation in world units (-10..10 on both axes).
LEVEL_ONE = {
    "D": [(0.5, 0.5), (0.5, 3.5), (3.5, 3.5), (3.5, 0.5)],
    "L": [(0.5, 0.5), (3.5, 0.5), (3.5, 3.5), (0.5, 3.5)],
    "R": [(0.5, 0.5), (-2.5, 0.5), (-2.5, -2.5), (0.5, -2.5)],
    "U": [(0.5, 0.5), (0.5, -2.5), (-2.5, -2.5), (-2.5, 0.5)],
}


def to_pixel(point, width=700, height=700):
    x, y = point
    return (x + 10) / 20 * width, (10 - y) / 20 * height


def has_colour_near(shot, x, y, colour, radius):
    return any(shot.at(int(x) + dx, int(y) + dy) == colour
               for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1))


class FillviewTest(ViewerTestCase):
    binary = os.environ.get("FILLVIEW", "fillview")
    title = "fillview"
    dialogue = BOTH_PROMPTS

    def start(self, letter, level, expected_output=BOTH_PROMPTS):
        """Answers both prompts, each once it is shown, and waits for the first frame."""
        program = self.launch(ORIENTATION_PROMPT)
        program.answer(letter, close=False)
        program.wait_for_output(BOTH_PROMPTS)
        program.answer(level)
        program.wait_first_frame()
        self.assertEqual(program.stdout(), expected_output)
        return program

    def test_window_and_level_one_for_each_orientation(self):
        for letter, path in LEVEL_ONE.items():
            with self.subTest(letter=letter):
                program = self.start(letter.encode() + b"\n", b"1\n")
                self.assertEqual(program.geometry(), (50, 50, 700, 700))
                shot = program.screenshot()
                self.assertEqual(shot.colours(), {WHITE, CURVE})
                pixels = [to_pixel(p) for p in path]
                left, top, right, bottom = shot.bounds(CURVE)
                xs, ys = [p[0] for p in pixels], [p[1] for p in pixels]
                for got, want in [(left, min(xs)), (right, max(xs)), (top, min(ys)), (bottom, max(ys))]:
                    self.assertLessEqual(abs(got - want), 2, (letter, (left, top, right, bottom)))
                # The three drawn sides are there; the open side is not.
                for a, b in zip(pixels, pixels[1:]):
                    self.assertTrue(has_colour_near(shot, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, CURVE, 1))
                gap = ((pixels[0][0] + pixels[3][0]) / 2, (pixels[0][1] + pixels[3][1]) / 2)
                self.assertFalse(has_colour_near(shot, gap[0], gap[1], CURVE, 3))
                self.assert_exits_cleanly(program)

    def test_skipped_characters_and_lower_case(self):
        program = self.launch(ORIENTATION_PROMPT)
        program.answer(b"x\n", close=False)
        # Not a letter: skipped without a word, no new prompt.
        time.sleep(0.2)
        self.assertEqual(program.stdout(), ORIENTATION_PROMPT)
        program.answer(b"u\n", close=False)
        program.wait_for_output(BOTH_PROMPTS)
        program.answer(b"1\n")
        program.wait_first_frame()
        lower_case = program.screenshot()
        self.assert_exits_cleanly(program)

        upper_case = self.start(b"U\n", b"1\n")
        self.assertEqual(upper_case.screenshot(), lower_case)
        self.assert_exits_cleanly(upper_case)

    def test_level_zero_negative_and_unread_level_show_only_white(self):
        for letter, level in [(b"D\n", b"0\n"), (b"R\n", b"-2\n"), (b"Lr", b"")]:
            with self.subTest(letter=letter, level=level):
                program = self.start(letter, level)
                self.assertEqual(program.screenshot().colours(), {WHITE})
                self.assert_exits_cleanly(program)

    def test_level_steps_and_bounds(self):
        program = self.start(b"D\n", b"2\n")
        start = program.screenshot()
        self.assertEqual(program.key("Right"), (1, 1))
        self.assertNotEqual(program.screenshot(), start)
        self.assertEqual(program.key("Left"), (1, 1))
        self.assertEqual(program.screenshot(), start)
        for key in ["Up", "Down", "F1", "a", "Return", "Shift_L"]:
            with self.subTest(key=key):
                self.assertEqual(program.key(key), (0, 0))
        self.assertEqual(program.key("Left"), (1, 1))
        self.assertEqual(program.key("Left"), (1, 1))
        self.assertEqual(program.screenshot().colours(), {WHITE})
        self.assertEqual(program.key("Left"), (0, 0))
        self.assert_exits_cleanly(program)

        program = self.start(b"D\n", b"8\n")
        self.assertEqual(program.key("Right"), (0, 0))
        self.assertEqual(program.key("Left"), (1, 1))
        self.assert_exits_cleanly(program)

    def test_typed_level_above_eight_is_lowered(self):
        program = self.start(b"l 9", b"", BOTH_PROMPTS + LOWERED)
        self.assertEqual(program.key("Right"), (0, 0))
        self.assert_exits_cleanly(program, BOTH_PROMPTS + LOWERED)

    def test_resize_stretches_the_figure(self):
        program = self.start(b"D\n", b"1\n")
        left, top, right, bottom = program.screenshot().bounds(CURVE)
        program.resize(1400, 700)
        wide = program.screenshot()
        self.assertEqual((wide.width, wide.height), (1400, 700))
        w_left, w_top, w_right, w_bottom = wide.bounds(CURVE)
        self.assertLessEqual(abs((w_right - w_left) - 2 * (right - left)), 3)
        self.assertLessEqual(abs(w_left - 2 * left), 3)
        self.assertEqual((w_top, w_bottom), (top, bottom))
        self.assert_exits_cleanly(program)

    # The mouse ------------------------------------------------------------
    def test_wheel_zooms_about_the_pointer_and_right_click_restores(self):
        program = self.start(b"D\n", b"1\n")
        initial = program.screenshot()
        left0, top0, right0, bottom0 = initial.bounds(CURVE)
        # The top left corner of the level-1 curve, (0.5, 3.5), is pixel
        # (367.5, 227.5): two notches triple the figure away from it.
        corner = to_pixel(LEVEL_ONE["D"][1])
        self.assertEqual(program.wheel(int(corner[0]), int(corner[1]), 2), [(1, 1), (1, 1)])
        left, top, right, bottom = program.screenshot().bounds(CURVE)
        self.assertLessEqual(max(abs(left - left0), abs(top - top0)), 1)
        self.assertLessEqual(abs((right - left) - 3 * (right0 - left0)), 3)
        self.assertLessEqual(abs((bottom - top) - 3 * (bottom0 - top0)), 3)
        self.assertEqual(program.click(3, 10, 10), (1, 1))
        self.assertEqual(program.screenshot(), initial)
        self.assertEqual(program.click(2, 10, 10), (0, 0))
        self.assert_exits_cleanly(program)

    def test_drag_pans_pixel_for_pixel_and_a_level_change_keeps_the_view(self):
        program = self.start(b"R\n", b"3\n")
        before = program.screenshot()
        program.drag([(350, 350), (301, 377)])
        moved = program.screenshot()
        self.assert_moved_by(before, moved, -49, 27, CURVE)
        program.key("Right")
        stepped = program.screenshot()
        self.assert_exits_cleanly(program)
        typed = self.start(b"R\n", b"4\n")
        typed.drag([(350, 350), (301, 377)])
        self.assertEqual(typed.screenshot(), stepped)
        self.assert_exits_cleanly(typed)

    def test_zoom_stops_at_the_initial_view_and_at_the_finest_one(self):
        program = self.start(b"U\n", b"2\n")
        self.assertEqual(program.wheel(300, 300, -1), [(0, 0)])
        # 16 notches, 3^8 times: a pixel still spans 8 float steps at 7 units.
        self.assertEqual(program.wheel(300, 300, 17), [(1, 1)] * 16 + [(0, 0)])
        self.assert_exits_cleanly(program)

    def test_window_class_and_icon_a_white_h_on_green(self):
        program = self.start(b"D\n", b"1\n")
        self.assertEqual(program.window_class(), ("fillview", "Fillview"))
        # (8, 7) is on the H's bar; (8, 3) lies between its legs.
        self.assert_window_icons(program, 0x28A03C, 0xFFFFFF, (8, 7))
        self.assertEqual(program.window_icons()[0][2][3 * 16 + 8], 0xFF28A03C)
        self.assert_exits_cleanly(program)

    def test_input_ending_without_a_letter_ends_the_program(self):
        for answer in [b"", b"q\nz\n"]:
            with self.subTest(answer=answer):
                program = self.launch(ORIENTATION_PROMPT)
                program.answer(answer)
                self.assertEqual(program.wait_exit(), 1)
                self.assertEqual(program.stdout(), ORIENTATION_PROMPT)
                self.assertEqual(program.stderr(), b"\n Orijentacija krive nije uneta.\n")
                self.assertEqual(program.events(), [])


if __name__ == "__main__":
    unittest.main()
