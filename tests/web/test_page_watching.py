"""Watching the figure change in the browser: the buttons stand for the keys
and show what is on, the slider scrubs the last level change to what
--morph exports (on a phone's finer pixels too), the numbers are page text
that the live region reads with a new level, a paused pen shows what the
Linux window shows, a shared link opens the same picture, and with the system's wish for less motion a level change lands at
once while the slider still works.

Environment as for test_web.py."""

import unittest

from browser import SiteTestCase
from harness import Program, XServer, describe_difference

from test_web import FILLVIEW, FLAKEVIEW, PHONE

PROGRAMS = {"flakeview": FLAKEVIEW, "fillview": FILLVIEW}
TITLES = {"flakeview": "Koch Snowflake", "fillview": "fillview"}
CASES = [("flakeview", b"3\n"), ("fillview", b"U\n3\n")]
BUTTONS = ["animate", "pause", "pen", "color", "numbers-show", "help"]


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

    def test_a_paused_pen_shows_what_the_linux_window_shows(self):
        # Paused at once, back to no segment, then exactly 40 on, in both.
        steps = 12 * ["comma"] + 40 * ["period"]
        desktop = XServer()
        self.addCleanup(desktop.stop)
        for program, answer in CASES:
            with self.subTest(program=program):
                self.open(program, answer)
                plain = self.browser.capture()
                self.press("pen")
                self.press("pause")
                self.browser.call("keys", keys=[{"comma": ",", "period": "."}[k] for k in steps])
                self.assertEqual(self.watching()["pressed"]["pen"], "true")
                linux = Program(desktop, PROGRAMS[program], TITLES[program])
                self.addCleanup(linux.kill)
                linux.answer(answer)
                linux.wait_first_frame()
                desktop.xdotool("windowfocus", "--sync", linux.window)
                desktop.xdotool("key", "--delay", "20", "P", "space", *steps)
                linux.wait_quiet()
                self.assert_shows(linux.screenshot(), "the pen paused at 40 segments")
                self.assertNotEqual(self.browser.capture(), plain)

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
