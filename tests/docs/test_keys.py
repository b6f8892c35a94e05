"""The keys' table (common/key_table.tsv) against what describes the keys to
a reader: each manual page has an entry for every key in it, and the
README's sentence on the keys names every one."""

import os
import re
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import key_table  # noqa: E402

# How a manual page and the README write a key that is no printable letter.
MAN_NAMES = {" ": "Space", "-": "\\-"}
README_NAMES = {" ": "Space"}


def table_keys(path=os.path.join(ROOT, "common", "key_table.tsv")):
    return [key_table.character(row) for row in key_table.rows(path)]


def man_entries(text):
    """The words of the manual page's entry lines: .B and .BR lines after .TP."""
    words = set()
    lines = text.splitlines()
    for before, line in zip(lines, lines[1:]):
        if before.strip() == ".TP" and re.match(r"\.BR? ", line):
            words.update(part.strip('"') for part in line.split()[1:])
    return words


def readme_key_sentence(text):
    """The README's paragraph that names the keys for watching the figure."""
    for paragraph in text.split("\n\n"):
        if "watch the figure" in paragraph:
            return paragraph
    return ""


def unnamed(keys, man_text, readme_text):
    entries = man_entries(man_text)
    sentence = readme_key_sentence(readme_text)
    missing = []
    for key in keys:
        if MAN_NAMES.get(key, key) not in entries:
            missing.append("manual page: %r" % key)
        name = README_NAMES.get(key, key)
        if "`%s`" % name not in sentence and (name != "Space" or "Space" not in sentence):
            missing.append("README: %r" % key)
    return missing


class KeysTest(unittest.TestCase):
    def test_the_manual_pages_and_the_readme_name_every_key(self):
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as readme:
            readme_text = readme.read()
        for program in ("flakeview", "fillview"):
            with self.subTest(program=program):
                with open(os.path.join(ROOT, "man", program + ".1"), encoding="utf-8") as page:
                    self.assertEqual(unnamed(table_keys(), page.read(), readme_text), [])

    def test_a_key_left_out_is_found(self):
        page = ".TP\n.B A\nFollow.\n.TP\n.BR + \" and \" \\-\nFaster.\n"
        readme = "Keys let you watch the figure change (`A`, `+` and Space).\n"
        self.assertEqual(unnamed(["A", "+", "-", " ", "Z"], page, readme),
                         ["README: '-'", "manual page: ' '", "manual page: 'Z'", "README: 'Z'"])


if __name__ == "__main__":
    unittest.main()
