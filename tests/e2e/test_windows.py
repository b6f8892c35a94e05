"""The Windows builds end to end: the real .exe files under Wine on a virtual
X server, each run beside the Linux build in the same state. The console
bytes, the window and every picture must be the Linux build's, pixel for
pixel (both draw through the same Mesa renderer).

Environment: FLAKEVIEW_EXE, FILLVIEW_EXE and CURVES_WINDOWS_BUILD_DIR (the
cross build, whose wineprefix/ the tests use), FLAKEVIEW, FILLVIEW and
CURVES_EVENT_HOOK (the Linux build). scripts/windows-test.sh sets them.
"""

import os
import shutil
import subprocess
import tempfile
import unittest
import zipfile

from harness import ViewerTestCase, Wine, XServer, read_png
from test_fillview import BOTH_PROMPTS, ORIENTATION_PROMPT
from test_fillview import LOWERED as FILLVIEW_LOWERED
from test_flakeview import LOWERED as FLAKEVIEW_LOWERED
from test_flakeview import OPENGL_1_1, PROMPT

WINDOWS_BUILD = os.environ.get("CURVES_WINDOWS_BUILD_DIR", "../../build-windows")
FLAKEVIEW_EXE = os.environ.get("FLAKEVIEW_EXE", os.path.join(WINDOWS_BUILD, "flakeview.exe"))
FILLVIEW_EXE = os.environ.get("FILLVIEW_EXE", os.path.join(WINDOWS_BUILD, "fillview.exe"))
OBJDUMP = "x86_64-w64-mingw32-objdump"

# DLLs that come with every Windows: the programs may import these alone.
WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "msvcrt.dll",
                "opengl32.dll", "glu32.dll", "winmm.dll"}

# How long a window must stay as it was to show that a key drew nothing. Each
# time, the next key's frame must come sooner (checked), or the wait proves
# nothing.
NO_FRAME_WAIT = 1.5

# One X server and one Wine for all the tests here: Wine's desktop process
# stays bound to the display it started on.
server = wine = None


def setUpModule():
    global server, wine
    server = XServer()
    try:
        wine = Wine(server, os.path.join(WINDOWS_BUILD, "wineprefix"))
    except BaseException:
        server.stop()
        raise


def tearDownModule():
    wine.stop()
    server.stop()


class WindowsBuildTest(unittest.TestCase):
    def test_executables_are_64_bit_and_import_only_windows_dlls(self):
        for exe in (FLAKEVIEW_EXE, FILLVIEW_EXE):
            with self.subTest(exe=os.path.basename(exe)):
                headers = subprocess.run([OBJDUMP, "-p", exe], check=True, capture_output=True,
                                         text=True).stdout
                self.assertIn("file format pei-x86-64", headers)
                imported = {line.split(":", 1)[1].strip().lower()
                            for line in headers.splitlines() if "DLL Name:" in line}
                self.assertIn("opengl32.dll", imported)
                self.assertLessEqual(imported, WINDOWS_DLLS)

    def test_zip_holds_both_programs_and_a_readme(self):
        archives = [f for f in os.listdir(WINDOWS_BUILD)
                    if f.startswith("curveviewers-") and f.endswith("-win64.zip")]
        self.assertEqual(len(archives), 1, archives)
        folder = archives[0][:-len(".zip")]
        with zipfile.ZipFile(os.path.join(WINDOWS_BUILD, archives[0])) as archive:
            files = {name for name in archive.namelist() if not name.endswith("/")}
            self.assertEqual(files, {folder + "/flakeview.exe", folder + "/fillview.exe",
                                     folder + "/README.txt",
                                     folder + "/dejavu-fonts-LICENSE.txt",
                                     folder + "/giflib-LICENSE.txt",
                                     folder + "/libwebp-LICENSE.txt"})
            for exe in (FLAKEVIEW_EXE, FILLVIEW_EXE):
                with open(exe, "rb") as built:
                    self.assertEqual(archive.read(folder + "/" + os.path.basename(exe)),
                                     built.read())
            readme = archive.read(folder + "/README.txt").decode("ascii")
            self.assertIn("\r\n", readme)
            self.assertIn("flakeview.exe", readme)
            self.assertIn("fillview.exe", readme)
            licence = archive.read(folder + "/dejavu-fonts-LICENSE.txt").decode("ascii")
            self.assertIn("\r\n", licence)
            self.assertIn("Bitstream Vera is", licence)
            for name, words in (("giflib", "Eric S. Raymond"), ("libwebp", "Google Inc.")):
                licence = archive.read(folder + "/" + name + "-LICENSE.txt").decode("ascii")
                self.assertIn("\r\n", licence)
                self.assertIn(words, licence)


