"""Lessons on the program's page: ?lesson= opens one of the site's own lesson
files and nothing else, the page's step buttons and keys show each step as
the Linux window shows it, a lesson carried in the link (?lesson-text=) or
opened from a file plays the same, and a lesson the program cannot read ends
it with its own message on the console.

Environment as for test_web.py."""

import os
import shutil
import subprocess
import tempfile
import unittest
import urllib.parse

from browser import SiteTestCase
from harness import Program, XServer, describe_difference

from test_web import FLAKEVIEW, console_bytes

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
KOCH = "lessons/koch-rast.txt"
# What a page that opens no lesson never asks for: the program, and what the
# names below would reach.
UNASKED = {"/flakeview.js", "/flakeview.wasm", "/x", "/x.txt"}
NO_DISPLAY = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


def lesson_bytes(name):
    with open(os.path.join(ROOT, name), "rb") as lesson:
        return lesson.read()


class LessonPageTest(SiteTestCase):
    def setUp(self):
        self.browser.call("device")

    def lesson_url(self, program, query):
        return self.site.url("%s.html?%s" % (program, query))

    def assert_shows(self, expected, what):
        shown = self.browser.capture()
        if shown != expected:
            self.fail(what + ": " + describe_difference(shown, expected))

    def linux_lesson(self, path):
        """flakeview playing the lesson at `path` in a Linux window."""
        desktop = XServer()
        self.addCleanup(desktop.stop)
        linux = Program(desktop, FLAKEVIEW, "Koch Snowflake", args=["--lesson", path])
        self.addCleanup(linux.kill)
        linux.answer(b"")
        linux.wait_first_frame()
        return desktop, linux

    def linux_keys(self, desktop, linux, *keys):
        desktop.xdotool("windowfocus", "--sync", linux.window)
        desktop.xdotool("key", "--delay", "20", *keys)
        linux.wait_quiet()

    def test_a_site_lesson_steps_as_the_linux_window_does(self):
        state = self.browser.open(self.lesson_url("flakeview", "lesson=" + KOCH))
        self.assertEqual(state["status"], "radi")
        desktop, linux = self.linux_lesson(os.path.join(ROOT, KOCH))
        # The dialogue answered by the first step, echoed as if typed.
        self.assertEqual(console_bytes(state), linux.stdout())
        self.assert_shows(linux.screenshot(), "the first step")
        self.browser.key("PageDown")
        self.browser.key("PageDown")
        self.linux_keys(desktop, linux, "Next", "Next")
        third = linux.screenshot()
        self.assert_shows(third, "the third step after PageDown twice")
        # The page's buttons are the same keys.
        self.browser.call("press", selector="#next-step")
        self.linux_keys(desktop, linux, "Next")
        self.assert_shows(linux.screenshot(), "the fourth step by the button")
        self.browser.call("press", selector="#previous-step")
        self.assert_shows(third, "back to the third by the button")
        self.browser.call("press", selector="#first-step")
        self.linux_keys(desktop, linux, "Home")
        self.assert_shows(linux.screenshot(), "the first step by the button")
        self.assertEqual(self.browser.call("errors"), [])

    def test_a_name_not_of_the_sites_lessons_starts_nothing(self):
        for name in ["../x", "%2E%2E%2Fx", "lessons/../flakeview.js", "lessons%2F..%2Fx.txt",
                     "/lessons/koch-rast.txt", "http://127.0.0.1:1/lessons/koch-rast.txt",
                     "//example.com/lessons/a.txt", "lessons/Koch.txt", "lessons/koch-rast.txt.js",
                     "lessons/a/b.txt"]:
            with self.subTest(name=name):
                self.browser.call("device")
                before = len(self.browser.call("requests"))
                self.browser.call("load", url=self.lesson_url("flakeview", "lesson=" + name))
                state = self.browser.call("waitFor", selector="#lesson-message")
                self.assertIn("nije jedna od lekcija ovog sajta", state["lessonMessage"])
                self.assertEqual(state["status"], "učitavanje")
                self.assertFalse(state["canvasShown"])
                self.assertTrue(state["formShown"])
                fetched = [url for url in self.browser.call("requests")[before:]
                           if not url.startswith(self.site.origin + "/")
                           or urllib.parse.urlparse(url).path in UNASKED
                           or urllib.parse.urlparse(url).path.startswith("/lessons/")]
                self.assertEqual(fetched, [])

    def test_a_missing_site_lesson_is_told_and_starts_nothing(self):
        self.browser.call("load", url=self.lesson_url("flakeview", "lesson=lessons/nema-je.txt"))
        state = self.browser.call("waitFor", selector="#lesson-message")
        self.assertEqual(state["lessonMessage"],
                         "Lekcija „lessons/nema-je.txt“ ne postoji na ovom sajtu.")
        self.assertEqual(state["status"], "učitavanje")

    def test_a_lesson_in_the_link_or_a_file_plays_as_the_sites_own(self):
        state = self.browser.open(self.lesson_url("flakeview", "lesson=" + KOCH))
        self.browser.key("PageDown")
        site_second = self.browser.capture()
        text = lesson_bytes(KOCH)
        carried = self.browser.open(self.lesson_url(
            "flakeview", "lesson-text=" + urllib.parse.quote_from_bytes(text, safe="")))
        self.assertEqual((carried["status"], carried["console"]), ("radi", state["console"]))
        self.browser.key("PageDown")
        self.assert_shows(site_second, "the second step from the link")
        # Opened from a file on the form's page.
        self.browser.call("load", url=self.site.url("flakeview.html"))
        opened = self.browser.call("chooseFile", selector="#lesson-file", name="lekcija.txt",
                                   text=text.decode("utf-8"))
        self.assertIn("lesson-text=", opened["url"])
        self.assertEqual((opened["status"], opened["console"]), ("radi", state["console"]))
        self.browser.key("PageDown")
        self.assert_shows(site_second, "the second step from a file")

    def test_a_lesson_file_too_large_starts_nothing(self):
        self.browser.call("load", url=self.site.url("flakeview.html"))
        before = len(self.browser.call("requests"))
        state = self.browser.call("chooseFile", selector="#lesson-file", name="velika.txt",
                                  text="level=1\n" * 9000, waitFor="#lesson-message")
        self.assertEqual(state["lessonMessage"], "Lekcija je prevelika: najviše 64 KiB.")
        self.assertEqual((state["status"], state["formShown"]), ("učitavanje", True))
        self.assertTrue(state["url"].endswith("/flakeview.html"), state["url"])
        self.assertEqual(self.browser.call("requests")[before:], [])

    def test_a_bad_lesson_ends_the_program_with_its_own_message(self):
        text = b"# dva reda\nlevel=2\nlevel=12 | previsoko\n"
        folder = tempfile.mkdtemp(prefix="curves-web-lesson-")
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "lekcija.txt")
        with open(path, "wb") as lesson:
            lesson.write(text)
        linux = subprocess.run([FLAKEVIEW, "--lesson", path], env=NO_DISPLAY, input=b"",
                               capture_output=True, timeout=60)
        self.assertEqual(linux.returncode, 2)
        self.assertTrue(linux.stderr.startswith(b"flakeview: lekcija, red 3: "), linux.stderr)
        state = self.browser.open(self.lesson_url(
            "flakeview", "lesson-text=" + urllib.parse.quote_from_bytes(text, safe="")))
        self.assertEqual(state["status"], "exit 2")
        self.assertEqual(console_bytes(state), linux.stdout + linux.stderr)
        stderr = self.browser.call("stderrText")
        self.assertEqual(stderr.encode("latin-1"), linux.stderr)
        self.assertFalse(state["canvasShown"])
        self.assertTrue(state["restartOffered"])

    def test_lines_written_with_l_save_as_a_lesson_that_plays_back(self):
        self.browser.open(self.lesson_url("flakeview", "lesson=" + KOCH))
        self.browser.key("PageDown")
        self.browser.key("L")
        self.browser.call("keys", keys=["PageDown", "PageDown"])
        self.browser.key("L")
        console = console_bytes(self.browser.state()).decode("utf-8").splitlines()
        lines = self.browser.call("lessonLines")
        # The page lists what the program wrote on standard output.
        self.assertEqual([words + " | " + caption for words, caption in lines], console[-2:])
        # The fourth step first, with a caption of the teacher's own.
        self.browser.call("press", selector="#lesson-lines li:nth-child(2) .up")
        caption = "Prvi korak: četiri duži — šiljak, ćošak, žuto, đak"
        self.browser.call("fill", selector="#lesson-lines li:nth-child(1) .caption",
                          value="  " + caption + " ")
        self.browser.call("focusKey", focus="#lesson-lines li:nth-child(1) .caption", key="L")
        caption += " L"  # after the space typed last
        # L typed into the caption is the caption's; on the window, a third
        # line, which is deleted.
        self.assertEqual(len(self.browser.call("lessonLines")), 2)
        self.browser.call("focusKey", focus="canvas", key="L")
        self.assertEqual(len(self.browser.call("lessonLines")), 3)
        self.browser.call("press", selector="#lesson-lines li:nth-child(3) .delete")
        saved = self.browser.call("saveLesson")
        self.assertEqual(saved["name"], "flakeview-lekcija.txt")
        self.assertEqual(saved["text"], "# Lekcija za flakeview\n%s | %s\n%s\n" % (
            lines[1][0], caption, console[-2]))
        # The program reads it back, in the browser as on Linux.
        folder = tempfile.mkdtemp(prefix="curves-web-lesson-")
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, saved["name"])
        with open(path, "w", encoding="utf-8") as lesson:
            lesson.write(saved["text"])
        played = self.browser.open(self.lesson_url(
            "flakeview", "lesson-text=" + urllib.parse.quote(saved["text"], safe="")))
        self.assertEqual(played["status"], "radi")
        desktop, linux = self.linux_lesson(path)
        self.assertEqual(console_bytes(played), linux.stdout())
        self.assert_shows(linux.screenshot(), "the saved lesson's first step")
        self.browser.key("PageDown")
        self.linux_keys(desktop, linux, "Next")
        self.assert_shows(linux.screenshot(), "the saved lesson's second step")
        self.assertEqual(self.browser.call("errors"), [])


if __name__ == "__main__":
    unittest.main()
