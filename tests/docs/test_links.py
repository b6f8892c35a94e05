"""Every relative link in README.md and docs/*.md leads to a file or folder
that is there, and the README links every page of docs/.

A link is [text](target), an image ![alt](target), or a reference
definition "[name]: target". Links to other sites (http:, https:) and to
mail addresses, and links to a place in the same page (#anchor), are left
alone; a relative target loses its #fragment and is resolved from the folder
of the page it stands in. Code blocks and code spans hold no links."""

import os
import re
import sys
import tempfile
import unittest
import urllib.parse

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

FENCE = re.compile(r"^ {0,3}(```|~~~).*?^ {0,3}\1[^\n]*$", re.MULTILINE | re.DOTALL)
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+?\1", re.DOTALL)
# [text](target) and ![alt](target); the text may hold one level of brackets,
# the target may stand in <...> and be followed by a "title".
INLINE_LINK = re.compile(r"!?\[((?:[^\[\]]|\[[^\[\]]*\])*)\]\(\s*(<[^>]*>|[^\s()]+)"
                         r"(?:\s+(?:\"[^\"]*\"|'[^']*'))?\s*\)")
DEFINITION = re.compile(r"^ {0,3}\[([^\]]+)\]:\s*(<[^>]*>|\S+)", re.MULTILINE)
NOT_A_FILE = re.compile(r"^(https?:|mailto:|#)", re.IGNORECASE)


def pages(root):
    """README.md and the Markdown files of docs/, relative to `root`."""
    found = ["README.md"] if os.path.isfile(os.path.join(root, "README.md")) else []
    docs = os.path.join(root, "docs")
    if os.path.isdir(docs):
        found += ["docs/" + name for name in sorted(os.listdir(docs)) if name.endswith(".md")]
    return found


def links(text):
    """(written, target) of every link in Markdown `text`, in order."""
    text = FENCE.sub("", text)
    text = CODE_SPAN.sub("", text)
    found = []
    for match in INLINE_LINK.finditer(text):
        found.append((match.group(0), match.group(2).strip("<>")))
    for match in DEFINITION.finditer(text):
        found.append((match.group(0).strip(), match.group(2).strip("<>")))
    return found


def resolve(root, page, target):
    """The path a relative link of `page` leads to, or None for a link that
    names no file of the tree."""
    if NOT_A_FILE.match(target):
        return None
    path = urllib.parse.unquote(target.split("#", 1)[0])
    if path.startswith("/"):
        return os.path.normpath(os.path.join(root, path.lstrip("/")))
    return os.path.normpath(os.path.join(root, os.path.dirname(page), path))


def broken_links(root):
    """Every link of the pages at `root` whose target is missing, as text
    naming the page, the link and the path it looked for."""
    problems = []
    for page in pages(root):
        with open(os.path.join(root, page), encoding="utf-8") as source:
            text = source.read()
        for written, target in links(text):
            path = resolve(root, page, target)
            if path is not None and not os.path.exists(path):
                problems.append("%s: %s: no %s" % (page, written, os.path.relpath(path, root)))
    return problems


def unlinked_docs(root):
    """The pages of docs/ that README.md does not link."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as source:
        linked = {resolve(root, "README.md", target) for _, target in links(source.read())}
    return [page for page in pages(root)[1:]
            if os.path.normpath(os.path.join(root, page)) not in linked]


class LinksTest(unittest.TestCase):
    def test_every_relative_link_resolves(self):
        self.assertIn("README.md", pages(ROOT))
        problems = broken_links(ROOT)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_the_readme_links_every_page_of_docs(self):
        self.assertEqual(unlinked_docs(ROOT), [])

    def test_the_check_catches_a_broken_link(self):
        tree = {
            "README.md": ("# Title\n"
                          "See [the guide](docs/guide.md#start) and [the gone page](docs/gone.md).\n"
                          "![a picture](docs/picture.png) ![a lost one](docs/lost.png \"lost\")\n"
                          "[outside](https://example.org/x.md), [mail](mailto:a@b.c), "
                          "[here](#title)\n"
                          "`[in code](nowhere.md)`\n"
                          "```\n[in a block](nowhere-either.md)\n```\n"
                          "[ref]: docs/missing.md\n"),
            "docs/guide.md": "Back to the [start](../README.md), on to [more](more%20notes.md).\n",
            "docs/more notes.md": "",
            "docs/orphan.md": "",
            "docs/picture.png": "",
        }
        with tempfile.TemporaryDirectory() as root:
            for path, text in tree.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text)
            problems = broken_links(root)
            orphans = unlinked_docs(root)
        self.assertEqual(problems, [
            "README.md: [the gone page](docs/gone.md): no docs/gone.md",
            "README.md: ![a lost one](docs/lost.png \"lost\"): no docs/lost.png",
            "README.md: [ref]: docs/missing.md: no docs/missing.md",
        ])
        self.assertEqual(orphans, ["docs/more notes.md", "docs/orphan.md"])


if __name__ == "__main__":
    sys.exit(unittest.main())
