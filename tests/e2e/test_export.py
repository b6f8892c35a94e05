"""Picture export end to end: --png, --svg and --size of both programs. The
exports run with no display at all; the PNG is compared with the Linux window
under a virtual X server, pixel for pixel, and the SVG with the curves'
geometry."""

import ctypes
import math
import os
import re
import resource
import signal
import stat
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from harness import (HOOK, PRELOAD_FIRST, PRELOAD_LAST, ViewerTestCase, describe_difference,
                     read_png)
from test_fillview import BOTH_PROMPTS
from test_flakeview import CURVE, LABEL, WHITE
from test_flakeview import PROMPT as FLAKEVIEW_PROMPT

FLAKEVIEW = os.environ.get("FLAKEVIEW", "flakeview")
FILLVIEW = os.environ.get("FILLVIEW", "fillview")
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SVG = "{http://www.w3.org/2000/svg}"

# The dialogue of a run: the console texts are the desktop tests' own.
FLAKEVIEW_DIALOGUE = FLAKEVIEW_PROMPT
FILLVIEW_DIALOGUE = BOTH_PROMPTS


def without_permission_override():
    """Drops CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from the bounding set, so
    that a root program started next holds neither (prctl PR_CAPBSET_DROP)."""
    libc = ctypes.CDLL(None, use_errno=True)
    for capability in (1, 2):
        if libc.prctl(24, capability, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), "prctl(PR_CAPBSET_DROP, %d)" % capability)


def export(binary, answer, *arguments, preexec=None):
    """Runs a program with the export options given and no display."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    return subprocess.run([binary, *arguments], input=answer, env=env, capture_output=True,
                          timeout=300, preexec_fn=preexec)


def snowflake_vertices(level):
    """The turtle's path in drawing units, from its first vertex on."""
    x, y, heading = -0.5, 0.3, 0.0
    points = [(x, y)]

    def curve(n, length):
        nonlocal x, y, heading
        if n <= 0:
            theta = heading * math.pi / 180
            x, y = x + length * math.cos(theta), y + length * math.sin(theta)
            points.append((x, y))
            return
        for turn in (60.0, -120.0, 60.0, None):
            curve(n - 1, length / 3)
            if turn is not None:
                heading += turn
    for side in range(3):
        if side:
            heading -= 120.0
        curve(level, 1.0)
    return points


def hilbert_vertices(letter, level):
    """The curve's path in world units (2p - 1), from its first vertex on."""
    step = 3.0 / 2 ** level
    pen = [step / 2, step / 2]
    points = [(2 * pen[0] - 1, 2 * pen[1] - 1)]

    def line(dx, dy):
        pen[0] += dx * step
        pen[1] += dy * step
        points.append((2 * pen[0] - 1, 2 * pen[1] - 1))
    # Each procedure: four sub-procedures joined by three unit moves.
    rules = {"D": ("L", (0, 1), "D", (1, 0), "D", (0, -1), "R"),
             "L": ("D", (1, 0), "L", (0, 1), "L", (-1, 0), "U"),
             "R": ("U", (-1, 0), "R", (0, -1), "R", (1, 0), "D"),
             "U": ("R", (0, -1), "U", (-1, 0), "U", (0, 1), "L")}

    def walk(name, n):
        if n <= 0:
            return
        for part in rules[name]:
            if isinstance(part, str):
                walk(part, n - 1)
            else:
                line(*part)
    walk(letter, level)
    return points


def svg_paths(text):
    """The vertices of each <path>'s d attribute, in pixels."""
    paths = []
    for d in re.findall(r' d="M([^"]*)"', text):
        numbers = [float(v) for v in d.replace("L", " ").replace(",", " ").split()]
        paths.append(list(zip(numbers[0::2], numbers[1::2])))
    return paths


def joined(paths):
    """One run of vertices from pieces that each start where the last ended."""
    run = list(paths[0])
    for piece in paths[1:]:
        assert piece[0] == run[-1], "a piece does not start where the last ended"
        run.extend(piece[1:])
    return run


class PngIsTheWindow:
    """For a viewer's test class: the exported PNG against the window at the
    same level and size. `window_side` is the window's size at start."""

    window_side = None

    def assert_png_is_window(self, answer, size):
        program = self.launch()
        program.answer(answer)
        program.wait_first_frame()
        if size != self.window_side:
            program.resize(size, size)
        shot = program.screenshot()
        self.assertEqual(program.escape(), 0)

        folder = tempfile.mkdtemp(prefix="curves-export-")
        path = os.path.join(folder, "picture.png")
        size_option = [] if size == self.window_side else ["--size", str(size)]
        result = export(self.binary, answer, "--png", path, *size_option)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, program.stdout())
        picture = read_png(path)
        if picture != shot:
            self.fail(describe_difference(picture, shot))
        os.unlink(path)
        os.rmdir(folder)


