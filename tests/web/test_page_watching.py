"""Watching the figure change in the browser: the buttons stand for the keys
and show what is on at once, the slider scrubs the last level change to what
--morph exports (on a phone's finer pixels too) and its keys step it by
twentieths, the numbers are page text that the live region reads with a new
level, a paused pen shows what the Linux window shows and the touch buttons
step it as the keys do, a shared link opens the same picture, and with the
system's wish for less motion a level change lands at once while the slider
still works; on a slow phone a followed change keeps each picture until
the next is ready. The page's keyboard: Tab walks every control, Enter and Space
press the focused one, the canvas takes the program's keys.

Environment as for test_web.py."""

import base64
import csv
import os
import subprocess
import sys
import tempfile
import time
import unittest

from browser import SiteTestCase
from harness import Program, XServer, describe_difference

from test_web import FILLVIEW, FLAKEVIEW, PHONE

PROGRAMS = {"flakeview": FLAKEVIEW, "fillview": FILLVIEW}
TITLES = {"flakeview": "Koch Snowflake", "fillview": "fillview"}
CASES = [("flakeview", b"3\n"), ("fillview", b"U\n3\n")]
# The page's watching buttons as the keys' table makes them, in its order:
# those that show a state pressed, and all of them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import key_table  # noqa: E402

KEY_ROWS = list(key_table.rows(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                            "common", "key_table.tsv")))
BUTTONS = [row["button"] for row in KEY_ROWS if row["button"] and row["flag"]]
WATCH_BUTTONS = [row["button"] for row in KEY_ROWS if row["button"]]
# The buttons that stand for `,`, `.`, `-` and `+`.
KEY_BUTTONS = {"step-back": ",", "step-forward": ".", "slower": "-", "faster": "+"}
# Every control of a running program's page in the page's order, the canvas
# among them, the slider once a change has been followed.
TAB_ORDER = (["a:Početna", "summary", "level-down", "level-up", "reset-view", "exit", "save-png",
              "canvas"] + WATCH_BUTTONS + ["share", "morph"])
# The curve's numbers as the page shows them, by program and console input:
# the table that the C++ unit tests read for the window's texts.
NUMBERS_TABLE = {}
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                       "curve_numbers.tsv"), encoding="utf-8") as table:
    for row in csv.DictReader((line for line in table if not line.startswith("#")),
                              delimiter="\t"):
        NUMBERS_TABLE.setdefault((row["program"], row["input"]), []).append(
            (row["term"], row["figure"]))
LAYOUTS = [("phone 390x844", dict(PHONE, width=390, height=844)),
           ("laptop 1366x768", dict(width=1366, height=768)),
           ("desktop 1920x1080", dict(width=1920, height=1080))]


