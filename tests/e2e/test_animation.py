"""Animations end to end: --animate FILE (.gif or .webp) of both programs, with
no display. Each decoded frame (tests/support/animation_frames, by giflib's and
libwebp's own decoders) is the program's own PNG export of that moment: the
--morph k/20 picture for a level change, a lesson step's pen picture for the
pen; and a file that cannot be written leaves the old one as it was."""

import os
import subprocess
import tempfile
import unittest

from harness import read_png
from test_export import FILLVIEW_DIALOGUE, FLAKEVIEW_DIALOGUE, export, without_permission_override

FLAKEVIEW = os.environ.get("FLAKEVIEW", "flakeview")
FILLVIEW = os.environ.get("FILLVIEW", "fillview")
ANIMATION_FRAMES = os.environ.get("ANIMATION_FRAMES", "animation_frames")

CHANGE_FRAMES = [50] * 20 + [1000]
PEN_FRAMES = [100] * 79 + [1000]


def decoded_frames(path, folder):
    """The frames a viewer sees, as (pixels, milliseconds), in order."""
    os.makedirs(folder)
    result = subprocess.run([ANIMATION_FRAMES, path, folder], capture_output=True, check=True)
    durations = [int(line) for line in result.stdout.split()]
    return [(read_png(os.path.join(folder, "frame-%03d.png" % i)), ms)
            for i, ms in enumerate(durations)]


def timeline(frames):
    """Consecutive equal frames as one, their durations added: libwebp's
    encoder merges them."""
    shown = []
    for picture, ms in frames:
        if shown and shown[-1][0] == picture:
            shown[-1] = (picture, shown[-1][1] + ms)
        else:
            shown.append((picture, ms))
    return shown


class AnimationTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="curves-animation-")
        os.chmod(self.folder, 0o755)
        self.addCleanup(subprocess.run, ["rm", "-rf", self.folder])

    def path(self, name):
        return os.path.join(self.folder, name)

    def old_file(self, name, content=b"old animation\n"):
        with open(self.path(name), "wb") as old:
            old.write(content)
        return self.path(name)

    def assert_holds(self, path, content=b"old animation\n"):
        with open(path, "rb") as kept:
            self.assertEqual(kept.read(), content)

    def assert_frames(self, animation, expected):
        got = decoded_frames(animation, animation + ".frames")
        self.assertEqual([ms for _, ms in timeline(got)], [ms for _, ms in timeline(expected)])
        for k, ((picture, _), (wanted, _)) in enumerate(zip(timeline(got), timeline(expected))):
            self.assertTrue(picture == wanted, "frame %d differs" % k)

    def test_a_level_change_is_the_morph_pictures_frame_by_frame(self):
        # One case a program, one format each: frame k is --morph k/20 at
        # the same size, scale and colours, the old file replaced.
        for name, binary, answer, dialogue, ending, options in [
                ("flakeview", FLAKEVIEW, b"3\n", FLAKEVIEW_DIALOGUE, "gif", ["--size", "96"]),
                ("fillview", FILLVIEW, b"D\n3\n", FILLVIEW_DIALOGUE, "webp",
                 ["--size", "72", "--scale", "1.5", "--color"])]:
            with self.subTest(program=name):
                animation = self.old_file("%s.%s" % (name, ending))
                result = export(binary, answer, "--animate", animation, *options)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, dialogue, b""))
                self.assertEqual([f for f in os.listdir(self.folder) if f.startswith(name)],
                                 [os.path.basename(animation)])
                expected = []
                for k in range(21):
                    png = self.path("%s-%d.png" % (name, k))
                    morph = repr(k / 20)
                    result = export(binary, answer, "--png", png, "--morph", morph, *options)
                    self.assertEqual((result.returncode, result.stderr), (0, b""))
                    expected.append((read_png(png), CHANGE_FRAMES[k]))
                self.assert_frames(animation, expected)

    def test_the_pen_draws_the_curve_in_eighty_frames(self):
        # Frame j holds the first round((j + 1) / 80 x segments) segments:
        # what a lesson step with that many pen segments exports.
        segments = 3 * 4 ** 3
        animation = self.path("pen.gif")
        result = export(FLAKEVIEW, b"3\n", "--animate", animation, "--pen", "--size", "96")
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, FLAKEVIEW_DIALOGUE, b""))
        expected = []
        for j in range(80):
            drawn = (2 * (j + 1) * segments + 80) // 160
            lesson = self.path("pen-%d.txt" % j)
            with open(lesson, "w") as step:
                step.write("level=3 pen=%d\n" % drawn)
            png = self.path("pen-%d.png" % j)
            result = export(FLAKEVIEW, b"", "--lesson", lesson, "--step", "1", "--png", png,
                            "--size", "96")
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            expected.append((read_png(png), PEN_FRAMES[j]))
        self.assertEqual(len(timeline(expected)), 80)
        self.assert_frames(animation, expected)

    def test_a_lesson_plays_each_steps_motion_then_holds_its_picture(self):
        # Every frame is a one-step lesson's --step 1 export: the held ones
        # the steps themselves, the change's at T = k/20, the pen's after
        # round(j / 20 x 20) = j segments.
        for name, binary, letter, change, ts, ending, options in [
                ("flakeview", FLAKEVIEW, "", "level=3 change=up", 10, "gif", ["--size", "120"]),
                ("fillview", FILLVIEW, " orientation=U", "level=2 change=down", 7, "webp",
                 ["--size", "96", "--scale", "1.5"])]:
            with self.subTest(program=name):
                t = ts / 20
                change += letter
                steps = ["level=2%s | Prvi korak" % letter, "%s t=%r | Pola puta" % (change, t),
                         "level=3 pen=20 colors=1"]
                lesson = self.path(name + "-lekcija.txt")
                with open(lesson, "w") as text:
                    text.write("\n".join(steps) + "\n")

                def step_picture(line, number=1):
                    one = self.path("%s-step.txt" % name)
                    with open(one, "w") as text:
                        text.write(line + "\n")
                    png = self.path("%s-step.png" % name)
                    result = export(binary, b"", "--lesson", one if line else lesson,
                                    "--step", str(number), "--png", png, *options)
                    self.assertEqual((result.returncode, result.stderr), (0, b""))
                    return read_png(png)

                expected = [(step_picture("", 1), 2000)]
                expected += [(step_picture("%s t=%r | Pola puta" % (change, k / 20)), 50)
                             for k in range(ts)]
                expected.append((step_picture("", 2), 2000))
                expected += [(step_picture("level=3%s pen=%d colors=1" % (letter, j)), 100)
                             for j in range(20)]
                expected.append((step_picture("", 3), 2000))
                animation = self.old_file("%s.%s" % (name, ending))
                result = export(binary, b"", "--lesson", lesson, "--animate", animation,
                                *options)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assert_frames(animation, expected)
                # No two frames in a row alike: each one above was seen.
                self.assertEqual(len(timeline(expected)), len(expected))

    def test_a_lessons_held_pictures_are_its_steps_exports_with_copies_point_and_zoom(self):
        for name, binary, letter in [("flakeview", FLAKEVIEW, ""),
                                     ("fillview", FILLVIEW, " orientation=D")]:
            with self.subTest(program=name):
                lesson = self.path(name + "-lekcija.txt")
                with open(lesson, "w") as text:
                    text.write("level=3%s copies=1 point=6\nlevel=2 zoomcopy=0.5 point=3 | Zum\n"
                               % letter)
                expected = []
                for number in (1, 2):
                    png = self.path("%s-step.png" % name)
                    result = export(binary, b"", "--lesson", lesson, "--step", str(number),
                                    "--png", png, "--size", "160")
                    self.assertEqual((result.returncode, result.stderr), (0, b""))
                    expected.append((read_png(png), 2000))
                self.assertNotEqual(expected[0][0], expected[1][0])
                animation = self.path(name + ".gif")
                result = export(binary, b"", "--lesson", lesson, "--animate", animation,
                                "--size", "160")
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assert_frames(animation, expected)

    def test_errors_write_nothing_and_keep_the_old_file(self):
        top = "--animate ide od unetog nivoa ka sledecem, a %d je najvisi nivo"
        cases = [
            (FLAKEVIEW, "flakeview", b"3\n", ["--animate", "%s.png"], 2, b"",
             "--animate trazi datoteku .gif ili .webp, a ne '%s.png'"),
            (FILLVIEW, "fillview", b"D\n3\n", ["--animate", "%s"], 2, b"",
             "--animate trazi datoteku .gif ili .webp, a ne '%s'"),
            (FLAKEVIEW, "flakeview", b"3\n", ["--animate", "%s.gif", "--morph", "0.5"], 2, b"",
             "--animate prolazi celu promenu, bez --morph"),
            (FLAKEVIEW, "flakeview", b"3\n", ["--pen"], 2, b"", "--pen vazi samo uz --animate"),
            (FLAKEVIEW, "flakeview", b"10\n", ["--animate", "%s.gif"], 2, FLAKEVIEW_DIALOGUE,
             top % 10),
            (FILLVIEW, "fillview", b"D\n8\n", ["--animate", "%s.webp"], 2, FILLVIEW_DIALOGUE,
             top % 8),
            (FLAKEVIEW, "flakeview", b"", ["--lesson", "%s", "--animate", "%s.gif", "--pen"], 2,
             b"", "--animate uz --lesson uzima pero i boje iz koraka, bez --pen i --color"),
            (FLAKEVIEW, "flakeview", b"3\n", ["--animate", "%s/nowhere/a.gif"], 1,
             FLAKEVIEW_DIALOGUE, "animacija nije upisana u datoteku '%s/nowhere/a.gif'"),
        ]
        for binary, name, answer, arguments, status, dialogue, message in cases:
            with self.subTest(program=name, arguments=arguments):
                base = self.old_file("kept")  # names beside it, and under it
                result = export(binary, answer, *[a.replace("%s", base) for a in arguments])
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (status, dialogue,
                                  ("%s: %s\n" % (name, message.replace("%s", base))).encode()))
                self.assert_holds(base)
                self.assertEqual(os.listdir(self.folder), ["kept"])
        # The pen has no next level to need: at the highest level it draws.
        result = export(FILLVIEW, b"D\n8\n", "--animate", self.path("top.gif"), "--pen",
                        "--size", "32")
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_folder_without_write_permission_keeps_its_old_file(self):
        folder = self.path("read-only")
        os.mkdir(folder)
        for name in ("kept.gif", "kept.webp"):
            with open(os.path.join(folder, name), "wb") as old:
                old.write(b"old animation\n")
        os.chmod(folder, 0o555)
        for name in ("kept.gif", "kept.webp"):
            with self.subTest(name=name):
                path = os.path.join(folder, name)
                result = export(FLAKEVIEW, b"1\n", "--animate", path, "--size", "32",
                                preexec=without_permission_override if os.geteuid() == 0
                                else None)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (1, FLAKEVIEW_DIALOGUE,
                                  b"flakeview: animacija nije upisana u datoteku '%s'\n"
                                  % path.encode()))
                self.assert_holds(path)
                self.assertEqual(sorted(os.listdir(folder)), ["kept.gif", "kept.webp"])


if __name__ == "__main__":
    unittest.main()