class FlakeviewPngTest(PngIsTheWindow, ViewerTestCase):
    binary = FLAKEVIEW
    title = "Koch Snowflake"
    window_side = 900

    def test_png_is_the_window(self):
        for answer, size in [(b"0\n", 900), (b"1\n", 900), (b"4\n", 900), (b"10\n", 900),
                             (b"15\n", 900), (b"-2\n", 500), (b"4\n", 500), (b"1\n", 1000),
                             (b"10\n", 1000)]:
            with self.subTest(answer=answer, size=size):
                self.assert_png_is_window(answer, size)


class FillviewPngTest(PngIsTheWindow, ViewerTestCase):
    binary = FILLVIEW
    title = "fillview"
    window_side = 700

    def test_png_is_the_window(self):
        for answer, size in [(b"D\n1\n", 700), (b"D\n5\n", 700), (b"L\n2\n", 700),
                             (b"L\n8\n", 700), (b"R\n3\n", 700), (b"R\n0\n", 700),
                             (b"U\n4\n", 700), (b"u\n12\n", 700), (b"d\n6\n", 500),
                             (b"L\n4\n", 1000), (b"R\n8\n", 1000)]:
            with self.subTest(answer=answer, size=size):
                self.assert_png_is_window(answer, size)


class SvgTest(unittest.TestCase):
    def export_svg(self, binary, answer, *arguments, check=None):
        """The SVG's text; `check`, if given, is called with its path first."""
        folder = tempfile.mkdtemp(prefix="curves-export-")
        path = os.path.join(folder, "picture.svg")
        result = export(binary, answer, "--svg", path, *arguments)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        if check:
            check(path)
        with open(path, encoding="utf-8") as svg:
            text = svg.read()
        os.unlink(path)
        os.rmdir(folder)
        return text

    def assert_frame_and_strokes(self, root, size):
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual(root.get("viewBox"), "0 0 %d %d" % (size, size))
        background = root.find(SVG + "rect")
        self.assertEqual((background.get("width"), background.get("height"),
                          background.get("fill")), (str(size), str(size), "#ffffff"))
        paths = root.findall(SVG + "path")
        self.assertTrue(paths)
        for path in paths:
            self.assertEqual({k: path.get(k) for k in ("stroke", "stroke-width", "fill",
                                                        "stroke-linecap", "stroke-linejoin")},
                             {"stroke": "#1c8080", "stroke-width": "2", "fill": "none",
                              "stroke-linecap": "round", "stroke-linejoin": "round"})

    def assert_vertices(self, got, expected, to_pixel):
        self.assertEqual(len(got), len(expected))
        worst = max(math.hypot(gx - ex, gy - ey)
                    for (gx, gy), (ex, ey) in zip(got, map(to_pixel, expected)))
        self.assertLess(worst, 0.01)

    def test_snowflake_vertices_colours_and_labels(self):
        for level, size in [(5, 900), (2, 500), (0, 1000)]:
            with self.subTest(level=level, size=size):
                arguments = [] if size == 900 else ["--size", str(size)]
                text = self.export_svg(FLAKEVIEW, b"%d\n" % level, *arguments)
                root = ElementTree.fromstring(text)
                self.assert_frame_and_strokes(root, size)
                # The shorter side spans -0.8..0.8 drawing units.
                self.assert_vertices(joined(svg_paths(text)), snowflake_vertices(level),
                                     lambda p: ((p[0] + 0.8) / 1.6 * size,
                                                (0.8 - p[1]) / 1.6 * size))
                labels = root.findall(SVG + "text")
                self.assertEqual([t.text for t in labels],
                                 ["flakeview", "nivoa %d" % level, "Izlaz: Esc"])
                for label, y in zip(labels, (0.9, 0.8, 0.7)):
                    self.assertEqual((label.get("fill"), label.get("font-family")),
                                     ("#800000", "monospace"))
                    self.assertAlmostEqual(float(label.get("x")), 0.05 * size, delta=0.5)
                    self.assertAlmostEqual(float(label.get("y")), (1 - y) / 2 * size, delta=0.5)

    def test_level_ten_snowflake_is_split_and_keeps_every_vertex_apart(self):
        def libxml2_reads(path):
            # libxml2 fails on long runs in few long attributes.
            result = subprocess.run(["xmllint", "--noout", path], capture_output=True)
            self.assertEqual((result.returncode, result.stderr), (0, b""))
        text = self.export_svg(FLAKEVIEW, b"10\n", check=libxml2_reads)
        paths = svg_paths(text)
        self.assertTrue(all(len(p) <= 1000 for p in paths))
        run = joined(paths)
        self.assertEqual(len(run), 3 * 4 ** 10 + 1)
        self.assertEqual(run[0], run[-1])
        self.assertTrue(all(a != b for a, b in zip(run, run[1:])))

    def test_hilbert_vertices_for_every_orientation(self):
        for letter, level, size in [("D", 3, 700), ("L", 3, 700), ("R", 4, 700),
                                    ("U", 2, 700), ("D", 6, 1000)]:
            with self.subTest(letter=letter, level=level, size=size):
                arguments = [] if size == 700 else ["--size", str(size)]
                text = self.export_svg(FILLVIEW, b"%s\n%d\n" % (letter.encode(), level),
                                       *arguments)
                root = ElementTree.fromstring(text)
                self.assert_frame_and_strokes(root, size)
                self.assertEqual(root.findall(SVG + "text"), [])
                # The world window -10..10 fills the picture.
                self.assert_vertices(joined(svg_paths(text)), hilbert_vertices(letter, level),
                                     lambda p: ((p[0] + 10) / 20 * size, (10 - p[1]) / 20 * size))


