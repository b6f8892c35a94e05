"""flakeview and fillview in headless Chromium: the real WebAssembly programs
on their pages, served from 127.0.0.1, against the Linux build's windows
under a virtual X server (tests/e2e/harness.py) for the same input and keys.

Environment: FLAKEVIEW, FILLVIEW and CURVES_EVENT_HOOK as for the desktop
end-to-end tests (defaults: the build/ tree), CURVES_WEB_SITE for the site
(default: build-web/site)."""

import os
import sys
import unittest
import urllib.parse

from browser import Browser, SiteServer

import harness  # browser.py put tests/e2e on the path
from harness import Program, XServer

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
harness.HOOK = harness.HOOK or os.path.join(ROOT, "build", "tests", "libevent_hook.so")
FLAKEVIEW = os.environ.get("FLAKEVIEW", os.path.join(ROOT, "build", "flakeview"))
FILLVIEW = os.environ.get("FILLVIEW", os.path.join(ROOT, "build", "fillview"))

from test_fillview import BOTH_PROMPTS, ORIENTATION_PROMPT  # noqa: E402
from test_fillview import LOWERED as FILLVIEW_LOWERED  # noqa: E402
from test_flakeview import CURVE, LABEL, WHITE  # noqa: E402
from test_flakeview import LOWERED as FLAKEVIEW_LOWERED  # noqa: E402
from test_flakeview import PROMPT as FLAKEVIEW_PROMPT  # noqa: E402

NO_LETTER = b"\n Orijentacija krive nije uneta.\n"

# The lowest share of the union of both pictures' curve pixels that both
# must have in common.
CURVE_IOU = 0.98


def console_bytes(state):
    """The page shows one character per byte."""
    return state["console"].encode("latin-1")


def pixel_set(image, colour):
    return {i for i, p in enumerate(image.pixels) if p == colour}


