"""Contact sheets end to end: --png FILE --sheet FROM-TO of both programs, with
no display. Every cell is that level's own --png export at the cell's size,
scale and colours, under a strip that names the level in the label colour;
levels the program does not have end with status 2 and keep the old file."""

import os
import subprocess
import tempfile
import unittest

from harness import read_png
from test_export import FILLVIEW_DIALOGUE, FLAKEVIEW_DIALOGUE, export
from test_flakeview import LABEL, WHITE

FLAKEVIEW = os.environ.get("FLAKEVIEW", "flakeview")
FILLVIEW = os.environ.get("FILLVIEW", "fillview")


class SheetTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="curves-sheet-")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.folder])

    def path(self, name):
        return os.path.join(self.folder, name)

    def test_each_cell_is_its_levels_picture_under_its_name(self):
        # (program, answer before the level, levels, options, columns, the
        # cell's and the strip's side on the device)
        for name, binary, letter, dialogue, first, last, options, columns, cell, strip in [
                ("flakeview", FLAKEVIEW, b"", FLAKEVIEW_DIALOGUE, 1, 4,
                 ["--size", "120", "--scale", "1.5"], 2, 180, 45),
                ("fillview", FILLVIEW, b"D\n", FILLVIEW_DIALOGUE, 0, 6,
                 ["--size", "64", "--color"], 3, 64, 30)]:
            with self.subTest(program=name):
                sheet_path = self.path(name + "-sheet.png")
                result = export(binary, letter + b"2\n", "--png", sheet_path,
                                "--sheet", "%d-%d" % (first, last), *options)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, dialogue, b""))
                sheet = read_png(sheet_path)
                count = last - first + 1
                rows = -(-count // columns)
                self.assertEqual((sheet.width, sheet.height),
                                 (columns * cell, rows * (cell + strip)))
                strips = []
                for i in range(columns * rows):
                    left, top = i % columns * cell, i // columns * (cell + strip)
                    label = sheet.crop(left, top, left + cell - 1, top + strip - 1)
                    picture = sheet.crop(left, top + strip, left + cell - 1,
                                         top + strip + cell - 1)
                    if i >= count:  # past the last level: white
                        self.assertEqual(label.colours() | picture.colours(), {WHITE})
                        continue
                    level = first + i
                    png = self.path("%s-%d.png" % (name, level))
                    result = export(binary, letter + b"%d\n" % level, "--png", png, *options)
                    self.assertEqual((result.returncode, result.stderr), (0, b""))
                    self.assertTrue(picture == read_png(png), "level %d" % level)
                    # The typeface's smoothed text: the label colour and
                    # its blends with white, nothing else.
                    self.assertIn(LABEL, label.colours())
                    self.assertTrue(all(c >> 8 & 255 == c & 255 and c >> 16 >= 0x80 and
                                        c >> 16 >= c & 255 for c in label.colours()))
                    strips.append(label.pixels)
                # Each strip names its own level.
                self.assertEqual(len(set(bytes(s) for s in strips)), count)

    def test_the_svg_sheet_nests_each_levels_svg_under_its_line(self):
        sheet_path = self.path("sheet.svg")
        result = export(FLAKEVIEW, b"2\n", "--svg", sheet_path, "--sheet", "1-3",
                        "--size", "300")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        with open(sheet_path) as svg:
            sheet = svg.read()
        self.assertTrue(sheet.startswith('<?xml version="1.0" encoding="UTF-8"?>\n<svg '
                                         'xmlns="http://www.w3.org/2000/svg" width="600" '
                                         'height="660" viewBox="0 0 600 660">'), sheet[:200])
        for level, numbers, x, y in [(1, "duži 12 · dužina 4", 0, 30),
                                     (2, "duži 48 · dužina 5.33333", 300, 30),
                                     (3, "duži 192 · dužina 7.11111", 0, 360)]:
            svg_path = self.path("level-%d.svg" % level)
            result = export(FLAKEVIEW, b"%d\n" % level, "--svg", svg_path, "--size", "300")
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            with open(svg_path) as svg:
                own = svg.read()
            root = '<svg xmlns="http://www.w3.org/2000/svg" '
            body = own[own.index(root) + len(root):]
            self.assertIn('<svg x="%d" y="%d" %s' % (x, y, body), sheet)
            self.assertIn('font-family="DejaVu Sans" font-size="15" xml:space="preserve">'
                          'nivo %d · %s</text>' % (level, numbers), sheet)

    def test_levels_the_program_lacks_end_with_status_two(self):
        for binary, name, answer, dialogue, levels, message in [
                (FLAKEVIEW, "flakeview", b"3\n", FLAKEVIEW_DIALOGUE, "5-11",
                 "--sheet ide od nivoa 0 do 10, a ne 5-11"),
                (FILLVIEW, "fillview", b"D\n3\n", FILLVIEW_DIALOGUE, "0-9",
                 "--sheet ide od nivoa 0 do 8, a ne 0-9")]:
            with self.subTest(program=name):
                path = self.path("kept.png")
                with open(path, "wb") as old:
                    old.write(b"old picture\n")
                result = export(binary, answer, "--png", path, "--sheet", levels)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (2, dialogue, ("%s: %s\n" % (name, message)).encode()))
                with open(path, "rb") as kept:
                    self.assertEqual(kept.read(), b"old picture\n")
                self.assertEqual(os.listdir(self.folder), ["kept.png"])


if __name__ == "__main__":
    unittest.main()