class ExportRunTest(unittest.TestCase):
    """Success and failure: status, messages, and what is left in the folder."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="curves-export-")
        os.chmod(self.folder, 0o755)
        self.addCleanup(subprocess.run, ["rm", "-rf", self.folder])

    def old_file(self, name, content=b"old picture\n"):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as old:
            old.write(content)
        return path

    def assert_holds(self, path, content=b"old picture\n"):
        with open(path, "rb") as kept:
            self.assertEqual(kept.read(), content)

    def test_both_pictures_replace_old_files_and_nothing_else_is_left(self):
        png, svg = self.old_file("a.png"), self.old_file("a.svg")
        result = export(FLAKEVIEW, b"3\n", "--svg", svg, "--png", png, "--size", "64",
                        preexec=lambda: os.umask(0o022))
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, FLAKEVIEW_DIALOGUE, b""))
        self.assertEqual(sorted(os.listdir(self.folder)), ["a.png", "a.svg"])
        self.assertEqual((read_png(png).width, read_png(png).height), (64, 64))
        with open(svg) as text:
            self.assertTrue(text.read().endswith("</svg>\n"))
        for path in (png, svg):
            self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o644)

    def test_a_scaled_png_is_the_picture_on_a_finer_screen(self):
        # Round(N x K) pixels a side; the labels' pixels become blocks, and
        # at K = 1 nothing changes.
        plain, double, one, finer = (os.path.join(self.folder, name) for name in
                                     ("plain.png", "double.png", "one.png", "finer.png"))
        for path, scale in [(plain, None), (double, "2"), (one, "1")]:
            extra = ["--scale", scale] if scale else []
            result = export(FLAKEVIEW, b"3\n", "--png", path, "--size", "150", *extra)
            self.assertEqual((result.returncode, result.stderr), (0, b""))
        result = export(FILLVIEW, b"U\n4\n", "--png", finer, "--size", "101", "--scale=2.625")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        plain, double, one, finer = (read_png(p) for p in (plain, double, one, finer))
        self.assertEqual(one, plain)
        self.assertEqual((double.width, double.height), (300, 300))
        self.assertEqual((finer.width, finer.height), (265, 265))  # 265.125
        self.assertEqual(double.colours(), plain.colours())
        self.assertLessEqual(finer.colours(), {WHITE, CURVE})
        labels = {(x, y) for y in range(plain.height) for x in range(plain.width)
                  if plain.at(x, y) == LABEL}
        blocks = {(2 * x + i, 2 * y + j) for x, y in labels for i in (0, 1) for j in (0, 1)}
        self.assertEqual({(x, y) for y in range(300) for x in range(300)
                          if double.at(x, y) == LABEL}, blocks)
        # Lines 4 pixels wide: the curve has about twice as many pixels a side.
        ratio = (len([p for p in double.pixels if p == CURVE])
                 / len([p for p in plain.pixels if p == CURVE]))
        self.assertTrue(3.0 < ratio < 5.0, ratio)

    def test_usage_errors_come_before_the_dialogue(self):
        cases = [(["--png"], "opciji --png nedostaje vrednost"),
                 (["--svg="], "opciji --svg nedostaje vrednost"),
                 (["--png", "%s", "--size"], "opciji --size nedostaje vrednost"),
                 (["--size", "100"], "--size vazi samo uz --png ili --svg"),
                 (["--png", "%s", "--scale", "9"],
                  "--scale mora biti decimalni broj od 1 do 8, a ne '9'"),
                 (["--svg", "%s", "--scale", "2"], "--scale vazi samo uz --png"),
                 (["--png", "%s", "--size", "5000", "--scale", "1.75"],
                  "--size 5000 uz --scale 1.75 daje sliku od 8750 piksela, a najvise je 8192")]
        for size in ["15", "8193", "abc", "-20", "1e3", "99999999999", ""]:
            cases.append((["--png", "%s", "--size=" + size],
                          "--size mora biti ceo broj od 16 do 8192, a ne '%s'" % size
                          if size else "opciji --size nedostaje vrednost"))
        for name, binary in [("flakeview", FLAKEVIEW), ("fillview", FILLVIEW)]:
            for arguments, message in cases:
                with self.subTest(program=name, arguments=arguments):
                    path = self.old_file("kept.png")
                    result = export(binary, b"D\n3\n", *[a.replace("%s", path) for a in arguments])
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (2, b"", ("%s: %s\n" % (name, message)).encode()))
                    self.assert_holds(path)
                    self.assertEqual(os.listdir(self.folder), ["kept.png"])

    def test_files_that_cannot_be_written_are_reported_after_the_dialogue(self):
        not_a_folder = self.old_file("plain-file")
        missing = os.path.join(self.folder, "nowhere", "a.png")
        under_file = os.path.join(not_a_folder, "a.svg")
        for arguments, failed in [(["--png", missing], [missing]),
                                  (["--svg", under_file], [under_file]),
                                  (["--png", missing, "--svg", under_file], [missing, under_file])]:
            for name, binary, answer, dialogue in [
                    ("flakeview", FLAKEVIEW, b"2\n", FLAKEVIEW_DIALOGUE),
                    ("fillview", FILLVIEW, b"R\n2\n", FILLVIEW_DIALOGUE)]:
                with self.subTest(program=name, arguments=arguments):
                    result = export(binary, answer, *arguments)
                    message = "".join("%s: slika nije upisana u datoteku '%s'\n" % (name, path)
                                      for path in failed)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (1, dialogue, message.encode()))
                    self.assertEqual(sorted(os.listdir(self.folder)), ["plain-file"])

    def test_a_folder_without_write_permission_keeps_its_old_file(self):
        folder = os.path.join(self.folder, "read-only")
        os.mkdir(folder)
        path = os.path.join(folder, "kept.png")
        with open(path, "wb") as old:
            old.write(b"old picture\n")
        os.chmod(folder, 0o555)
        # Permissions do not stop root: as root the program runs without the
        # capabilities that override them. It stays root, so it can still
        # reach the build folder wherever the clone is (a folder only root
        # may enter included).
        result = export(FLAKEVIEW, b"1\n", "--png", path,
                        preexec=without_permission_override if os.geteuid() == 0 else None)
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (1, FLAKEVIEW_DIALOGUE,
                          b"flakeview: slika nije upisana u datoteku '%s'\n" % path.encode()))
        self.assert_holds(path)
        self.assertEqual(os.listdir(folder), ["kept.png"])

    def test_a_full_disk_leaves_the_old_file_byte_for_byte(self):
        # Writing past 16 KiB fails as on a full disk: with SIGXFSZ ignored
        # the write fails with EFBIG; left at its default, as a shell leaves
        # it under ulimit -f, the signal must not end the program either.
        def small_disk(size_signal):
            def limit():
                signal.signal(signal.SIGXFSZ, size_signal)
                resource.setrlimit(resource.RLIMIT_FSIZE, (16384, 16384))
            return limit
        old = bytes(range(256)) * 100
        for size_signal in (signal.SIG_IGN, signal.SIG_DFL):
            for option, name in [("--svg", "kept.svg"), ("--png", "kept.png")]:
                with self.subTest(option=option, sigxfsz=size_signal.name):
                    path = self.old_file(name, old)
                    result = export(FLAKEVIEW, b"8\n", option, path, "--size", "2000",
                                    preexec=small_disk(size_signal))
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (1, FLAKEVIEW_DIALOGUE,
                                      b"flakeview: slika nije upisana u datoteku '%s'\n"
                                      % path.encode()))
                    self.assert_holds(path, old)
                    self.assertEqual(os.listdir(self.folder), [name])
                    os.unlink(path)

    def test_a_stopped_export_leaves_only_the_old_file(self):
        # Each signal that stops a program by default and can be caught,
        # while the picture is drawn (no new file exists yet) and, through
        # the test hook, once its new file is complete but not yet in place.
        # The program ends as the signal ends it, and the folder is as it was.
        old = bytes(range(256)) * 10
        no_display = {k: v for k, v in os.environ.items()
                      if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        hooked = dict(no_display, LD_PRELOAD=":".join(
            p for p in [PRELOAD_FIRST, os.path.abspath(HOOK), PRELOAD_LAST] if p))
        programs = [("flakeview", FLAKEVIEW, b"4\n", FLAKEVIEW_DIALOGUE),
                    ("fillview", FILLVIEW, b"D\n4\n", FILLVIEW_DIALOGUE)]
        # SIGQUIT's default action dumps core: none is wanted here.
        no_core = lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        for stop in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT,
                     signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGPIPE):
            for name, binary, answer, dialogue in programs:
                for moment in ("drawing", "written"):
                    with self.subTest(signal=stop.name, program=name, moment=moment):
                        for left in os.listdir(self.folder):  # a failed case's
                            os.unlink(os.path.join(self.folder, left))
                        path = self.old_file("kept.png", old)
                        env = no_display
                        if moment == "written":
                            env = dict(hooked, CURVES_STOP_BEFORE_RENAME=str(int(stop)))
                        # Large enough to take a while to draw; no need when
                        # the hook stops it.
                        size = "8192" if moment == "drawing" else "64"
                        process = subprocess.Popen(
                            [binary, "--png", path, "--size", size], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                            preexec_fn=no_core)
                        process.stdin.write(answer)
                        process.stdin.close()
                        self.assertEqual(process.stdout.read(len(dialogue)), dialogue)
                        if moment == "drawing":
                            time.sleep(0.3)
                            self.assertIsNone(process.poll(), "the picture was drawn already")
                            process.send_signal(stop)
                        process.wait(timeout=300)
                        process.stdout.close()
                        process.stderr.close()
                        self.assertEqual(process.returncode, -stop)
                        self.assertEqual(os.listdir(self.folder), ["kept.png"])
                        self.assert_holds(path, old)

    def test_fillview_without_an_orientation_writes_nothing(self):
        path = self.old_file("kept.png")
        result = export(FILLVIEW, b"x\n", "--png", path)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, b"\n Orijentacija krive nije uneta.\n")
        self.assert_holds(path)


class ReadmePicturesTest(unittest.TestCase):
    """The README's pictures and level changes are what the programs export
    today."""

    def test_committed_pictures_equal_a_fresh_export(self):
        folder = tempfile.mkdtemp(prefix="curves-export-")
        for name, binary, answer in [("flakeview", FLAKEVIEW, b"4\n"),
                                     ("fillview", FILLVIEW, b"D\n5\n")]:
            with self.subTest(program=name):
                fresh = os.path.join(folder, name + ".png")
                result = export(binary, answer, "--png", fresh)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                committed = read_png(os.path.join(SOURCE_DIR, "docs", name + ".png"))
                picture = read_png(fresh)
                if picture != committed:
                    self.fail(describe_difference(picture, committed))
                os.unlink(fresh)
        os.rmdir(folder)
        with open(os.path.join(SOURCE_DIR, "README.md")) as readme:
            top = "".join(readme.readlines()[:40])
        for name in ("flakeview", "fillview"):
            self.assertIn("docs/%s.png" % name, top)
            self.assertIn("docs/%s-change.gif" % name, top)

    def test_committed_level_changes_equal_a_fresh_animation(self):
        folder = tempfile.mkdtemp(prefix="curves-export-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        for name, binary, answer in [("flakeview", FLAKEVIEW, b"3\n"),
                                     ("fillview", FILLVIEW, b"D\n3\n")]:
            with self.subTest(program=name):
                fresh = os.path.join(folder, name + "-change.gif")
                result = export(binary, answer, "--animate", fresh, "--size", "300")
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                with open(fresh, "rb") as made, \
                        open(os.path.join(SOURCE_DIR, "docs", name + "-change.gif"), "rb") as kept:
                    self.assertTrue(made.read() == kept.read(), "docs/%s-change.gif" % name)


if __name__ == "__main__":
    unittest.main()
