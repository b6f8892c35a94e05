"""flakeview end to end: the real binary under a virtual X server."""

import os
import time
import unittest

from harness import ViewerTestCase

WHITE, CURVE, LABEL = 0xFFFFFF, 0x1C8080, 0x800000
PROMPT = (b"\n*****************************************"
          b"\n*          Crtanje flakeview            *"
          b"\n*****************************************"
          b"\n \n Unesite nivo flakeview:")
LOWERED = b"\n Nivo je ogranicen na 10.\n"
LABEL_BOX = (40, 20, 160, 140)  # left, top, right, bottom around the three labels
# The triangle's top left corner, (-0.5, 0.3), lies at pixel (168.75, 281.25).
CORNER = (168, 281)
# A driver limited to OpenGL 1.1: no buffer objects.
OPENGL_1_1 = {"MESA_GL_VERSION_OVERRIDE": "1.1"}


def label_pixels(shot):
    """Where the labels' colour shows: the curve may run under the labels
    but never over them."""
    return {i for i, p in enumerate(shot.pixels) if p == LABEL}


class FlakeviewTest(ViewerTestCase):
    binary = os.environ.get("FLAKEVIEW", "flakeview")
    title = "Koch Snowflake"
    dialogue = PROMPT

    def start(self, answer, expected_output=PROMPT, env=None):
        """Starts flakeview, answers at the prompt and waits for its first frame."""
        program = self.launch(PROMPT, env)
        program.answer(answer)
        program.wait_first_frame()
        self.assertEqual(program.stdout(), expected_output)
        return program

    def test_dialogue_bytes_for_answers(self):
        for answer, output in [(b"3\n", PROMPT), (b"x\n", PROMPT), (b"", PROMPT),
                               (b"15\n", PROMPT + LOWERED)]:
            with self.subTest(answer=answer):
                program = self.start(answer, output)
                self.assert_exits_cleanly(program, output)

    def test_window_and_picture_at_level_3(self):
        program = self.start(b"3\n")
        self.assertEqual(program.geometry(), (50, 50, 900, 900))
        shot = program.screenshot()
        self.assertEqual((shot.width, shot.height), (900, 900))
        self.assertEqual(shot.colours(), {WHITE, CURVE, LABEL})
        # x -0.5..0.5 and y -0.566..0.589 in a +-0.8 view over 900 pixels.
        left, top, right, bottom = shot.bounds(CURVE)
        for got, want in [(left, 168), (right, 731), (top, 118), (bottom, 768)]:
            self.assertLessEqual(abs(got - want), 1, (left, top, right, bottom))
        # The three labels sit at the top left, left of the figure.
        label_left, label_top, label_right, label_bottom = shot.bounds(LABEL)
        self.assertLessEqual(abs(label_left - 45), 1)
        self.assertLess(label_right, 168)
        self.assertLess(label_bottom, 150)
        self.assert_exits_cleanly(program)

    def test_level_changes_and_the_picture_returns(self):
        program = self.start(b"3\n")
        start = program.screenshot()
        self.assertEqual(program.key("Right"), (1, 1))
        raised = program.screenshot()
        self.assertNotEqual(raised, start)
        self.assertEqual(program.key("Left"), (1, 1))
        self.assertEqual(program.screenshot(), start)
        # The label area after 3 then Right is the one a typed 4 shows.
        program.key("Right")
        stepped_labels = program.screenshot().crop(*LABEL_BOX)
        self.assert_exits_cleanly(program)
        typed = self.start(b"4\n")
        self.assertEqual(typed.screenshot().crop(*LABEL_BOX), stepped_labels)
        self.assert_exits_cleanly(typed)

    def test_arrows_at_the_bounds_and_other_keys_draw_nothing(self):
        program = self.start(b"0\n")
        for key in ["Left", "Up", "Down", "F1", "a", "Return", "Shift_L", "Control_L", "Alt_L"]:
            with self.subTest(key=key):
                self.assertEqual(program.key(key), (0, 0))
        self.assert_exits_cleanly(program)

        program = self.start(b"10\n")
        self.assertEqual(program.key("Right"), (0, 0))
        self.assertEqual(program.key("Left"), (1, 1))
        self.assert_exits_cleanly(program)

    def test_typed_level_above_ten_is_lowered(self):
        program = self.start(b"99999999999\n", PROMPT + LOWERED)
        self.assertEqual(program.key("Right"), (0, 0))
        self.assert_exits_cleanly(program, PROMPT + LOWERED)

    def test_negative_level_shows_triangle_and_steps_up(self):
        program = self.start(b"-3\n")
        triangle = program.screenshot()
        self.assertEqual(program.key("Left"), (0, 0))
        for _ in range(3):
            self.assertEqual(program.key("Right"), (1, 1))
            curve = program.screenshot()
            self.assertEqual(curve.bounds(CURVE), triangle.bounds(CURVE))
        program.key("Right")
        # Level 1 rises above the triangle's top side.
        self.assertLess(program.screenshot().bounds(CURVE)[1], triangle.bounds(CURVE)[1] - 50)
        self.assert_exits_cleanly(program)

    def test_resize_keeps_figure_undistorted_and_labels_top_left(self):
        program = self.start(b"3\n")
        square = program.screenshot()
        events = program.resize(1200, 600)
        self.assertIn("reshape 1200 600", events)
        wide = program.screenshot()
        self.assertEqual((wide.width, wide.height), (1200, 600))
        self.assertEqual(wide.colours(), {WHITE, CURVE, LABEL})
        # The shorter side now spans 600 pixels for 1.6 units: x -0.5..0.5 is 412..787.
        left, top, right, bottom = wide.bounds(CURVE)
        for got, want in [(left, 412), (right, 787), (top, 79), (bottom, 512)]:
            self.assertLessEqual(abs(got - want), 1, (left, top, right, bottom))
        s_left, s_top, s_right, s_bottom = square.bounds(CURVE)
        ratio_square = (s_right - s_left) / (s_bottom - s_top)
        ratio_wide = (right - left) / (bottom - top)
        self.assertAlmostEqual(ratio_square, ratio_wide, delta=0.01)
        # Labels: the same three lines of glyphs, at 5 % of the width and
        # 5, 10 and 15 % of the height (baselines) whatever the window's shape.
        square_lines, wide_lines = square.bands(LABEL), wide.bands(LABEL)
        self.assertEqual(len(square_lines), 3)
        self.assertEqual(len(wide_lines), 3)
        for s_line, w_line, s_base, w_base in zip(square_lines, wide_lines,
                                                  (45, 90, 135), (30, 60, 90)):
            self.assertEqual(square.crop(*s_line), wide.crop(*w_line))
            self.assertEqual(w_line[0] - 60, s_line[0] - 45)
            self.assertEqual(w_line[1] - w_base, s_line[1] - s_base)
        self.assert_exits_cleanly(program)

    def test_driver_without_buffer_objects_shows_the_same_pictures(self):
        def pictures(env):
            program = self.start(b"5\n", env=env)
            shots = [program.screenshot()]
            program.key("Left")
            shots.append(program.screenshot())
            self.assert_exits_cleanly(program)
            return shots
        self.assertEqual(pictures(OPENGL_1_1), pictures(None))

    # The mouse ------------------------------------------------------------
    def test_wheel_zooms_about_the_pointer_and_right_click_restores(self):
        program = self.start(b"0\n")
        initial = program.screenshot()
        corner = initial.bounds(CURVE)[:2]
        for _ in range(3):
            self.assertEqual(program.wheel(*CORNER, 1), [(1, 1)])
            shot = program.screenshot()
            left, top, right, bottom = shot.bounds(CURVE)
            # The corner stays under the pointer; the sides now run out of the window.
            self.assertLessEqual(abs(left - corner[0]), 1)
            self.assertLessEqual(abs(top - corner[1]), 1)
            self.assertEqual((right, bottom), (899, 899))
            self.assertEqual(label_pixels(shot), label_pixels(initial))
        self.assertEqual(program.click(3, 700, 700), (1, 1))
        self.assertEqual(program.screenshot(), initial)
        self.assertEqual(program.click(2, 700, 700), (0, 0))  # already the initial view
        self.assert_exits_cleanly(program)

    def test_drag_pans_pixel_for_pixel_and_the_labels_stay(self):
        program = self.start(b"3\n")
        before = program.screenshot()
        posted, frames = program.drag([(450, 450), (470, 440), (487, 427)])
        self.assertGreaterEqual(min(posted, frames), 1)
        after = program.screenshot()
        self.assert_moved_by(before, after, 37, -23, CURVE, outside=LABEL_BOX)
        self.assertEqual(after.crop(*LABEL_BOX), before.crop(*LABEL_BOX))
        self.assert_exits_cleanly(program)

    def test_a_level_change_keeps_the_view(self):
        program = self.start(b"2\n")
        program.wheel(600, 250, 2)
        self.assertEqual(program.key("Right"), (1, 1))
        stepped = program.screenshot()
        self.assert_exits_cleanly(program)
        typed = self.start(b"3\n")
        typed.wheel(600, 250, 2)
        self.assertEqual(typed.screenshot(), stepped)
        self.assert_exits_cleanly(typed)

    def test_zoom_stops_at_the_initial_view_and_at_the_finest_one(self):
        program = self.start(b"1\n")
        self.assertEqual(program.wheel(450, 450, -1), [(0, 0)])
        # 14 notches: 3^7 = 2187 times, where a level-10 segment is 20 pixels long.
        self.assertEqual(program.wheel(450, 450, 15), [(1, 1)] * 14 + [(0, 0)])
        self.assertEqual(program.wheel(450, 450, -1), [(1, 1)])
        self.assert_exits_cleanly(program)

    def test_pointer_outside_the_window(self):
        program = self.start(b"2\n")
        initial = program.screenshot()
        # A drag that leaves the window goes on panning; a notch out there,
        # which the window still gets while the button is held, does nothing.
        notch = []
        program.drag([(450, 450), (-40, -30)], during=lambda: notch.append(program.click(4, -40, -30)))
        self.assertEqual(notch[0][0], 0)
        self.assertNotEqual(program.screenshot(), initial)
        # With no button held, the window never hears of a notch outside it.
        before = len(program.events())
        program.pointer_to(-30, -30)
        self.server.xdotool("click", "4")
        time.sleep(0.3)
        self.assertEqual(program.events()[before:], [])
        self.assertEqual(program.click(3, 450, 450), (1, 1))
        self.assertEqual(program.screenshot(), initial)
        self.assert_exits_cleanly(program)

    def test_resize_keeps_the_zoomed_view_around_its_centre(self):
        program = self.start(b"0\n")
        program.drag([CORNER, (450, 450)])  # the corner to the window's centre
        program.wheel(450, 450, 2)
        left, top, right, bottom = program.screenshot().bounds(CURVE)
        self.assertEqual((right, bottom), (899, 899))
        self.assertLessEqual(max(abs(left - 450), abs(top - 450)), 2, (left, top))
        program.resize(1200, 600)
        left, top, right, bottom = program.screenshot().bounds(CURVE)
        self.assertEqual((right, bottom), (1199, 599))
        self.assertLessEqual(max(abs(left - 600), abs(top - 300)), 2, (left, top))
        self.assert_exits_cleanly(program)

    def test_window_class_and_icon_a_dark_k_on_cyan(self):
        program = self.start(b"1\n")
        self.assertEqual(program.window_class(), ("flakeview", "Flakeview"))
        # (3, 8) is on the K's stem, (10, 3) on its upper arm.
        self.assert_window_icons(program, 0x00C8D2, 0x0A2440, (3, 8))
        self.assertEqual(program.window_icons()[0][2][3 * 16 + 10], 0xFF0A2440)
        self.assert_exits_cleanly(program)

    def test_idle_window_uses_almost_no_cpu(self):
        program = self.start(b"2\n")
        program.wait_event("idle-func off")
        before = program.cpu_seconds()
        time.sleep(3.0)
        used = (program.cpu_seconds() - before) / 3.0
        self.assertLess(used, 0.10, "idle flakeview used %.1f %% of a core" % (used * 100))
        self.assert_exits_cleanly(program)


if __name__ == "__main__":
    unittest.main()