class WatchingTest(SiteTestCase):
    def setUp(self):
        self.browser.call("device")

    def open(self, program, answer, fragment=""):
        state = self.browser.open(self.site.program_url(program, answer, fragment))
        self.assertEqual(state["status"], "radi")
        return state

    def press(self, button):
        return self.browser.call("press", selector="#" + button)

    def watching(self):
        return self.browser.call("watching")

    def exported(self, program, answer, *options, scale=1):
        side = self.browser.state()["side"]
        return self.export(PROGRAMS[program], answer, "--size", str(side), "--scale", repr(scale),
                           *options)

    def assert_shows(self, expected, what):
        shown = self.browser.capture()
        if shown != expected:
            self.fail(what + ": " + describe_difference(shown, expected))

    def test_the_slider_scrubs_a_followed_change_to_what_morph_exports(self):
        for device, scale in [("desktop", 1), ("phone", 3)]:
            for program, answer in CASES:
                with self.subTest(device=device, program=program):
                    if scale != 1:
                        self.browser.call("device", **dict(PHONE, width=390, height=844))
                    self.open(program, answer)
                    self.assertTrue(self.watching()["slider"]["disabled"])
                    self.press("animate")
                    self.browser.key("ArrowRight")
                    self.press("pause")
                    self.browser.call("slide", value=500)
                    state = self.watching()
                    self.assertEqual(state["slider"], {"value": 500, "disabled": False})
                    self.assertEqual(state["pressed"]["pause"], "true")
                    self.assert_shows(self.exported(program, answer, "--morph", "0.5", scale=scale),
                                      "half way")
                    self.browser.call("slide", value=1000)
                    self.assert_shows(self.exported(program, answer, "--morph", "1", scale=scale),
                                      "at the end")
                    self.browser.call("device")

    def test_a_followed_change_on_a_slow_phone_keeps_each_picture_until_the_next(self):
        # There each picture takes longer than a frame to work out: no frame
        # shows the last one again as a stand-in, only the key's own may.
        self.browser.call("device", **dict(PHONE, width=390, height=844))
        for program, answer in [("flakeview", b"6\n"), ("fillview", b"U\n7\n")]:
            with self.subTest(program=program):
                self.open(program, answer)
                self.press("animate")
                self.browser.call("throttle", rate=4)
                try:
                    change = self.browser.call("frameRate", key="ArrowRight")
                finally:
                    self.browser.call("throttle", rate=1)
                self.assertGreater(change["exactFrames"], 5)
                self.assertLessEqual(change["frames"] - change["exactFrames"], 2)

    def test_the_buttons_act_as_their_keys_and_show_what_is_on(self):
        for program, answer in CASES:
            with self.subTest(program=program):
                self.open(program, answer)
                plain = self.browser.capture()
                self.assertEqual(self.watching()["pressed"], {b: "false" for b in BUTTONS})
                self.press("color")
                self.assert_shows(self.exported(program, answer, "--color"), "coloured")
                self.press("pen")
                self.assertEqual(self.watching()["pressed"]["pen"], "true")
                self.press("pen")
                self.press("color")
                self.assert_shows(plain, "pen stopped, colour off")
                self.press("help")
                self.assertEqual(self.watching()["pressed"]["help"], "true")
                self.assertNotEqual(self.browser.capture(), plain)
                self.press("help")
                self.assertEqual(self.watching()["pressed"], {b: "false" for b in BUTTONS})
                self.assert_shows(plain, "help put away")

    def test_a_click_shows_its_state_in_the_next_frame(self):
        # Following changes draws nothing, and neither does pausing the pen:
        # the buttons show them all the same.
        program, answer = CASES[0]
        for device in [{}, dict(PHONE, width=390, height=844)]:
            with self.subTest(touch=bool(device)):
                self.browser.call("device", **device)
                self.open(program, answer)
                for button, pressed in [("animate", "true"), ("animate", "false")]:
                    shown = self.browser.call("pressWatched", selector="#" + button,
                                              watch="#" + button)
                    self.assertEqual((shown["nextFrame"], shown["pressed"][button]),
                                     (pressed, pressed), button)
                self.press("pen")
                shown = self.browser.call("pressWatched", selector="#pause", watch="#pause")
                self.assertEqual((shown["nextFrame"], shown["pressed"]["pause"]), ("true", "true"))
                shown = self.browser.call("pressWatched", selector="#pause", watch="#pause")
                self.assertEqual((shown["nextFrame"], shown["pressed"]["pause"]), ("false", "false"))
                self.browser.call("device")

    def test_the_touch_buttons_step_and_pace_the_pen_as_the_keys_do(self):
        self.browser.call("device", **dict(PHONE, width=390, height=844))
        steps = 12 * ["step-back"] + 30 * ["step-forward"] + 5 * ["step-back"]
        for program, answer in CASES:
            with self.subTest(program=program):
                self.open(program, answer)
                plain = self.browser.capture()
                self.press("pen")
                self.press("pause")
                for button in steps:
                    self.press(button)
                by_touch = self.browser.capture()
                self.assertNotEqual(by_touch, plain)
                self.open(program, answer)
                self.press("pen")
                self.press("pause")
                self.browser.call("keys", keys=[KEY_BUTTONS[b] for b in steps])
                self.assert_shows(by_touch, "25 segments by the keys")
                # Slower, as - does, down to one segment a second: a second
                # then draws a frame or two. Faster, as + does, until the pen
                # draws at once: it ends on the plain picture.
                self.press("pause")
                for _ in range(30):
                    self.press("slower")
                frames = self.browser.state()["frames"]
                time.sleep(1)
                self.assertLessEqual(self.browser.state()["frames"] - frames, 3)
                self.assertEqual(self.watching()["pressed"]["pen"], "true")
                for _ in range(30):
                    self.press("faster")
                self.assertEqual(self.watching()["pressed"]["pen"], "false")
                self.assert_shows(plain, "the pen at its fastest")

    def test_the_new_buttons_fit_a_finger_and_the_help_names_every_button(self):
        for what, device in LAYOUTS:
            with self.subTest(device=what):
                self.browser.call("device", **device)
                self.open("fillview", b"D\n3\n")
                layout = self.browser.call("layout")
                self.assertLessEqual(set(KEY_BUTTONS), set(layout["watchButtons"]))
                for name, button in layout["watchButtons"].items():
                    self.assertTrue(button["shown"], name)
                    self.assertGreaterEqual(min(button["width"], button["height"]), 44, name)
                    self.assertLessEqual(button["right"], layout["viewport"]["width"], name)
                self.assertEqual(self.browser.state()["layoutShift"], 0)
                help_text = self.browser.call("helpText")
                for name, button in list(layout["buttons"].items()) + list(layout["watchButtons"].items()):
                    self.assertIn(button["text"], help_text, name)
                self.assertIn("velika slova", help_text)
        self.browser.call("device")

    def test_tab_walks_every_control_and_enter_and_space_press_them(self):
        for program, answer in CASES:
            with self.subTest(program=program):
                self.open(program, answer)
                # A change followed, so that the slider is in the walk too.
                self.browser.call("keys", keys=["A", "ArrowRight", "Space"])
                self.assertFalse(self.watching()["slider"]["disabled"])
                at = TAB_ORDER.index("canvas")
                for key, order in [("Tab", TAB_ORDER[at + 1:] + TAB_ORDER[:at + 1]),
                                   ("Shift+Tab", TAB_ORDER[at - 1::-1] + TAB_ORDER[:at - 1:-1])]:
                    # Past the last control the focus may rest on the page
                    # itself before it comes round again.
                    walk = self.browser.call("focusWalk", focus="canvas", key=key,
                                             count=len(TAB_ORDER) + 1)
                    self.assertEqual([f for f in walk if f != "body"][:len(TAB_ORDER)], order, key)
                self.open(program, answer)
                plain = self.browser.capture()
                # Enter and Space press the focused button, as a click does.
                state = self.browser.call("focusKey", focus="#color", key="Space")
                self.assertEqual(state["focused"], "color")
                self.assertEqual(self.watching()["pressed"]["color"], "true")
                self.assert_shows(self.exported(program, answer, "--color"), "coloured by Space")
                self.browser.call("focusKey", focus="#color", key="Enter")
                self.assertEqual(self.watching()["pressed"]["color"], "false")
                self.assert_shows(plain, "colour off by Enter")
                self.browser.call("focusKey", focus="#animate", key="Enter")
                self.assertEqual(self.watching()["pressed"]["animate"], "true")
                # The canvas takes the program's keys: the change is followed.
                self.assertEqual(self.browser.call("focusKey", focus="canvas",
                                                   key="ArrowRight")["focused"], "canvas")
                self.assertFalse(self.watching()["slider"]["disabled"])
                self.assertEqual(self.browser.call("view")["level"], 4)

    def test_the_sliders_keys_step_it_by_twentieths(self):
        program, answer = CASES[0]
        self.open(program, answer)
        self.press("animate")
        self.browser.key("ArrowRight")
        self.press("pause")
        self.browser.call("slide", value=1000)
        for key, value in [("ArrowLeft", 950), ("ArrowDown", 900), ("ArrowUp", 950),
                           ("ArrowLeft", 900)]:
            self.browser.call("focusKey", focus="#morph", key=key)
            self.assertEqual(self.watching()["slider"]["value"], value, key)
        self.assert_shows(self.exported(program, answer, "--morph", "0.9"), "two twentieths back")
        self.browser.call("slide", value=437)
        self.browser.call("focusKey", focus="#morph", key="ArrowRight")
        self.assertEqual(self.watching()["slider"]["value"], 450)
        self.assert_shows(self.exported(program, answer, "--morph", "0.45"), "to the next twentieth")

    def test_the_numbers_are_page_text_read_with_a_new_level(self):
        for program, answer, shown, announced in [
                ("flakeview", b"3\n", ["Nivo3", "Duži192", "Dužina jedne duži0,037037",
                                       "Ukupna dužina7,11111", "1,54733 površine trougla",
                                       "1,26186 (log 4 / log 3)"],
                 "nivo: 4; duži: 768"),
                ("fillview", b"U\n3\n", ["Nivo3", "Duži63", "Dužina jedne duži0,75",
                                         "Ukupna dužina47,25", "64 od celog kvadrata 6 × 6",
                                         "Dimenzija granične krive2"],
                 "nivo: 4; duži: 255")]:
            with self.subTest(program=program):
                self.open(program, answer)
                self.assertIsNone(self.watching()["numbers"])
                self.press("numbers-show")
                text = self.watching()["numbers"]
                for part in shown:
                    self.assertIn(part, text)
                self.browser.key("ArrowRight")
                self.assertIn(announced, self.watching()["announced"])
                self.press("numbers-show")
                self.assertIsNone(self.watching()["numbers"])

    def test_the_numbers_read_as_the_shared_table_has_them(self):
        # The window's texts come from the same table (the unit tests').
        for (program, typed), terms in NUMBERS_TABLE.items():
            with self.subTest(program=program, input=typed):
                self.open(program, typed.replace(" ", "\n").encode() + b"\n")
                self.press("numbers-show")
                self.assertEqual(self.watching()["numbers"],
                                 "".join(term + figure for term, figure in terms))

    def test_a_shared_link_opens_the_same_picture(self):
        for program, answer, level in [("flakeview", b"4\n", 3), ("fillview", b"R\n5\n", 4)]:
            with self.subTest(program=program):
                self.open(program, answer)
                self.browser.key("ArrowLeft")
                for _ in range(3):
                    self.browser.call("wheel", x=100, y=120, deltaY=-100)
                self.browser.call("drag", path=[[150, 150], [170, 140], [190, 135]])
                self.press("color")
                self.press("numbers-show")
                self.assertIsNone(self.watching()["share"])
                self.press("share")
                link = self.watching()["share"]
                self.assertIn("#level=%d&" % level, link)
                before = self.browser.capture()
                view = self.browser.call("view")
                del view["typedLevel"]
                self.browser.call("device")
                self.browser.open(link)
                self.assertLessEqual(view.items(), self.browser.call("view").items())
                self.assert_shows(before, "opened from the link")
                pressed = self.watching()["pressed"]
                self.assertEqual((pressed["color"], pressed["numbers-show"]), ("true", "true"))

    def test_a_shared_link_carries_the_copies_and_the_point(self):
        for program, answer in CASES:
            with self.subTest(program=program):
                self.open(program, answer)
                plain = self.browser.capture()
                self.press("copies")
                self.press("follow-point")
                self.browser.call("keys", keys=["]", "]"])  # t from 4 to 6 twelfths
                by_buttons = self.browser.capture()
                self.assertNotEqual(by_buttons, plain)
                self.press("share")
                link = self.watching()["share"]
                self.assertIn("&copies=1&point=6", link)
                self.browser.call("device")
                self.open(program, answer, "#level=3&copies=1&point=6")
                self.assert_shows(by_buttons, "opened from a link with copies=1 and point=6")
                pressed = self.watching()["pressed"]
                self.assertEqual((pressed["copies"], pressed["follow-point"]), ("true", "true"))
                # Left out, or a point between the twelfths: neither is on.
                self.browser.call("device")
                self.open(program, answer, "#level=3&copies=0&point=6.5")
                self.assert_shows(plain, "opened from a link with copies=0 and point=6.5")

    def linux_window(self, desktop, program, answer, keys):
        """The Linux program's window on `desktop` after `answer` and `keys`."""
        linux = Program(desktop, PROGRAMS[program], TITLES[program])
        self.addCleanup(linux.kill)
        linux.answer(answer)
        linux.wait_first_frame()
        desktop.xdotool("windowfocus", "--sync", linux.window)
        desktop.xdotool("key", "--delay", "20", *keys)
        linux.wait_quiet()
        return linux.screenshot()

    def assert_paused_as_linux_shows(self, *, page, linux, steps, pressed, what, page_after=(),
                                     linux_after=(), then=None):
        """For each program: the page opened, `page` done in turn (a button's
        id, or ("keys", [keys]) for the canvas, with the focus there,
        pressed one right after the other: a motion and its pause, before
        the motion goes on by itself), `steps` typed (X's "comma" and
        "period", the page's `,` and `.`), then the buttons `page_after`
        pressed. The button `pressed` shows itself pressed, and the page
        shows what the Linux window shows after the keys `linux`, the same
        steps and `linux_after`, which is not what the page opened with;
        `what` names that picture. `then(program, answer)` goes on from
        there."""
        desktop = XServer()
        self.addCleanup(desktop.stop)
        for program, answer in CASES:
            with self.subTest(program=program):
                self.open(program, answer)
                plain = self.browser.capture()
                for action in page:
                    if isinstance(action, tuple):
                        self.browser.call("keys", keys=action[1], focus="canvas")
                    else:
                        self.press(action)
                self.browser.call("keys", keys=[{"comma": ",", "period": "."}[k] for k in steps])
                for button in page_after:
                    self.press(button)
                self.assertEqual(self.watching()["pressed"][pressed], "true")
                self.assert_shows(self.linux_window(desktop, program, answer,
                                                    [*linux, *steps, *linux_after]),
                                  what)
                self.assertNotEqual(self.browser.capture(), plain)
                if then:
                    then(program, answer)

    def test_a_paused_pen_shows_what_the_linux_window_shows(self):
        # Paused at once, back to no segment, then exactly 40 on, in both.
        self.assert_paused_as_linux_shows(
            page=[("keys", ["P", " "])], linux=["P", "space"], steps=12 * ["comma"] + 40 * ["period"],
            pressed="pen", what="the pen paused at 40 segments")

    def test_what_is_new_in_a_paused_change_shows_what_the_linux_window_shows(self):
        # A change paused half way, then N: fillview's level below lies faint
        # under the moving figure, in the page as in the window.
        self.assert_paused_as_linux_shows(
            page=["animate", ("keys", ["ArrowRight", " "])], linux=["A", "Right", "space"],
            steps=20 * ["comma"] + 10 * ["period"], page_after=["new-parts"], linux_after=["N"],
            pressed="new-parts", what="what is new, half way")

    def test_the_zoom_into_a_copy_shows_what_the_linux_window_shows_and_ends_on_the_level_below(self):
        # Paused at once, back to T = 0, then half way, in both; then to its
        # end: the level below at the first view, which a link shared then
        # opens.
        def to_its_end(program, answer):
            self.browser.call("keys", keys=10 * ["."])
            lower = answer.replace(b"3\n", b"2\n")
            self.assert_shows(self.exported(program, lower), "the zoom's last picture")
            self.press("share")
            link = self.watching()["share"]
            self.assertIn("#level=2&", link)
            self.assertIn("&zoom=0&", link)
            self.press("pause")
            self.assertEqual(self.watching()["pressed"]["zoom-copy"], "false")
            self.assert_shows(self.exported(program, lower), "the zoom ended")

        self.assert_paused_as_linux_shows(
            page=["zoom-copy", "pause"], linux=["Z", "space"],
            steps=40 * ["comma"] + 10 * ["period"], pressed="zoom-copy",
            what="the zoom into a copy, half way", then=to_its_end)

    def test_record_downloads_what_animate_writes(self):
        # A change followed, then Snimi: the page's file is the Linux
        # program's --animate GIF at the window's side, byte for byte.
        program, answer = CASES[0]
        self.open(program, answer)
        self.press("animate")
        self.browser.key("ArrowRight")
        got = self.browser.call("downloadBy", selector="#record")
        self.assertEqual(got["name"], "%s-4.gif" % program)
        folder = tempfile.mkdtemp(prefix="curves-record-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        path = os.path.join(folder, "animate.gif")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        result = subprocess.run([PROGRAMS[program], "--animate", path, "--size", "900"],
                                input=answer, env=env, capture_output=True, timeout=120)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        with open(path, "rb") as gif:
            self.assertEqual(base64.b64decode(got["base64"]), gif.read())

    def test_with_less_motion_a_change_lands_at_once_and_the_slider_still_works(self):
        self.browser.call("device", reducedMotion=True)
        program, answer = CASES[0]
        self.open(program, answer)
        self.press("animate")
        frames = self.browser.state()["frames"]
        self.browser.key("ArrowRight")
        self.assertEqual(self.browser.state()["frames"], frames + 1)
        self.assertEqual(self.watching()["slider"], {"value": 1000, "disabled": False})
        self.assert_shows(self.exported(program, answer, "--morph", "1"), "landed")
        self.browser.call("slide", value=500)
        self.assert_shows(self.exported(program, answer, "--morph", "0.5"), "scrubbed")


if __name__ == "__main__":
    unittest.main()