class WebTest(unittest.TestCase):
    iou_figures = []

    @classmethod
    def setUpClass(cls):
        cls.site = SiteServer()
        cls.browser = Browser()
        cls.desktop = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.stop()
        cls.desktop.stop()
        if cls.iou_figures:
            print("\ncurve pixels in common with the desktop (intersection over union):",
                  file=sys.stderr)
            for what, iou, union in cls.iou_figures:
                print("  %-24s %.4f of %d" % (what, iou, union), file=sys.stderr)

    # Pages ------------------------------------------------------------------
    def open(self, program, answer):
        query = urllib.parse.quote_from_bytes(answer, safe="")
        return self.browser.open(self.site.url("%s.html?input=%s" % (program, query)))

    def key(self, name):
        """Presses a key on the page; returns the frames it caused."""
        before = self.browser.state()["frames"]
        return self.browser.key(name)["frames"] - before

    # Desktop ----------------------------------------------------------------
    def desktop_run(self, binary, title, answer):
        program = Program(self.desktop, binary, title)
        self.addCleanup(program.kill)
        program.answer(answer)
        program.wait_first_frame()
        return program

    # Pictures ---------------------------------------------------------------
    def assert_same_picture(self, web, desktop, what):
        """All colours exact, labels identical, curve pixels in common for at
        least CURVE_IOU of their union."""
        self.assertEqual((web.width, web.height), (desktop.width, desktop.height), what)
        self.assertLessEqual(web.colours(), {WHITE, CURVE, LABEL}, what)
        self.assertEqual(web.colours(), desktop.colours(), what)
        self.assertTrue(pixel_set(web, LABEL) == pixel_set(desktop, LABEL), what + ": labels")
        web_curve, desktop_curve = pixel_set(web, CURVE), pixel_set(desktop, CURVE)
        union = len(web_curve | desktop_curve)
        iou = len(web_curve & desktop_curve) / union if union else 1.0
        self.iou_figures.append((what, iou, union))
        self.assertGreaterEqual(iou, CURVE_IOU, what)

    # Tests ------------------------------------------------------------------
    def test_dialogue_bytes_for_answers(self):
        table = [
            ("flakeview", b"3\n", FLAKEVIEW_PROMPT),
            ("flakeview", b"x\n", FLAKEVIEW_PROMPT),
            ("flakeview", b"", FLAKEVIEW_PROMPT),
            ("flakeview", b"15\n", FLAKEVIEW_PROMPT + FLAKEVIEW_LOWERED),
            ("flakeview", b"99999999999\n", FLAKEVIEW_PROMPT + FLAKEVIEW_LOWERED),
            ("flakeview", b"-3\n", FLAKEVIEW_PROMPT),
            ("fillview", b"D\n1\n", BOTH_PROMPTS),
            ("fillview", b"x\nu\n1\n", BOTH_PROMPTS),
            ("fillview", b"Lr", BOTH_PROMPTS),
            ("fillview", b"l 9", BOTH_PROMPTS + FILLVIEW_LOWERED),
        ]
        for program, answer, output in table:
            with self.subTest(program=program, answer=answer):
                state = self.open(program, answer)
                self.assertEqual(console_bytes(state), output)
                self.assertEqual(state["status"], "radi")
                self.assertTrue(state["canvasShown"])
                self.assertGreaterEqual(state["frames"], 1)
                state = self.browser.key("Escape")
                self.assertEqual(state["status"], "exit 0")
                self.assertEqual(console_bytes(state), output)

    def test_input_bytes_reach_the_program_exactly(self):
        # Escapes are bytes (any byte, a NUL too) and '+' is a space.
        cases = [
            ("fillview.html?input=%C3%A9%FF%00q%0AL%0A1%0A", "fillview", b"L\n1\n", BOTH_PROMPTS),
            ("fillview.html?input=x+%09r%0D%0A+2", "fillview", b"r\n2\n", BOTH_PROMPTS),
            ("flakeview.html?input=+%2B3%0Ax", "flakeview", b"3\n", FLAKEVIEW_PROMPT),
            ("flakeview.html?input=%005%0A", "flakeview", b"x\n", FLAKEVIEW_PROMPT),
        ]
        for page, program, plain, output in cases:
            with self.subTest(page=page):
                state = self.browser.open(self.site.url(page))
                self.assertEqual(console_bytes(state), output)
                picture = self.browser.screenshot()
                self.open(program, plain)
                self.assertEqual(picture, self.browser.screenshot())

    def test_input_ending_without_a_letter_ends_fillview(self):
        for answer in [b"", b"q\nz\n"]:
            with self.subTest(answer=answer):
                state = self.open("fillview", answer)
                self.assertEqual(state["status"], "exit 1")
                self.assertEqual(console_bytes(state), ORIENTATION_PROMPT + NO_LETTER)
                self.assertFalse(state["canvasShown"])
                self.assertEqual(state["frames"], 0)
                self.assertTrue(state["restartOffered"])

    def step_to_the_top_and_back(self, desktop, top_level, what):
        """From level 0, Right up to `top_level` in the browser and on the
        desktop alike, comparing each picture; Right at the top changes
        nothing; Left then gives the picture one level down."""
        for n in range(1, top_level + 1):
            self.assertEqual(self.key("ArrowRight"), 1)
            desktop.key("Right")
            self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(),
                                     "%s %d" % (what, n))
        top = self.browser.screenshot()
        self.assertEqual(self.key("ArrowRight"), 0)
        self.assertEqual(self.browser.screenshot(), top)
        self.assertEqual(self.key("ArrowLeft"), 1)
        desktop.key("Left")
        self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(),
                                 "%s %d after Left" % (what, top_level - 1))

    def test_flakeview_pictures_at_every_level_and_bound(self):
        desktop = self.desktop_run(FLAKEVIEW, "Koch Snowflake", b"0\n")
        self.open("flakeview", b"0\n")
        self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(), "flakeview 0")
        # At the lower bound Left draws nothing, on either side.
        self.assertEqual(self.key("ArrowLeft"), 0)
        self.assertEqual(desktop.key("Left"), (0, 0))
        self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(), "flakeview 0")
        self.step_to_the_top_and_back(desktop, 10, "flakeview")
        # No frame left an OpenGL error for the idle handler to report.
        self.assertEqual(console_bytes(self.browser.state()), FLAKEVIEW_PROMPT)
        self.assertEqual(desktop.escape(), 0)

    def test_typed_levels_out_of_the_keys_range_show_the_desktops_pictures(self):
        for answer in [b"-3\n", b"15\n"]:
            with self.subTest(answer=answer):
                desktop = self.desktop_run(FLAKEVIEW, "Koch Snowflake", answer)
                self.open("flakeview", answer)
                self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(),
                                         "flakeview typed %s" % answer.decode().strip())
                self.assertEqual(desktop.escape(), 0)

    def test_fillview_pictures_at_every_level_and_bound(self):
        for letter in "DLRU":
            desktop = self.desktop_run(FILLVIEW, "fillview", letter.encode() + b"\n0\n")
            self.open("fillview", letter.encode() + b"\n0\n")
            blank = self.browser.screenshot()
            self.assertEqual(blank.colours(), {WHITE})
            self.assert_same_picture(blank, desktop.screenshot(), "fillview %s 0" % letter)
            self.assertEqual(self.key("ArrowLeft"), 0)
            self.step_to_the_top_and_back(desktop, 8, "fillview " + letter)
            self.assertEqual(desktop.escape(), 0)
            desktop.kill()

    def test_other_keys_do_nothing_and_the_page_scrolls_neither_on_keys_nor_wheel(self):
        self.open("flakeview", b"2\n")
        self.browser.call("viewport", width=1000, height=500)
        self.addCleanup(self.browser.call, "viewport", width=1000, height=1300)
        start = self.browser.screenshot()
        for key in ["ArrowUp", "ArrowDown", "F1", "a", "Enter", "Space", "Tab", "PageDown",
                    "Shift", "Control", "Alt"]:
            with self.subTest(key=key):
                self.assertEqual(self.key(key), 0)
        self.assertEqual(self.browser.screenshot(), start)
        self.assertGreater(self.browser.call("scroll")["room"], 300)
        for key in ["ArrowRight", "ArrowLeft", "ArrowDown", "ArrowUp"]:
            self.browser.key(key)
            self.assertEqual(self.browser.call("scroll")["offset"], 0, key)
        self.browser.call("wheel", x=450, y=100, deltaY=200)
        self.assertEqual(self.browser.call("scroll")["offset"], 0, "wheel over the canvas")
        self.browser.call("wheel", x=450, y=-40, deltaY=200)
        self.assertGreater(self.browser.call("scroll")["offset"], 0, "wheel beside the canvas")

    def test_the_mouse_zooms_and_pans_as_on_the_desktop(self):
        # Each gesture on the canvas, then the same one in the desktop's
        # window: the pictures must stay the same all along.
        runs = [("flakeview", FLAKEVIEW, "Koch Snowflake", b"3\n", (300, 200), "right"),
                ("fillview", FILLVIEW, "fillview", b"L\n4\n", (400, 300), "middle")]
        for name, binary, title, answer, point, reset in runs:
            self.open(name, answer)
            desktop = self.desktop_run(binary, title, answer)
            gestures = [
                ("two notches in", lambda: [self.browser.call("wheel", x=point[0], y=point[1], deltaY=-100)
                                            for _ in range(2)],
                 lambda: desktop.wheel(point[0], point[1], 2)),
                ("one notch out", lambda: self.browser.call("wheel", x=point[0], y=point[1], deltaY=100),
                 lambda: desktop.wheel(point[0], point[1], -1)),
                ("a drag", lambda: self.browser.call("drag", path=[[450, 450], [470, 440], [487, 427]]),
                 lambda: desktop.drag([(450, 450), (470, 440), (487, 427)])),
                ("the %s button" % reset, lambda: self.browser.call("mouseClick", x=10, y=10, button=reset),
                 lambda: desktop.click({"middle": 2, "right": 3}[reset], 10, 10)),
            ]
            for what, in_browser, on_desktop in gestures:
                in_browser()
                on_desktop()
                self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(),
                                         "%s after %s" % (name, what))
            self.assertEqual(desktop.escape(), 0)
            desktop.kill()

    def test_deep_zoom_shows_the_desktops_pictures(self):
        # Far in, only the part of the curve near the window is drawn: the
        # pictures must still be the desktop's, also with the curve running
        # out of the window after a drag, and after a level change there.
        runs = [("flakeview", FLAKEVIEW, "Koch Snowflake", b"7\n", (450, 119), 12),
                ("fillview", FILLVIEW, "fillview", b"D\n7\n", (352, 352), 8)]
        for name, binary, title, answer, point, notches in runs:
            self.open(name, answer)
            desktop = self.desktop_run(binary, title, answer)
            for _ in range(notches):
                self.browser.call("wheel", x=point[0], y=point[1], deltaY=-100)
            desktop.wheel(point[0], point[1], notches)
            self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(),
                                     "%s %d notches in" % (name, notches))
            path = [[350, 350], [500, 420], [641, 487]]
            self.browser.call("drag", path=path)
            desktop.drag([tuple(p) for p in path])
            self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(),
                                     "%s after a drag at depth" % name)
            self.key("ArrowLeft")
            desktop.key("Left")
            self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(),
                                     "%s after a level change at depth" % name)
            self.assertEqual(desktop.escape(), 0)
            desktop.kill()

    def test_escape_ends_the_program_and_the_page_restarts_it(self):
        state = self.open("flakeview", b"4\n")
        self.assertFalse(state["restartOffered"])
        state = self.browser.key("Escape")
        self.assertEqual(state["status"], "exit 0")
        self.assertFalse(state["canvasShown"])
        self.assertTrue(state["restartOffered"])
        # The window takes no more keys.
        self.assertEqual(self.key("ArrowRight"), 0)
        self.assertEqual(self.browser.state()["status"], "exit 0")
        # Started again with the same input.
        state = self.browser.call("click", selector="#restart")
        self.assertEqual(state["status"], "radi")
        self.assertEqual(console_bytes(state), FLAKEVIEW_PROMPT)
        self.assertTrue(state["canvasShown"])
        self.assertTrue(state["url"].endswith("?input=4%0A"))
        # Esc right behind a key that draws (its frame and idle check still
        # pending) ends the program as well.
        state = self.browser.call("keys", keys=["ArrowRight", "Escape", "ArrowRight"])
        self.assertEqual(state["status"], "exit 0")
        self.assertEqual(console_bytes(state), FLAKEVIEW_PROMPT)

    def test_forms_start_the_programs_with_the_typed_lines(self):
        state = self.browser.open(self.site.url("flakeview.html"))
        self.assertTrue(state["formShown"])
        self.assertFalse(state["canvasShown"])
        self.assertIn("Unesite nivo flakeview:", state["formText"])
        state = self.browser.call("submit", fields={"level": "4"})
        self.assertTrue(state["url"].endswith("flakeview.html?input=4%0A"), state["url"])
        self.assertEqual(console_bytes(state), FLAKEVIEW_PROMPT)
        from_form = self.browser.screenshot()
        self.open("flakeview", b"4\n")
        self.assertEqual(self.browser.screenshot(), from_form)

        state = self.browser.open(self.site.url("fillview.html"))
        for words in ["Unesite orijentaciju krive:", "U za gornje orijentisanu krivu.",
                      "Unesite nivo do kog zelite da kriva bude iscrtana:"]:
            self.assertIn(words, state["formText"])
        state = self.browser.call("submit", fields={"orientation": "U", "level": "2"})
        self.assertTrue(state["url"].endswith("fillview.html?input=U%0A2%0A"), state["url"])
        self.assertEqual(console_bytes(state), BOTH_PROMPTS)
        self.assertEqual(state["frames"], 1)

    def test_the_site_needs_nothing_from_elsewhere(self):
        state = self.browser.open(self.site.url("index.html"))
        links = self.browser.call("links")
        self.assertEqual(sorted(links), ["fillview.html", "flakeview.html"])
        self.open("flakeview", b"1\n")
        self.open("fillview", b"R\n1\n")
        requests = self.browser.call("requests")
        self.assertTrue(requests)
        for url in requests:
            self.assertTrue(url.startswith(self.site.origin + "/") or url.startswith("data:"), url)


if __name__ == "__main__":
    unittest.main()
