"""A second instance of a viewer's WebAssembly, in a dedicated worker with
no page (workers/pictures.js), makes the very pictures the page's own
instance shows: a level's, and a followed change's paused at twentieths of
T, up and down, at one and more device pixels a CSS pixel."""

import unittest

from browser import SiteTestCase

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


if __name__ == "__main__":
    unittest.main()
