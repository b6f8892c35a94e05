"""flakeview and fillview in headless Chromium: the real WebAssembly programs
on their pages, served from 127.0.0.1, against the Linux build's windows
under a virtual X server (tests/e2e/harness.py) for the same input and keys.

Environment: FLAKEVIEW, FILLVIEW and CURVES_EVENT_HOOK as for the desktop
end-to-end tests (defaults: the build/ tree), CURVES_WEB_SITE for the site
(default: build-web/site)."""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from browser import SITE, SiteTestCase

import harness  # browser.py put tests/e2e on the path
from harness import Program, XServer, describe_difference, read_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
harness.HOOK = harness.HOOK or os.path.join(ROOT, "build", "tests", "libevent_hook.so")
FLAKEVIEW = os.environ.get("FLAKEVIEW", os.path.join(ROOT, "build", "flakeview"))
FILLVIEW = os.environ.get("FILLVIEW", os.path.join(ROOT, "build", "fillview"))
# The test-only export of a picture at a given view (tests/support/view_export.cpp).
VIEW_EXPORT = os.environ.get("CURVES_VIEW_EXPORT",
                             os.path.join(ROOT, "build", "tests", "support", "view_export_%s"))
PROGRAMS = {"flakeview": FLAKEVIEW, "fillview": FILLVIEW}

from test_fillview import BOTH_PROMPTS, ORIENTATION_PROMPT  # noqa: E402
from test_fillview import LOWERED as FILLVIEW_LOWERED  # noqa: E402
from test_flakeview import CURVE, LABEL, WHITE  # noqa: E402
from test_flakeview import LOWERED as FLAKEVIEW_LOWERED  # noqa: E402
from test_flakeview import PROMPT as FLAKEVIEW_PROMPT  # noqa: E402

NO_LETTER = b"\n Orijentacija krive nije uneta.\n"

# The devices the pages must fit: Playwright's emulation, and the least side
# the window may have there (flakeview, fillview).
PHONE = dict(deviceScaleFactor=3, hasTouch=True, isMobile=True)
TABLET = dict(deviceScaleFactor=2, hasTouch=True, isMobile=True)
DEVICES = [
    ("phone 360x640", dict(PHONE, width=360, height=640), (330, 330)),
    ("phone 390x844", dict(PHONE, width=390, height=844), (360, 360)),
    ("tablet 768x1024", dict(TABLET, width=768, height=1024), (700, 700)),
    ("tablet 1024x768", dict(TABLET, width=1024, height=768), (600, 600)),
    ("laptop 1366x768", dict(width=1366, height=768), (600, 600)),
    ("desktop 1920x1080", dict(width=1920, height=1080), (900, 700)),
]
NATIVE_SIDE = {"flakeview": 900, "fillview": 700}
VIEWPORT_META = "width=device-width, initial-scale=1"


def console_bytes(state):
    """The page shows one character per byte."""
    return state["console"].encode("latin-1")


def pinch(centre, start, end, steps=8, finger_ids=(1, 2)):
    """Two fingers on a horizontal line about `centre`, from `start` apart to
    `end` apart, then lifted: DevTools touch events."""
    x, y = centre
    def fingers(distance):
        return [[x - distance / 2, y, finger_ids[0]], [x + distance / 2, y, finger_ids[1]]]
    events = [{"type": "touchStart", "points": fingers(start)[:1]},
              {"type": "touchStart", "points": fingers(start)}]
    for step in range(1, steps + 1):
        events.append({"type": "touchMove", "points": fingers(start + (end - start) * step / steps)})
    events.append({"type": "touchEnd", "points": []})
    return events


def one_finger(path, finger_id=1):
    events = [{"type": "touchStart", "points": [[*path[0], finger_id]]}]
    events += [{"type": "touchMove", "points": [[*point, finger_id]]} for point in path[1:]]
    events.append({"type": "touchEnd", "points": []})
    return events


def double_tap(x, y):
    return one_finger([(x, y)]) + one_finger([(x, y)])