class ExportUnderWineTest(unittest.TestCase):
    """--png and --svg: the same bytes as the Linux build's files, written
    over an existing file (which a plain rename does not do on Windows), and
    the same message for a file that cannot be written."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="curves-export-")
        self.addCleanup(shutil.rmtree, self.folder)

    def run_program(self, command, answer, *arguments, env=None):
        return subprocess.run([*command, *arguments], input=answer, capture_output=True,
                              timeout=120, env=env)

    def test_pictures_are_the_linux_builds_and_replace_old_files(self):
        linux_folder = os.path.join(self.folder, "linux")
        os.mkdir(linux_folder)
        for exe, linux, answer in [(FLAKEVIEW_EXE, os.environ.get("FLAKEVIEW", "flakeview"), b"3\n"),
                                   (FILLVIEW_EXE, os.environ.get("FILLVIEW", "fillview"), b"L\n4\n")]:
            for extension in ("png", "svg"):
                with self.subTest(exe=os.path.basename(exe), picture=extension):
                    name = "picture." + extension
                    expected = os.path.join(linux_folder, name)
                    result = self.run_program([linux], answer, "--" + extension, expected,
                                              "--size", "300")
                    self.assertEqual(result.returncode, 0)
                    path = os.path.join(self.folder, name)
                    with open(path, "wb") as old:
                        old.write(b"old picture\n")
                    windows_path = "Z:" + path.replace("/", "\\")
                    windows = self.run_program(wine.command(exe), answer, "--" + extension,
                                               windows_path, "--size", "300", env=wine.env())
                    self.assertEqual((windows.returncode, windows.stdout, windows.stderr),
                                     (0, result.stdout, b""))
                    with open(path, "rb") as written, open(expected, "rb") as wanted:
                        self.assertEqual(written.read(), wanted.read())
                    self.assertEqual(sorted(os.listdir(self.folder)), ["linux", name])
                    os.unlink(path)

    def test_a_missing_folder_is_reported(self):
        path = "Z:" + os.path.join(self.folder, "nowhere", "a.png").replace("/", "\\")
        result = self.run_program(wine.command(FLAKEVIEW_EXE), b"1\n", "--png", path,
                                  env=wine.env())
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (1, PROMPT, b"flakeview: slika nije upisana u datoteku '%s'\n" % path.encode()))
        self.assertEqual(os.listdir(self.folder), [])


class UnderWineTestCase(ViewerTestCase):
    """Runs a scenario on the Linux build (its frames known from the event
    hook), then on the Windows build under Wine, which must show the same.
    Subclasses set `binary` (Linux), `exe`, `title` and `size`.

    A scenario is `answers`, a tuple of (console output to wait for, bytes to
    type), standard input closed after the last, and `keys` pressed one by
    one once the first frame is there."""

    exe = size = None
    linux_runs = None  # (answers, keys) -> what the Linux build showed

    @classmethod
    def setUpClass(cls):
        cls.server = server
        cls.linux_runs = {}

    @classmethod
    def tearDownClass(cls):
        pass  # the server outlives the class: see setUpModule

    @staticmethod
    def converse(program, answers):
        for i, (awaited, typed) in enumerate(answers):
            program.wait_for_output(awaited)
            program.answer(typed, close=i == len(answers) - 1)

    def on_linux(self, answers, keys=()):
        """stdout, the pictures (first frame, then after each key), whether
        each key drew a frame, and the window's icons, from the Linux build."""
        if (answers, keys) not in self.linux_runs:
            program = self.launch()
            self.converse(program, answers)
            program.wait_first_frame()
            pictures, drew = [program.screenshot()], []
            for key in keys:
                posted, frames = program.key(key)
                drew.append(frames > 0)
                pictures.append(program.screenshot())
            icons = program.window_icons()
            self.assert_exits_cleanly(program, program.stdout())
            self.linux_runs[answers, keys] = program.stdout(), pictures, drew, icons
        return self.linux_runs[answers, keys]

    def on_windows(self, answers, keys=(), env=None):
        """Runs the scenario on the Windows build and checks the console, the
        window and every picture against the Linux build's; a key that drew
        nothing there must draw nothing here. Returns the program, still
        running."""
        output, pictures, drew, _ = self.on_linux(answers, keys)
        program = self.launch(binary=self.exe, wine=wine, env=env)
        self.converse(program, answers)
        program.find_window()  # by its exact title
        self.assertEqual(program.geometry()[2:], self.size)
        program.wait_picture(pictures[0])
        waited_for_nothing = False
        for key, picture, frame in zip(keys, pictures[1:], drew):
            with self.subTest(key=key):
                if frame:
                    program.press(key)
                    seconds = program.wait_picture(picture)
                    if waited_for_nothing:
                        self.assertLess(seconds, NO_FRAME_WAIT)
                    waited_for_nothing = False
                else:
                    # The mark stays unless a frame is drawn over it.
                    marked = program.paint_mark()
                    self.assertNotEqual(marked, picture)
                    program.press(key)
                    program.assert_unchanged(marked, NO_FRAME_WAIT)
                    waited_for_nothing = True
        self.assertFalse(waited_for_nothing, "a scenario ends with a key that draws")
        self.assertEqual(program.stdout(), output)
        return program

    def assert_same_as_linux(self, answers, keys=(), env=None):
        program = self.on_windows(answers, keys, env)
        self.assert_exits_cleanly(program, self.on_linux(answers, keys)[0])

    def assert_mouse_as_on_linux(self, answers, point, reset_button):
        """Zooms about `point`, pans and goes back to the initial view with
        `reset_button` (an X button), on Linux and then under Wine: every
        picture the same."""
        gestures = [lambda p: p.wheel(point[0], point[1], 2),
                    lambda p: p.wheel(point[0], point[1], -1),
                    lambda p: p.drag([(450, 350), (470, 340), (487, 327)]),
                    lambda p: p.click(reset_button, 10, 10)]
        linux = self.launch()
        self.converse(linux, answers)
        linux.wait_first_frame()
        first = linux.screenshot()
        pictures = []
        for gesture in gestures:
            gesture(linux)
            pictures.append(linux.screenshot())
        self.assert_exits_cleanly(linux, linux.stdout())
        windows = self.launch(binary=self.exe, wine=wine)
        self.converse(windows, answers)
        windows.find_window()
        windows.wait_picture(first)
        for i, (gesture, picture) in enumerate(zip(gestures, pictures)):
            with self.subTest(gesture=i):
                gesture(windows)
                windows.wait_picture(picture)
        self.assert_exits_cleanly(windows, linux.stdout())

    def assert_icon_as_on_linux(self, answers):
        """Wine hands the window's icon (from the resource GLUT_ICON) to X as
        _NET_WM_ICON: the same two pictures the Linux build sets there."""
        program = self.on_windows(answers)
        by_size = lambda icons: sorted(icons, key=lambda icon: icon[0])
        self.assertEqual(by_size(program.window_icons()), by_size(self.on_linux(answers)[3]))
        self.assert_exits_cleanly(program, self.on_linux(answers)[0])


