"""Watching the figure change, in both real programs: a followed level change
paused half way shows what --morph 0.5 exports, colour by position what
--color exports, the pen ends on the full picture, the numbers and the help
come and go; and once nothing moves, the program uses no processor time."""

import os
import subprocess
import tempfile
import time
import unittest

from harness import ViewerTestCase, read_png
from test_fillview import BOTH_PROMPTS, ORIENTATION_PROMPT
from test_flakeview import CURVE, LABEL, WHITE
from test_flakeview import PROMPT as FLAKEVIEW_PROMPT

FLAKEVIEW = os.environ.get("FLAKEVIEW", "flakeview")
FILLVIEW = os.environ.get("FILLVIEW", "fillview")


class Watching:
    """The tests for one program: `answer` its dialogue's, `side` its window's."""

    binary = answer = side = None

    def start(self):
        raise NotImplementedError

    def exported(self, *options):
        return self.exported_at(self.answer, *options)

    def exported_at(self, answer, *options):
        folder = tempfile.mkdtemp(prefix="curves-watching-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        path = os.path.join(folder, "picture.png")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        result = subprocess.run([self.binary, "--png", path, *options], input=answer,
                                env=env, capture_output=True, timeout=120)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        return read_png(path)

    def keys(self, program, *names):
        """Sends the keys one right after the other, then waits until the
        window is quiet again."""
        program.server.xdotool("windowfocus", "--sync", program.window)
        program.server.xdotool("key", "--delay", "20", *names)
        program.wait_quiet()

    def test_a_paused_change_half_way_shows_what_morph_exports(self):
        program = self.start()
        # Right and the pause at once; then to 0 and ten twentieths up,
        # wherever the pause caught the change.
        self.keys(program, "A", "Right", "space", *(["comma"] * 20), *(["period"] * 10))
        self.assertEqual(program.screenshot(), self.exported("--morph", "0.5"))
        # Space lets it end on the next level's own picture.
        self.keys(program, "space")
        time.sleep(1.2)
        program.wait_quiet()
        self.keys(program, "A", "Left", "Right")
        after = program.screenshot()
        self.assertEqual(after, self.exported("--morph", "1"))
        self.assertEqual(program.escape(), 0)

    def test_colour_by_position_is_what_color_exports(self):
        program = self.start()
        first = program.screenshot()
        self.keys(program, "B")
        coloured = program.screenshot()
        self.assertEqual(coloured, self.exported("--color"))
        # The same pixels lit, in other colours.
        self.assertEqual([p == WHITE for p in coloured.pixels], [p == WHITE for p in first.pixels])
        self.keys(program, "B")
        self.assertEqual(program.screenshot(), first)
        self.assertEqual(program.escape(), 0)

    def test_the_pen_ends_on_the_full_picture_and_leaves_the_processor_alone(self):
        program = self.start()
        first = program.screenshot()
        self.keys(program, "P", "space", "period", "period", "period")
        partial = program.screenshot()
        self.assertNotEqual(partial, first)
        self.assertIn(LABEL, partial.colours())  # the pen's mark
        # Faster until at once: the pen ends, the full picture stands.
        self.keys(program, "space", *(["plus"] * 12))
        self.assertEqual(program.screenshot(), first)
        busy = program.cpu_seconds()
        time.sleep(1.0)
        self.assertLess(program.cpu_seconds() - busy, 0.02)
        self.assertEqual(program.escape(), 0)

    def test_numbers_and_help_come_and_go(self):
        program = self.start()
        first = program.screenshot()
        for show, hide in (("I", "I"), ("H", "x"), ("question", "Left")):
            with self.subTest(show=show, hide=hide):
                self.keys(program, show)
                shown = program.screenshot()
                self.assertGreater(len([p for p in shown.pixels if p == LABEL]),
                                   len([p for p in first.pixels if p == LABEL]) + 100)
                self.keys(program, hide)
                if hide == "Left":  # put the help away and lowered the level
                    self.keys(program, "Right")
                self.assertEqual(program.screenshot(), first)
        self.assertEqual(program.escape(), 0)

    def assert_curve_untouched(self, plain, shown):
        """Every curve pixel of `plain` is still there in `shown`."""
        covered = [i for i, p in enumerate(plain.pixels) if p == CURVE and shown.pixels[i] != p]
        self.assertEqual(covered[:5], [], "%d curve pixels covered" % len(covered))

    def text_rows(self, plain, shown):
        """How many rows the text that `shown` adds to `plain` spans, from
        its first changed row to its last."""
        w = plain.width
        rows = [y for y in range(plain.height)
                if plain.pixels[y * w:(y + 1) * w] != shown.pixels[y * w:(y + 1) * w]]
        return rows[-1] - rows[0] + 1 if rows else 0

    def test_the_numbers_cover_no_curve_pixel(self):
        # The typeface's lines stand at least 17 rows apart (its 15-pixel
        # least size), and no line's letters reach two of them.
        program = self.start()
        for step in range(3):  # the level read and the two above it
            with self.subTest(level=step):
                plain = program.screenshot()
                self.keys(program, "I")
                shown = program.screenshot()
                self.assertGreater(self.text_rows(plain, shown), 5 * 17)  # six lines
                self.assert_curve_untouched(plain, shown)
                self.keys(program, "I", "Right")
        # A window with no room for them says so in one line, clear of the curve.
        program.resize(*self.small)
        plain = program.screenshot()
        self.keys(program, "I")
        shown = program.screenshot()
        self.assertIn(self.text_rows(plain, shown), range(1, 2 * 17))
        self.assert_curve_untouched(plain, shown)
        self.assertEqual(program.escape(), 0)

    def test_help_takes_the_numbers_place(self):
        program = self.start()
        self.keys(program, "I")
        numbers = program.screenshot()
        self.keys(program, "H")
        help_over_numbers = program.screenshot()
        self.keys(program, "H")  # the numbers come back with the help gone
        self.assertEqual(program.screenshot(), numbers)
        self.keys(program, "I", "H")
        self.assertEqual(help_over_numbers, program.screenshot())  # the help alone
        self.assertEqual(program.escape(), 0)

    def test_the_copies_colour_exactly_the_plain_curves_pixels(self):
        copy_colours = {0x0072b2, 0xe69f00, 0xcc79a7, 0x009e73}
        program = self.start()
        plain = program.screenshot()
        self.keys(program, "C")
        copies = program.screenshot()
        lit = lambda image: [i for i, p in enumerate(image.pixels) if p != WHITE]
        self.assertEqual(lit(copies), lit(plain))
        colours = {p for p in copies.pixels} - {WHITE, LABEL}
        self.assertEqual(colours - {CURVE}, copy_colours)  # all four copies, nothing else
        # Level 0 has no copies: the curve as it is, and a line that says so
        # over the top right corner.
        self.keys(program, "Left", "Left", "Left")
        at_zero = program.screenshot()
        self.keys(program, "C")
        plain_zero = program.screenshot()
        changed = [i for i, (a, b) in enumerate(zip(at_zero.pixels, plain_zero.pixels)) if a != b]
        self.assertTrue(changed)
        self.assertTrue(all(i // plain.width < plain.height // 6 for i in changed))
        self.assertEqual(program.escape(), 0)

    def test_the_followed_point_marks_its_place_and_goes_with_the_keys(self):
        BLACK = 0x000000
        program = self.start()
        plain = program.screenshot()
        self.keys(program, "T", "bracketright", "bracketright")  # t from 1/3 to 1/2
        half = program.screenshot()
        marked = [(i % half.width, i // half.width) for i, p in enumerate(half.pixels)
                  if p == BLACK]
        self.assertTrue(marked)
        x = sum(p[0] for p in marked) / len(marked)
        y = sum(p[1] for p in marked) / len(marked)
        if self.half_way is not None:
            self.assertLess(max(abs(x - self.half_way[0]), abs(y - self.half_way[1])), 1.5)
        self.keys(program, "bracketleft")
        self.assertNotEqual(program.screenshot(), half)
        self.keys(program, "T")
        self.assertEqual(program.screenshot(), plain)
        self.keys(program, "bracketright")  # without the point: nothing
        self.assertEqual(program.screenshot(), plain)
        self.assertEqual(program.escape(), 0)

    def test_the_zoom_into_a_copy_ends_on_the_level_befores_own_picture(self):
        FAINT = 0xC8C8C8
        program = self.start()
        plain = program.screenshot()
        lower = self.exported_at(self.lower_answer)
        # Paused at once, then back to T = 0: the first view, the copy in the
        # curve's colour over the rest in grey, on the plain picture's pixels.
        self.keys(program, "Z", "space", *(["comma"] * 40))
        start = program.screenshot()
        lit = lambda image, colours: {i for i, p in enumerate(image.pixels) if p in colours}
        self.assertEqual(lit(start, {CURVE, FAINT}), lit(plain, {CURVE}))
        self.assertTrue(lit(start, {FAINT}) and lit(start, {CURVE}))
        # Half way the view has zoomed in: neither picture.
        self.keys(program, *(["period"] * 10))
        half = program.screenshot()
        self.assertNotEqual(half, start)
        self.assertNotEqual(half, lower)
        # The last step, paused at T = 1, and after Space ends it: the level
        # before at the first view, exactly.
        self.keys(program, *(["period"] * 10))
        self.assertEqual(program.screenshot(), lower)
        self.keys(program, "space")
        self.assertEqual(program.screenshot(), lower)
        # Unpaused, it runs by the clock for two seconds and ends there too:
        # half way through the clock it has not.
        program.server.xdotool("windowfocus", "--sync", program.window)
        program.server.xdotool("key", "--delay", "20", "Right", "Z")
        time.sleep(1.0)
        self.assertNotEqual(program.screenshot(), lower)
        program.wait_quiet()
        self.assertEqual(program.screenshot(), lower)
        self.assertEqual(program.escape(), 0)

    def test_the_zoom_shows_its_copies_in_the_numbers_and_does_nothing_at_level_0(self):
        program = self.start()
        self.keys(program, "I")
        numbers = program.screenshot()
        self.keys(program, "Z", "space", *(["period"] * 20))
        zoom_numbers = program.screenshot()
        self.keys(program, "space")  # ended: the level below's numbers alone
        after = program.screenshot()
        self.assertNotEqual(zoom_numbers, after)
        changed = [i for i, (a, b) in enumerate(zip(zoom_numbers.pixels, after.pixels)) if a != b]
        # Only the numbers' block differs: below the figure's bottom row.
        figure_rows = {i // after.width for i, p in enumerate(numbers.pixels) if p == CURVE}
        self.assertTrue(changed)
        self.assertTrue(all(i // after.width > max(figure_rows) or
                            i // after.width < min(figure_rows) or
                            i % after.width < after.width // 4 for i in changed))
        # Level 0: the picture stays; only the line over the top right corner
        # says there are no copies, until the next key.
        self.keys(program, "I", "Left", "Left", "Left")
        at_zero = program.screenshot()
        self.keys(program, "Z")
        refused = program.screenshot()
        changed = [i for i, (a, b) in enumerate(zip(at_zero.pixels, refused.pixels)) if a != b]
        self.assertTrue(changed)
        self.assertTrue(all(i // at_zero.width < at_zero.height // 6 for i in changed))
        self.keys(program, "B", "B")
        self.assertEqual(program.screenshot(), at_zero)
        self.assertEqual(program.escape(), 0)

    def test_the_points_trail_joins_its_places_at_the_levels_below(self):
        program = self.start()
        self.keys(program, "J")  # without the point: nothing
        plain = program.screenshot()
        self.keys(program, "J", "T", "bracketright")  # t = 5/12: a place of its own at each level
        point = program.screenshot()
        self.keys(program, "J")
        trail = program.screenshot()
        self.assertNotEqual(trail, point)
        # The trail adds dark grey under the point's mark, nothing else: its
        # every place and the lines between them.
        added = {p for a, p in zip(point.pixels, trail.pixels) if a != p}
        self.assertEqual(added, {0x4C4C4C})
        self.keys(program, "J")
        self.assertEqual(program.screenshot(), point)
        self.keys(program, "J", "T")
        self.assertEqual(program.screenshot(), plain)
        self.assertEqual(program.escape(), 0)

    def test_new_parts_take_their_own_colour_while_a_change_is_shown(self):
        NEW, FAINT = 0xD55E00, 0xC8C8C8
        program = self.start()
        lower = program.screenshot()
        self.keys(program, "A", "Right", "space", *(["comma"] * 20), *(["period"] * 10))
        plain = program.screenshot()
        self.keys(program, "N")
        parts = program.screenshot()
        lit = lambda image, colours: {i for i, p in enumerate(image.pixels) if p in colours}
        if self.every_point_moves:
            # The moving figure in the new colour, exactly the plain one's
            # pixels, over the level below in grey.
            self.assertEqual(lit(parts, {NEW}), lit(plain, {CURVE}))
            self.assertTrue(lit(parts, {FAINT}))
            self.assertEqual(parts.colours() - {WHITE, LABEL}, {NEW, FAINT})
        else:
            # The plain picture's pixels; the curve's colour only where the
            # level below lies already, the new colour where it does not.
            self.assertEqual(lit(parts, {CURVE, NEW}), lit(plain, {CURVE}))
            self.assertTrue(lit(parts, {NEW}) - lit(lower, {CURVE}))
            self.assertLessEqual(lit(parts, {CURVE}) - lit(lower, {CURVE}), set())
            self.assertEqual(parts.colours() - {WHITE, LABEL}, {CURVE, NEW})
        self.keys(program, "N")
        self.assertEqual(program.screenshot(), plain)
        # At the change's end, one colour again: the new level's own picture.
        self.keys(program, "N", *(["period"] * 10), "space")
        self.assertEqual(program.screenshot(), self.exported("--morph", "1"))
        self.assertEqual(program.escape(), 0)

    def test_small_letters_do_nothing_and_a_level_change_stays_a_jump(self):
        program = self.start()
        first = program.screenshot()
        for key in ["a", "p", "b", "i", "h"]:
            with self.subTest(key=key):
                self.assertEqual(program.key(key), (0, 0))
        self.assertEqual(program.screenshot(), first)
        self.assertEqual(program.key("Right"), (1, 1))
        self.assertEqual(program.escape(), 0)

    def test_escape_ends_a_change_at_once(self):
        program = self.start()
        program.server.xdotool("windowfocus", "--sync", program.window)
        program.server.xdotool("key", "A", "Right")
        self.assertEqual(program.escape(), 0)


class FlakeviewWatchingTest(Watching, ViewerTestCase):
    binary = FLAKEVIEW
    title = "Koch Snowflake"
    answer = b"3\n"
    lower_answer = b"2\n"
    small = (400, 400)
    # Half the length along: the tip of the second side's bump, (0.5,
    # 0.3 - sqrt(3)/3) at every level from 1, in the window's -0.8..0.8
    # mapping of 900 pixels (pixel centres at whole numbers).
    every_point_moves = False
    half_way = ((0.5 + 0.8) / 1.6 * 900 - 0.5, (0.8 - (0.3 - 3 ** 0.5 / 3)) / 1.6 * 900 - 0.5)

    def start(self):
        program = self.launch(FLAKEVIEW_PROMPT)
        program.answer(self.answer)
        program.wait_first_frame()
        return program


class FillviewWatchingTest(Watching, ViewerTestCase):
    binary = FILLVIEW
    title = "fillview"
    answer = b"U\n3\n"
    lower_answer = b"U\n2\n"
    small = (250, 250)
    half_way = None
    every_point_moves = True

    def start(self):
        program = self.launch(ORIENTATION_PROMPT)
        program.answer(b"U\n", close=False)
        program.wait_for_output(BOTH_PROMPTS)
        program.answer(b"3\n")
        program.wait_first_frame()
        return program


if __name__ == "__main__":
    unittest.main()