class WebTest(SiteTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.desktop = XServer()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.desktop.stop()

    # Pages ------------------------------------------------------------------
    def open(self, program, answer):
        return self.browser.open(self.site.program_url(program, answer))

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
        """Pixel for pixel: the browser draws with the desktop driver's own
        matrices and pixel rules."""
        self.assertLessEqual(web.colours(), {WHITE, CURVE, LABEL}, what)
        self.assert_same_pixels(web, desktop, what)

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
            # One frame, and where the pixels take longer, the exact one after it.
            self.assertGreaterEqual(self.key("ArrowRight"), 1)
            desktop.key("Right")
            self.assert_same_picture(self.browser.screenshot(), desktop.screenshot(),
                                     "%s %d" % (what, n))
        top = self.browser.screenshot()
        self.assertEqual(self.key("ArrowRight"), 0)
        self.assertEqual(self.browser.screenshot(), top)
        self.assertGreaterEqual(self.key("ArrowLeft"), 1)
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
        # A portrait viewport where the page is taller than the window: the
        # page has scrolled the window into view and stays there.
        self.open("flakeview", b"2\n")
        self.browser.call("viewport", width=600, height=800)
        self.addCleanup(self.browser.call, "viewport", width=1920, height=1080)
        self.open("flakeview", b"2\n")
        start = self.browser.screenshot()
        # Each on the canvas, which has the focus when the page opens (Tab,
        # last, moves the focus on: the browser's, drawing nothing).
        for key in ["ArrowUp", "ArrowDown", "F1", "a", "Enter", "Space", "PageDown",
                    "Shift", "Control", "Alt"]:
            with self.subTest(key=key):
                before = self.browser.state()["frames"]
                state = self.browser.call("focusKey", focus="canvas", key=key)
                self.assertEqual(state["frames"] - before, 0)
                self.assertEqual(state["focused"], "canvas")
        self.assertEqual(self.browser.screenshot(), start)
        scroll = self.browser.call("scroll")
        self.assertGreater(scroll["room"], 0)
        self.assertGreater(scroll["offset"], 0)
        for key in ["ArrowRight", "ArrowLeft", "ArrowDown", "ArrowUp", "PageUp", "Home"]:
            self.browser.key(key)
            self.assertEqual(self.browser.call("scroll")["offset"], scroll["offset"], key)
        for delta in [200, -200]:
            self.browser.call("wheel", x=300, y=100, deltaY=delta)
            self.assertEqual(self.browser.call("scroll")["offset"], scroll["offset"],
                             "wheel over the canvas")
        self.browser.call("wheel", x=300, y=-30, deltaY=-200)
        self.assertLess(self.browser.call("scroll")["offset"], scroll["offset"],
                        "wheel beside the canvas")
        frames = self.browser.state()["frames"]
        state = self.browser.call("focusKey", focus="canvas", key="Tab")
        self.assertEqual((state["frames"], state["focused"]), (frames, "animate"))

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

    # Devices ----------------------------------------------------------------
    # On a device of scale 1 the browser's pictures are compared with the
    # Linux window at the same size; on a finer one with the Linux program's
    # export at that scale (--scale, at the view the page shows).
    scale = 1

    def use_device(self, options):
        self.browser.call("device", **options)
        self.scale = options.get("deviceScaleFactor", 1)
        self.addCleanup(self.browser.call, "device")
        self.addCleanup(setattr, self, "scale", 1)

    def desktop_at(self, binary, title, answer, side):
        """The Linux window at `side`, or None on a finer device, where the
        export stands in for it."""
        if self.scale != 1:
            return None
        desktop = self.desktop_run(binary, title, answer)
        if side != NATIVE_SIDE[os.path.basename(binary)]:
            desktop.resize(side, side)
        return desktop

    def exported(self, program, answer, side):
        """The picture the Linux program exports of the view the page shows,
        at the page's scale."""
        view = self.browser.call("view")
        folder = tempfile.mkdtemp(prefix="curves-web-export-")
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "view.png")
        if (view["notches"] == 0 and view["panX"] == 0 and view["panY"] == 0
                and view["level"] == view["typedLevel"]):
            command = [PROGRAMS[program], "--png", path, "--size", str(side),
                       "--scale", repr(self.scale)]
        else:
            command = [VIEW_EXPORT % program, str(side), repr(self.scale), str(int(view["notches"])),
                       repr(view["panX"]), repr(view["panY"]), str(view["level"]), path]
        subprocess.run(command, input=answer, capture_output=True, check=True, timeout=120)
        return read_png(path)

    def assert_same_pixels(self, web, shot, what):
        if web != shot:
            self.fail(what + ": " + describe_difference(web, shot))

    def assert_matches_desktop(self, desktop, what, program=None, answer=None):
        """The window as the desktop's (scale 1) or the export's (finer)."""
        web = self.browser.capture()
        if desktop is None:
            self.assert_same_pixels(web, self.exported(program, answer, self.browser.state()["side"]),
                                    what)
        else:
            self.assert_same_picture(web, desktop.screenshot(), what)

    def assert_window_fits(self, layout, least, native, what):
        canvas, viewport = layout["canvas"], layout["viewport"]
        side = round(canvas["width"])
        device = int(side * self.scale + 0.5)
        # Square, as large as asked and no larger than the program's; the
        # canvas has the device's own pixels, its box starting on a whole one.
        self.assertEqual([canvas["width"], canvas["height"], canvas["clientWidth"],
                          canvas["clientHeight"]], [side] * 4, what)
        self.assertEqual([canvas["pixelWidth"], canvas["pixelHeight"]], [device] * 2, what)
        for edge in ("left", "top"):
            at = canvas[edge] * self.scale
            self.assertAlmostEqual(at, round(at), places=3, msg="%s: %s at %r" % (what, edge, at))
        self.assertGreaterEqual(side, least, what)
        self.assertLessEqual(side, native, what)
        # Wholly in view, and nothing wider than the viewport.
        self.assertGreaterEqual(canvas["left"], 0, what)
        self.assertGreaterEqual(canvas["top"], 0, what)
        self.assertLessEqual(canvas["right"], viewport["width"], what)
        self.assertLessEqual(canvas["bottom"], viewport["height"], what)
        self.assertLessEqual(layout["scrollWidth"], viewport["clientWidth"], what)
        self.assertEqual(canvas["touchAction"], "none", what)
        self.assertEqual(layout["viewportMeta"], VIEWPORT_META, what)
        # Beside the console on a landscape screen, under it on a portrait one.
        if viewport["width"] > viewport["height"]:
            self.assertLessEqual(layout["console"]["right"], canvas["left"], what)
        else:
            self.assertLessEqual(layout["console"]["bottom"], canvas["top"], what)
        self.assertEqual(sorted(layout["buttons"]),
                         ["exit", "level-down", "level-up", "reset-view", "save-png"], what)
        for name, button in layout["buttons"].items():
            self.assertTrue(button["shown"], what + " " + name)
            self.assertGreaterEqual(min(button["width"], button["height"]), 44, what + " " + name)
            self.assertGreaterEqual(button["top"], 0, what + " " + name)
            self.assertLessEqual(button["bottom"], viewport["height"], what + " " + name)
            self.assertLessEqual(button["right"], viewport["width"], what + " " + name)
        return side

    def test_the_window_fits_every_device_and_shows_the_desktops_picture(self):
        runs = [("flakeview", FLAKEVIEW, "Koch Snowflake", b"4\n", 0),
                ("fillview", FILLVIEW, "fillview", b"D\n5\n", 1)]
        for what, options, least in DEVICES:
            self.use_device(options)
            for name, binary, title, answer, which in runs:
                with self.subTest(device=what, program=name):
                    self.open(name, answer)
                    side = self.assert_window_fits(self.browser.call("layout"), least[which],
                                                   NATIVE_SIDE[name], what)
                    if options["width"] >= 1920:
                        self.assertEqual(side, NATIVE_SIDE[name], what)
                    desktop = self.desktop_at(binary, title, answer, side)
                    self.assert_matches_desktop(desktop, "%s %s" % (what, name),
                                                program=name, answer=answer)
                    if desktop:
                        self.assertEqual(desktop.escape(), 0)
                        desktop.kill()

    def assert_matches_export(self, program, answer, what):
        web = self.browser.capture()
        shot = self.exported(program, answer, self.browser.state()["side"])
        self.assert_same_pixels(web, shot, what)

    def test_the_window_has_the_screens_own_pixels_at_every_scale(self):
        # Landscape and portrait, at scales 1, 1.5, 2 and 3: the canvas has
        # the device's pixels, and shows what the Linux program exports at
        # that scale, at the initial view and after a zoom and a drag.
        runs = [("flakeview", b"4\n", dict(width=900, height=640)),
                ("fillview", b"D\n5\n", dict(width=430, height=900))]
        for scale in [1, 1.5, 2, 3]:
            for name, answer, viewport in runs:
                with self.subTest(scale=scale, program=name):
                    self.use_device(dict(viewport, deviceScaleFactor=scale))
                    self.open(name, answer)
                    what = "%s at scale %s" % (name, scale)
                    side = self.assert_window_fits(self.browser.call("layout"), 200,
                                                   NATIVE_SIDE[name], what)
                    self.assert_matches_export(name, answer, what)
                    for _ in range(2):
                        self.browser.call("wheel", x=side // 3, y=side // 4, deltaY=-100)
                    self.browser.call("drag", path=[[side // 2, side // 2],
                                                    [side // 2 + 17, side // 2 - 9]])
                    self.assertEqual(self.browser.call("view")["notches"], 2)
                    self.assert_matches_export(name, answer, what + ", zoomed and dragged")

    def test_level_ten_answers_a_drag_at_once_and_rests_on_the_exact_picture(self):
        # A phone-class processor: the moved picture stands in during the
        # gesture, the exact one follows at rest.
        self.use_device(DEVICES[1][1])
        self.open("flakeview", b"10\n")
        self.browser.call("throttle", rate=4)
        self.addCleanup(self.browser.call, "throttle", rate=1)
        gestures = [("a drag", one_finger([(180, 180), (200, 170), (223, 151), (240, 150)])),
                    ("a pinch", pinch((190, 150), 60, 180, steps=4))]
        for what, events in gestures:
            state = self.browser.call("touch", events=events, observe=True)
            self.assertIn("0", state["shown"], what)
            self.assertTrue(state["exact"], what)
            self.assert_matches_export("flakeview", b"10\n", "level 10 after " + what)
        self.assertEqual(self.browser.call("view")["notches"], 2)

    def test_pages_declare_the_viewport_and_never_scroll_sideways(self):
        self.use_device(dict(PHONE, width=360, height=640))
        for page in ["index.html", "flakeview.html", "fillview.html",
                     "fillview.html?input=D%0A3%0A"]:
            with self.subTest(page=page):
                self.browser.open(self.site.url(page))
                layout = self.browser.call("layout")
                self.assertEqual(layout["viewportMeta"], VIEWPORT_META)
                self.assertLessEqual(layout["scrollWidth"], layout["viewport"]["clientWidth"])
                if page == "index.html":
                    # A picture of each program beside its link, made by the build.
                    self.assertEqual([image["src"] for image in layout["images"]],
                                     ["flakeview.png", "fillview.png"])
                    self.assertTrue(all(image["alt"] for image in layout["images"]))
                    self.assertEqual([image["naturalWidth"] for image in layout["images"]],
                                     [480, 480])

    def test_the_start_pages_pictures_are_the_programs_own(self):
        # The build exports them with the Linux programs: a fresh export of
        # the same level and size gives the same pixels.
        folder = tempfile.mkdtemp(prefix="curves-site-pictures-")
        self.addCleanup(shutil.rmtree, folder)
        for name, binary, answer in [("flakeview.png", FLAKEVIEW, b"4\n"),
                                     ("fillview.png", FILLVIEW, b"D\n5\n")]:
            with self.subTest(picture=name):
                fresh = os.path.join(folder, name)
                subprocess.run([binary, "--size", "480", "--png", fresh], input=answer,
                               capture_output=True, check=True, timeout=60)
                self.assertEqual(read_png(os.path.join(SITE, name)), read_png(fresh))

    def test_buttons_and_touch_act_as_the_keys_and_the_mouse(self):
        self.use_device(DEVICES[1][1])
        runs = [("flakeview", FLAKEVIEW, "Koch Snowflake", b"3\n"),
                ("fillview", FILLVIEW, "fillview", b"L\n4\n")]
        for name, binary, title, answer in runs:
            self.open(name, answer)
            start = self.browser.call("layout")
            side = round(start["canvas"]["width"])
            desktop = self.desktop_at(binary, title, answer, side)
            steps = [
                ("level-up", lambda: self.browser.call("press", selector="#level-up"),
                 lambda: desktop.key("Right")),
                ("level-down", lambda: self.browser.call("press", selector="#level-down"),
                 lambda: desktop.key("Left")),
                ("a pinch out to 3d", lambda: self.browser.call("touch", events=pinch((200, 150), 60, 180)),
                 lambda: desktop.wheel(200, 150, 2)),
                ("a pinch back to d", lambda: self.browser.call("touch", events=pinch((120, 250), 180, 60)),
                 lambda: desktop.wheel(120, 250, -2)),
                ("a pinch short of a notch", lambda: self.browser.call("touch", events=pinch((150, 150), 100, 170)),
                 lambda: None),
                ("a one-finger drag",
                 lambda: self.browser.call("touch", events=one_finger([(180, 180), (200, 170), (223, 151)])),
                 lambda: desktop.drag([(180, 180), (200, 170), (223, 151)])),
                ("a double tap", lambda: self.browser.call("touch", events=double_tap(40, 60)),
                 lambda: desktop.click(3, 40, 60)),
                ("a pinch in", lambda: self.browser.call("touch", events=pinch((100, 100), 50, 160)),
                 lambda: desktop.wheel(100, 100, 2)),
                ("reset-view", lambda: self.browser.call("press", selector="#reset-view"),
                 lambda: desktop.click(3, side // 2, side // 2)),
            ]
            for what, in_browser, on_desktop in steps:
                in_browser()
                if desktop:
                    on_desktop()
                self.assert_matches_desktop(desktop, "%s after %s" % (name, what),
                                            program=name, answer=answer)
            # Fingers on the canvas moved neither the page nor its zoom.
            layout = self.browser.call("layout")
            self.assertEqual((layout["scrollY"], layout["scale"]), (start["scrollY"], 1))
            state = self.browser.call("press", selector="#exit")
            self.assertEqual(state["status"], "exit 0")
            self.assertFalse(state["canvasShown"])
            if desktop:
                self.assertEqual(desktop.escape(), 0)
                desktop.kill()
        self.assertEqual(self.browser.call("errors"), [])

    def test_a_pinch_whose_fingers_meet_zooms_nothing_and_the_page_answers(self):
        # Two fingers on one point have no distance to measure a pinch by:
        # where they start together the pinch is measured from where they
        # part; where they meet it zooms nothing until they part again.
        self.use_device(DEVICES[1][1])
        x, y = 150, 150
        def two(first, second):
            return [[*first, 1], [*second, 2]]
        table = [
            ("the second finger on the first, then moved together",
             [two((x, y), (x, y)), two((x + 5, y), (x + 5, y)), two((x + 9, y + 4), (x + 9, y + 4))],
             0),
            ("the second finger on the first, then apart 3 times as far as first parted",
             [two((x, y), (x, y)), two((x - 10, y), (x + 10, y)), two((x - 30, y), (x + 30, y))],
             2),
            ("apart, then meeting on one point",
             [two((x - 50, y), (x + 50, y)), two((x - 150, y), (x + 150, y)),
              two((x - 75, y), (x + 75, y)), two((x, y), (x, y)), two((x, y), (x, y))],
             1),
            ("meeting, then apart again",
             [two((x - 50, y), (x + 50, y)), two((x, y), (x, y)), two((x - 150, y), (x + 150, y))],
             2),
            ("apart, and farther apart", [two((x - 30, y), (x + 30, y)), two((x - 90, y), (x + 90, y))],
             2),
        ]
        for what, moves, notches in table:
            with self.subTest(what):
                # A page of its own for each, whatever became of the last.
                self.browser.call("device", **DEVICES[1][1])
                self.open("flakeview", b"4\n")
                start, rest = moves[0], moves[1:]
                events = [{"type": "touchStart", "points": start[:1]},
                          {"type": "touchStart", "points": start}]
                events += [{"type": "touchMove", "points": points} for points in rest]
                events.append({"type": "touchEnd", "points": []})
                self.browser.call("touch", events=events)
                self.assertEqual(self.browser.call("view")["notches"], notches)
                # Still answering: a key and a button each change the level.
                self.browser.key("ArrowLeft")
                self.assertEqual(self.browser.call("view")["level"], 3)
                self.browser.call("press", selector="#level-up")
                self.assertEqual(self.browser.call("view")["level"], 4)
                self.assertEqual(self.browser.call("errors"), [])

    def test_the_mouse_is_right_on_a_scrolled_page(self):
        self.use_device(dict(width=768, height=1024))
        self.open("flakeview", b"3\n")
        layout = self.browser.call("layout")
        self.assertGreater(layout["scrollY"], 0)
        side = round(layout["canvas"]["width"])
        desktop = self.desktop_at(FLAKEVIEW, "Koch Snowflake", b"3\n", side)
        gestures = [
            ("two notches in", lambda: [self.browser.call("wheel", x=300, y=200, deltaY=-100)
                                        for _ in range(2)],
             lambda: desktop.wheel(300, 200, 2)),
            ("a drag", lambda: self.browser.call("drag", path=[[400, 400], [420, 390], [437, 377]]),
             lambda: desktop.drag([(400, 400), (420, 390), (437, 377)])),
            ("one notch out", lambda: self.browser.call("wheel", x=500, y=600, deltaY=100),
             lambda: desktop.wheel(500, 600, -1)),
            ("a click on level-up", lambda: self.browser.call("press", selector="#level-up"),
             lambda: desktop.key("Right")),
            ("a click on reset-view", lambda: self.browser.call("press", selector="#reset-view"),
             lambda: desktop.click(3, side // 2, side // 2)),
            ("a right click", lambda: self.browser.call("mouseClick", x=20, y=30, button="right"),
             lambda: desktop.click(3, 20, 30)),
        ]
        for what, in_browser, on_desktop in gestures:
            in_browser()
            on_desktop()
            self.assert_matches_desktop(desktop, "scrolled flakeview after " + what)
        self.assertEqual(desktop.escape(), 0)

    def test_the_window_follows_the_viewport_and_keeps_its_view(self):
        runs = [("flakeview", FLAKEVIEW, "Koch Snowflake", b"4\n", dict(TABLET, width=768, height=1024),
                 (1024, 768)),
                ("fillview", FILLVIEW, "fillview", b"R\n4\n", dict(width=1366, height=768), (800, 600))]
        for name, binary, title, answer, device, turned in runs:
            self.use_device(device)
            self.open(name, answer)
            side = round(self.browser.call("layout")["canvas"]["width"])
            desktop = self.desktop_at(binary, title, answer, side)
            self.browser.call("wheel", x=200, y=300, deltaY=-100)
            self.browser.call("drag", path=[[300, 300], [331, 322]])
            if desktop:
                desktop.wheel(200, 300, 1)
                desktop.drag([(300, 300), (331, 322)])
            self.assert_matches_desktop(desktop, "%s before the turn" % name,
                                        program=name, answer=answer)
            self.browser.call("viewport", width=turned[0], height=turned[1])
            self.browser.call("redraw")
            layout = self.browser.call("layout")
            new_side = self.assert_window_fits(layout, 300, NATIVE_SIDE[name], name + " turned")
            self.assertNotEqual(new_side, side)
            if desktop:
                desktop.resize(new_side, new_side)
            self.assert_matches_desktop(desktop, "%s turned, at %d" % (name, new_side),
                                        program=name, answer=answer)
            if desktop:
                self.assertEqual(desktop.escape(), 0)
                desktop.kill()

    def test_a_turn_that_keeps_the_side_still_shows_the_whole_window(self):
        # fillview's 700 fits a tablet either way round: only the layout
        # changes, the console going from beside the window to above it.
        self.use_device(dict(TABLET, width=1024, height=768))
        self.open("fillview", b"D\n3\n")
        before = self.browser.capture()
        self.browser.call("viewport", width=768, height=1024)
        layout = self.browser.call("layout")
        self.assertEqual(self.assert_window_fits(layout, 700, 700, "fillview turned"), 700)
        self.assertEqual(self.browser.capture(), before)

    def test_keys_reach_the_program_from_anywhere_but_a_text_field(self):
        self.open("fillview", b"D\n2\n")
        start = self.browser.screenshot()
        table = [("link", "ArrowRight", 1), ("text-field", "ArrowLeft", 0),
                 ("text-field", "Escape", 0), ("body", "ArrowLeft", 1),
                 ("button", "ArrowRight", 1), ("body", "ArrowLeft", 1)]
        for focus, key, frames in table:
            with self.subTest(focus=focus, key=key):
                before = self.browser.state()["frames"]
                state = self.browser.call("focusKey", focus=focus, key=key)
                self.assertEqual(state["frames"] - before, frames)
                self.assertEqual(state["status"], "radi")
        self.assertEqual(self.browser.screenshot(), start)
        state = self.browser.call("focusKey", focus="link", key="Escape")
        self.assertEqual(state["status"], "exit 0")

    def test_save_png_downloads_the_window_as_shown(self):
        runs = [("flakeview", b"3\n", {}, "flakeview-nivo-4.png"),
                ("fillview", b"x\nu\n2\n", DEVICES[1][1], "fillview-U-nivo-3.png")]
        for name, answer, device, file_name in runs:
            with self.subTest(program=name):
                if device:
                    self.use_device(device)
                self.open(name, answer)
                self.browser.call("wheel", x=120, y=90, deltaY=-100)
                self.browser.call("drag", path=[[150, 150], [171, 140]])
                self.browser.call("press", selector="#level-up")
                saved = self.browser.call("save")
                self.assertEqual(saved["name"], file_name)
                self.assertEqual(self.browser.image(saved), self.browser.capture())
                self.assertEqual(self.browser.call("errors"), [])
                # Read often, the pixels come from a canvas made for reading:
                # Chromium has nothing to say about it.
                for _ in range(5):
                    self.browser.capture()
                self.assertEqual([warning for warning in self.browser.call("warnings")
                                  if "willReadFrequently" in warning], [])

    def test_a_random_mix_of_touches_keys_and_turns_ends_cleanly(self):
        seed = int(os.environ.get("CURVES_MIX_SEED", time.time_ns() % 1000000))
        print("\nrandom mix seed %d (CURVES_MIX_SEED)" % seed, file=sys.stderr)
        chance = random.Random(seed)
        self.use_device(dict(TABLET, width=390, height=844))
        self.open("fillview", b"D\n3\n")
        sizes = [(390, 844), (844, 390), (360, 640), (640, 360), (768, 1024), (1024, 768)]
        buttons = ["#level-down", "#level-up", "#reset-view"]
        keys = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "a"]

        def point(side):
            return (chance.uniform(0, side - 1), chance.uniform(0, side - 1))

        for _ in range(1000):
            side = self.browser.state()["side"]
            kind = chance.choice(["button", "key", "pinch", "drag", "tap", "double", "turn"])
            if kind == "button":
                self.browser.call("press", selector=chance.choice(buttons))
            elif kind == "key":
                self.browser.key(chance.choice(keys))
            elif kind == "pinch":
                start = chance.uniform(20, side / 2)
                end = chance.uniform(20, side / 2)
                self.browser.call("touch", events=pinch(point(side), start, end, steps=3))
            elif kind == "drag":
                path = [point(side) for _ in range(chance.randint(2, 4))]
                self.browser.call("touch", events=one_finger(path))
            elif kind == "tap":
                self.browser.call("touch", events=one_finger([point(side)]))
            elif kind == "double":
                self.browser.call("touch", events=double_tap(*point(side)))
            else:
                width, height = chance.choice(sizes)
                self.browser.call("viewport", width=width, height=height)
        self.assertEqual(self.browser.call("errors"), [])
        state = self.browser.key("Escape")
        self.assertEqual(state["status"], "exit 0")
        self.assertEqual(console_bytes(state), BOTH_PROMPTS)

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
        self.assertEqual(state["focused"], "input")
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
        self.assertEqual(state["focused"], "select")
        for words in ["Unesite orijentaciju krive:", "U za gornje orijentisanu krivu.",
                      "Unesite nivo do kog zelite da kriva bude iscrtana:"]:
            self.assertIn(words, state["formText"])
        state = self.browser.call("submit", fields={"orientation": "U", "level": "2"})
        self.assertTrue(state["url"].endswith("fillview.html?input=U%0A2%0A"), state["url"])
        self.assertEqual(console_bytes(state), BOTH_PROMPTS)
        # Its window shows the picture (how many frames that took depends on
        # how soon its pixels were worked out).
        from_form = self.browser.screenshot()
        self.open("fillview", b"U\n2\n")
        self.assertEqual(self.browser.screenshot(), from_form)

    def test_the_site_needs_nothing_from_elsewhere(self):
        state = self.browser.open(self.site.url("index.html"))
        links = self.browser.call("links")
        self.assertEqual(sorted(links), ["fillview.html",
                                         "fillview.html?lesson=lessons/hilbert-popunjava.txt",
                                         "flakeview.html",
                                         "flakeview.html?lesson=lessons/koch-rast.txt"])
        self.open("flakeview", b"1\n")
        self.open("fillview", b"R\n1\n")
        requests = self.browser.call("requests")
        self.assertTrue(requests)
        for url in requests:
            self.assertTrue(url.startswith(self.site.origin + "/") or url.startswith("data:"), url)


if __name__ == "__main__":
    unittest.main()