class FlakeviewUnderWineTest(UnderWineTestCase):
    binary = os.environ.get("FLAKEVIEW", "flakeview")
    exe = FLAKEVIEW_EXE
    title = "Koch Snowflake"
    size = (900, 900)

    def test_dialogue_window_and_picture_for_answers(self):
        for typed, output in [(b"3\n", PROMPT), (b"", PROMPT), (b"x\n", PROMPT),
                              (b"15\n", PROMPT + FLAKEVIEW_LOWERED)]:
            with self.subTest(typed=typed):
                answers = ((PROMPT, typed),)
                self.assertEqual(self.on_linux(answers)[0], output)
                self.assert_same_as_linux(answers)

    def test_arrows_step_the_level_as_on_linux(self):
        self.assert_same_as_linux(((PROMPT, b"3\n"),), ("Right", "Left", "Left"))

    def test_keys_at_the_bounds_and_other_keys_draw_nothing(self):
        self.assert_same_as_linux(((PROMPT, b"0\n"),), ("Left", "Up", "F1", "Right"))
        self.assert_same_as_linux(((PROMPT, b"10\n"),), ("Right", "Left"))

    def test_driver_without_buffer_objects_shows_the_same_pictures(self):
        self.assert_same_as_linux(((PROMPT, b"5\n"),), ("Left",), env=OPENGL_1_1)
        # The limit reaches the driver: the shared storage code, run by the
        # benchmark, falls back to the client-side array.
        bench = os.path.join(WINDOWS_BUILD, "bench", "flakeview_bench.exe")
        for env, storage in [(None, b"curve in a buffer object"),
                             (OPENGL_1_1, b"curve in a client-side array")]:
            with self.subTest(env=env):
                result = subprocess.run(wine.command(bench) + ["1", "1"],
                                        env=dict(wine.env(), **(env or {})),
                                        stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
                self.assertEqual(result.returncode, 0)
                self.assertIn(storage, result.stdout.splitlines()[0])

    def test_window_icon_comes_from_the_resource(self):
        self.assert_icon_as_on_linux(((PROMPT, b"1\n"),))

    def test_mouse_zooms_and_pans_as_on_linux(self):
        self.assert_mouse_as_on_linux(((PROMPT, b"3\n"),), (300, 200), 3)

    def test_a_paused_level_change_shows_what_the_linux_build_exports(self):
        answers = ((PROMPT, b"3\n"),)
        output, pictures, _, _ = self.on_linux(answers)
        folder = tempfile.mkdtemp(prefix="curves-wine-morph-")
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "half.png")
        subprocess.run([self.binary, "--png", path, "--morph", "0.5"], input=b"3\n",
                       capture_output=True, check=True, timeout=120)
        program = self.launch(binary=self.exe, wine=wine)
        self.converse(program, answers)
        program.find_window()
        program.wait_picture(pictures[0])
        # Followed, paused wherever it was caught, then to T = 0.5 exactly.
        # Sent to the window, a capital needs its Shift spelt out for Wine.
        server.xdotool("key", "--window", program.window, "--delay", "20", "shift+a", "Right", "space",
                       *["comma"] * 20, *["period"] * 10)
        program.wait_picture(read_png(path))
        self.assert_exits_cleanly(program, output)


