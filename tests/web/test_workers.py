"""A second instance of a viewer's WebAssembly, in a dedicated worker with
no page (viewer/pictures.js), makes the very pictures the page's own
instance shows: a level's, and a followed change's paused at twentieths of
T, up and down, at one and more device pixels a CSS pixel. On a slow phone
the frames of a followed change and of the pen show pictures worked out
ahead in workers (viewer/ahead.js), each exact: a change's is what --morph
exports at the T the page's program then holds, the pen's is what the
page's program draws itself at the count it then holds; with workers=0 in
the address, or no worker to be had, the page draws them all itself, as
exact."""

import unittest

from browser import SiteTestCase
from harness import describe_difference

from test_web import FILLVIEW, FLAKEVIEW, PHONE

# Each key by the browser's name (the page) and by freeglut's code (the
# worker): "c" a character, "s" a special key.
KEYS = {"A": ("c", ord("A")), "Space": ("c", ord(" ")), "Comma": ("c", ord(",")),
        "Period": ("c", ord(".")), "ArrowRight": ("s", 102), "ArrowLeft": ("s", 100)}


def paused_change_at(level_key, twentieths):
    """A followed change by `level_key`, paused at once and stepped back to
    T = 0 whatever T it had reached, then on to twentieths / 20."""
    return ["A", level_key, "Space"] + ["Comma"] * 21 + ["Period"] * twentieths


class WorkerPictureTest(SiteTestCase):
    def test_a_workers_pictures_are_the_pages(self):
        # program, its input, the level key (None: the level itself), T in
        # twentieths, device pixels a CSS pixel
        table = [
            ("flakeview", "6\n", None, 0, 3),
            ("flakeview", "6\n", "ArrowRight", 7, 3),
            ("flakeview", "5\n", "ArrowLeft", 10, 2),
            ("flakeview", "3\n", "ArrowRight", 20, 1),
            ("fillview", "U\n7\n", None, 0, 3),
            ("fillview", "U\n7\n", "ArrowRight", 5, 3),
            ("fillview", "D\n5\n", "ArrowLeft", 10, 2),
            ("fillview", "L\n4\n", "ArrowRight", 19, 1),
        ]
        for program, answer, level_key, twentieths, scale in table:
            with self.subTest(program=program, answer=answer, level_key=level_key,
                              twentieths=twentieths, scale=scale):
                self.browser.call("device", width=480, height=700, deviceScaleFactor=scale)
                self.browser.open(self.site.program_url(program, answer.encode()))
                level_picture = self.browser.capture()
                keys = paused_change_at(level_key, twentieths) if level_key else []
                if keys:
                    self.browser.call("keys", keys=keys)
                page_picture = self.browser.capture()
                if twentieths:
                    self.assertNotEqual(page_picture, level_picture)
                worker_picture = self.browser.image(self.browser.call(
                    "workerPicture", program=program, input=answer,
                    keys=[KEYS[key] for key in keys]))
                self.assertEqual(worker_picture, page_picture)


PROGRAMS = {"flakeview": FLAKEVIEW, "fillview": FILLVIEW}
SLOW_PHONE = dict(PHONE, width=390, height=844)
# Where the change's numbers stand among the motion's (shell/page.cpp): its
# T, and whether it is paused; the pen's.
CHANGE_T, CHANGE_PAUSED, PEN_PAUSED = 4, 5, 12


class PicturesAheadTest(SiteTestCase):
    def frames_of(self, program, answer, key, numbers, after="", before=(), broken=None):
        """The frames `numbers` of the motion `key` starts on the slow phone,
        once the keys `before` are in (A, say, to follow changes); with the
        browser's workers `broken` as the driver's workersBroken has them."""
        self.browser.call("device", **SLOW_PHONE)
        if broken:
            self.browser.call("workersBroken", kind=broken)
        state = self.browser.open(self.site.program_url(program, answer, after))
        if before:
            self.browser.call("keys", keys=list(before))
        self.browser.call("throttle", rate=4)
        try:
            frames = self.browser.call("framesDuring", key=key, numbers=numbers)
        finally:
            self.browser.call("throttle", rate=1)
        return state, frames

    def assert_same(self, shown, expected, what):
        if shown != expected:
            self.fail(what + ": " + describe_difference(shown, expected))

    def assert_each_is_the_export_of_its_t(self, program, answer, side, frames):
        for frame in frames:
            t = frame["motion"][CHANGE_T]
            self.assertTrue(frame["exact"])
            self.assertTrue(0 < t < 1, t)
            self.assertNotIn("e", repr(t))
            self.assert_same(self.browser.image(frame), self.export(
                PROGRAMS[program], answer, "--size", str(side), "--scale", "3", "--morph", repr(t)),
                "T = %r%s" % (t, " (ahead)" if frame["ahead"] else ""))

    def test_a_followed_changes_frames_are_each_the_export_of_the_t_they_show(self):
        # program, input, the address's tail, whether workers make frames
        table = [("flakeview", b"6\n", "", True), ("fillview", b"U\n7\n", "", True),
                 ("flakeview", b"6\n", "&workers=0", False)]
        for program, answer, after, ahead in table:
            with self.subTest(program=program, after=after):
                state, frames = self.frames_of(program, answer, "ArrowRight", [3, 6, 9], after,
                                               before=["A"])
                self.assertEqual(any(frame["ahead"] for frame in frames), ahead)
                if not ahead:
                    self.assertEqual(self.browser.state()["framesAhead"], 0)
                self.assert_each_is_the_export_of_its_t(program, answer, state["side"], frames)

    def test_without_a_worker_that_works_the_page_draws_every_frame_itself(self):
        for broken in ["none", "failing", "silent"]:
            with self.subTest(broken=broken):
                state, frames = self.frames_of("flakeview", b"6\n", "ArrowRight", [3, 6, 9],
                                               before=["A"], broken=broken)
                self.assertEqual(self.browser.state()["framesAhead"], 0)
                self.assert_each_is_the_export_of_its_t("flakeview", b"6\n", state["side"], frames)
                self.assertEqual(self.browser.call("errors"), [])

    def test_frames_made_ahead_are_what_the_page_draws_itself_at_their_motion(self):
        # The pen, and a followed change with colours, the numbers and the
        # followed point on: each frame made ahead against the page's own
        # picture of its motion, paused there.
        table = [("flakeview", b"6\n", (), "P", PEN_PAUSED),
                 ("fillview", b"D\n6\n", (), "P", PEN_PAUSED),
                 ("flakeview", b"5\n", ("A", "B", "I", "T"), "ArrowRight", CHANGE_PAUSED)]
        for program, answer, before, key, paused in table:
            with self.subTest(program=program, key=key):
                _, frames = self.frames_of(program, answer, key, [4, 8, 12], before=before)
                made_ahead = [frame for frame in frames if frame["ahead"]]
                self.assertTrue(made_ahead)
                for frame in made_ahead:
                    motion = list(frame["motion"])
                    motion[paused] = 1
                    self.assert_same(self.browser.image(frame), self.browser.image(
                        self.browser.call("showMotion", motion=motion)), "at %r" % motion)

if __name__ == "__main__":
    unittest.main()
