"""The installed tree: `cmake --install` into a temporary DESTDIR, then the
files, the desktop entries, the manual pages and the icons are checked, and
each installed program is run under a virtual X server."""

import os
import shutil
import subprocess
import tempfile

from harness import ViewerTestCase, read_png

BUILD_DIR = os.environ.get("CURVES_BUILD_DIR", "build")
PREFIX = "/usr"
EXPECTED_FILES = {
    "bin/flakeview", "bin/fillview",
    "share/applications/flakeview.desktop", "share/applications/fillview.desktop",
    "share/man/man1/flakeview.1.gz", "share/man/man1/fillview.1.gz",
    "share/doc/flakeview/copyright", "share/doc/flakeview/changelog.gz",
    "share/doc/fillview/copyright", "share/doc/fillview/changelog.gz",
    "share/icons/hicolor/16x16/apps/flakeview.png", "share/icons/hicolor/32x32/apps/flakeview.png",
    "share/icons/hicolor/16x16/apps/fillview.png", "share/icons/hicolor/32x32/apps/fillview.png",
}


class InstallTest(ViewerTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.destdir = tempfile.mkdtemp(prefix="curves-install-")
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", PREFIX],
                       env=dict(os.environ, DESTDIR=cls.destdir), check=True,
                       stdout=subprocess.DEVNULL)
        cls.root = cls.destdir + PREFIX

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.destdir)
        super().tearDownClass()

    def path(self, relative):
        return os.path.join(self.root, relative)

    def test_tree_holds_exactly_the_expected_files(self):
        found = {os.path.relpath(os.path.join(d, f), self.root)
                 for d, _, files in os.walk(self.root) for f in files}
        self.assertEqual(found, EXPECTED_FILES)
        for program in ("flakeview", "fillview"):
            self.assertTrue(os.access(self.path("bin/" + program), os.X_OK))

    def test_desktop_entries_are_valid_and_open_a_terminal(self):
        for program in ("flakeview", "fillview"):
            entry = self.path("share/applications/%s.desktop" % program)
            result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
            self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
            with open(entry) as text:
                lines = text.read().splitlines()
            for line in ("Exec=" + program, "Icon=" + program, "Terminal=true", "Type=Application",
                         "StartupWMClass=" + program.capitalize()):
                self.assertIn(line, lines)

    def test_manual_pages_render_without_warnings(self):
        common = ["DISPLAY", "EXIT STATUS", "MOUSE", "--help", "--version", "-geometry",
                  "--png file", "--svg file", "--size N"]
        for program, keys in (("flakeview", ["up to 10"] + common),
                              ("fillview", ["up to 8", "Orijentacija"] + common)):
            result = subprocess.run(["man", "--warnings", "-l", self.path("share/man/man1/%s.1.gz" % program)],
                                    env=dict(os.environ, MANWIDTH="80", MAN_DISABLE_SECCOMP="1"),
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0)
            self.assertEqual(result.stderr, "")
            for text in keys:
                self.assertIn(text, result.stdout)

    def test_installed_programs_run_and_carry_the_installed_icons(self):
        runs = [("flakeview", "Koch Snowflake", [b"3\n"]), ("fillview", "fillview", [b"D\n", b"2\n"])]
        for program_name, title, answers in runs:
            with self.subTest(program=program_name):
                self.binary, self.title = self.path("bin/" + program_name), title
                program = self.launch()
                for answer in answers:
                    program.answer(answer, close=answer is answers[-1])
                program.wait_first_frame()
                icons = program.window_icons()
                for size in (16, 32):
                    image = read_png(
                        self.path("share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, program_name)))
                    pixels = list(image.pixels)
                    self.assertEqual((image.width, image.height), (size, size))
                    self.assertLessEqual(len(set(pixels)), 16)
                    window_icon = [i for i in icons if i[0] == size][0]
                    self.assertEqual([p & 0xFFFFFF for p in window_icon[2]], pixels)
                self.assertEqual(program.escape(), 0)
                self.assertEqual(program.stderr(), b"")