class FillviewUnderWineTest(UnderWineTestCase):
    binary = os.environ.get("FILLVIEW", "fillview")
    exe = FILLVIEW_EXE
    title = "fillview"
    size = (700, 700)

    @staticmethod
    def answers(letter, level):
        return ((ORIENTATION_PROMPT, letter), (BOTH_PROMPTS, level))

    def test_dialogue_window_and_picture_for_each_orientation(self):
        for letter in [b"L\n", b"R\n", b"U\n", b"D\n", b"d\n"]:
            with self.subTest(letter=letter):
                self.assertEqual(self.on_linux(self.answers(letter, b"2\n"))[0], BOTH_PROMPTS)
                self.assert_same_as_linux(self.answers(letter, b"2\n"))

    def test_skipped_characters_unread_level_and_lowered_level(self):
        for answers, output in [
                (((ORIENTATION_PROMPT, b"x\n"), (ORIENTATION_PROMPT, b"u\n"), (BOTH_PROMPTS, b"1\n")),
                 BOTH_PROMPTS),
                (self.answers(b"Lr", b""), BOTH_PROMPTS),
                # Bytes that a C library's text mode would change or stop at.
                (self.answers(b"\x1a\r\nD\r\n", b"2\r\n"), BOTH_PROMPTS),
                (self.answers(b"l 9", b""), BOTH_PROMPTS + FILLVIEW_LOWERED)]:
            with self.subTest(answers=answers):
                self.assertEqual(self.on_linux(answers)[0], output)
                self.assert_same_as_linux(answers)

    def test_arrows_and_their_bounds(self):
        self.assert_same_as_linux(self.answers(b"D\n", b"2\n"), ("Right", "Left", "Left"))
        self.assert_same_as_linux(self.answers(b"R\n", b"8\n"), ("Right", "Left"))
        self.assert_same_as_linux(self.answers(b"U\n", b"0\n"), ("Left", "a", "Right"))

    def test_input_ending_without_a_letter_ends_the_program(self):
        for typed in [b"", b"q\nz\n"]:
            with self.subTest(typed=typed):
                linux = self.launch(ORIENTATION_PROMPT)
                linux.answer(typed)
                self.assertEqual(linux.wait_exit(), 1)
                windows = self.launch(ORIENTATION_PROMPT, binary=self.exe, wine=wine)
                windows.answer(typed)
                self.assertEqual(windows.wait_exit(), 1)
                self.assertEqual(windows.stdout(), linux.stdout())
                self.assertEqual(linux.stderr(), b"\n Orijentacija krive nije uneta.\n")
                # Unfiltered: under Wine glutInit always warns (see
                # Wine.display_warning), so no warning means no window.
                self.assertEqual(windows.raw_stderr(), linux.stderr())

    def test_window_icon_comes_from_the_resource(self):
        self.assert_icon_as_on_linux(self.answers(b"D\n", b"1\n"))

    def test_mouse_zooms_and_pans_as_on_linux(self):
        self.assert_mouse_as_on_linux(self.answers(b"L\n", b"4\n"), (400, 300), 2)

    def test_at_a_system_dpi_of_192_the_window_is_the_png_at_scale_2(self):
        # The manifest makes the program aware of the DPI; Wine takes the
        # system's from the registry, for each program it starts.
        folder = tempfile.mkdtemp(prefix="curves-wine-dpi-")
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "scaled.png")
        subprocess.run([self.binary, "--png", path, "--scale", "2"], input=b"D\n4\n",
                       capture_output=True, check=True, timeout=120)
        key = r"HKCU\Control Panel\Desktop"
        quiet = dict(env=wine.env(), capture_output=True, timeout=120)
        subprocess.run(["wine", "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", "192", "/f"], check=True, **quiet)
        self.addCleanup(subprocess.run, ["wine", "reg", "delete", key, "/v", "LogPixels", "/f"],
                        **quiet)
        program = self.launch(binary=self.exe, wine=wine)
        self.converse(program, self.answers(b"D\n", b"4\n"))
        program.find_window()
        self.assertEqual(program.geometry()[2:], (1400, 1400))
        program.wait_picture(read_png(path))
        self.assert_exits_cleanly(program, BOTH_PROMPTS)


if __name__ == "__main__":
    unittest.main()
