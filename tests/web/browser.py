"""The browser side of the web tests and benchmark: the built site served on
127.0.0.1 by a server the test starts, and Debian's Chromium driven through
driver.js. Screenshots come back as the desktop harness's Image, so that the
browser's canvas and the desktop's window are compared alike."""

import array
import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from harness import Image, read_png  # noqa: E402

SITE = os.environ.get("CURVES_WEB_SITE", os.path.join(HERE, "..", "..", "build-web", "site"))


# The tests' own pages and scripts, served beside the site: the benchmark's
# floor page, and the worker that makes pictures with an instance of its own.
TEST_FOLDERS = {"floor": os.path.join(HERE, "floor")}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".webmanifest": "application/manifest+json"})

    def log_message(self, *args):
        pass

    def translate_path(self, path):
        folder = path.split("?")[0].split("/")[1:2]
        if folder and folder[0] in TEST_FOLDERS:
            return os.path.join(TEST_FOLDERS[folder[0]], os.path.basename(path.split("?")[0]))
        return super().translate_path(path)

    def copyfile(self, source, outputfile):
        # A slow network, when the test asks for one: the programs'
        # WebAssembly in twenty pieces over `slow_wasm` seconds, and the
        # pages in pieces that each end before a part of the page (a <div>
        # with an id), over `slow_html` seconds, so that the browser may draw
        # the page before its later parts are in.
        file = self.path.split("?")[0]
        if file.endswith(".wasm") and self.server.slow_wasm:
            data = source.read()
            size = max(1, len(data) // 20)
            pieces = [data[start:start + size] for start in range(0, len(data), size)]
            delay = self.server.slow_wasm
        elif file.endswith(".html") and self.server.slow_html:
            pieces = re.split(rb'(?=<div id=")', source.read())
            delay = self.server.slow_html
        else:
            super().copyfile(source, outputfile)
            return
        try:
            for piece in pieces:
                outputfile.write(piece)
                outputfile.flush()
                time.sleep(delay / len(pieces))
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser no longer wants it (a page closed, a fetch given up)


class SiteServer:
    """The static site on 127.0.0.1, on a free port, in a thread of this process."""

    def __init__(self, root=SITE, slow_wasm=0, slow_html=0):
        if not os.path.isfile(os.path.join(root, "flakeview.js")):
            raise RuntimeError("no web build in %s: run scripts/web-build.sh" % root)
        handler = functools.partial(QuietHandler, directory=root)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.slow_wasm = slow_wasm
        self.server.slow_html = slow_html
        self.origin = "http://127.0.0.1:%d" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return self.origin + "/" + path

    def program_url(self, program, answer, after=""):
        """The page that runs `program` with the bytes `answer` as its
        standard input, and `after` (a fragment, say) after its query."""
        return self.url("%s.html?input=%s%s" % (
            program, urllib.parse.quote_from_bytes(answer, safe=""), after))

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One headless Chromium, one page, through driver.js; with `cpus`
    ("0,1"), the driver and the whole browser kept to those processors."""

    def __init__(self, cpus=None):
        pinned = ["taskset", "-c", cpus] if cpus else []
        self.process = subprocess.Popen(
            pinned + ["node", os.path.join(HERE, "driver.js")], cwd=HERE,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def call(self, action, **arguments):
        self.process.stdin.write(json.dumps(dict(arguments, do=action)) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the browser driver ended")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError("browser: " + answer["error"])
        return answer["ok"]

    def open(self, url):
        return self.call("open", url=url)

    def state(self):
        return self.call("state")

    def key(self, key):
        return self.call("key", key=key)

    def screenshot(self):
        return self.image(self.call("screenshot"))

    def capture(self):
        """The canvas's own pixels, whatever the device's pixel ratio."""
        return self.image(self.call("capture"))

    @staticmethod
    def image(shot):
        pixels = array.array("I")
        pixels.frombytes(base64.b64decode(shot["pixels"]))
        if sys.byteorder != "little":
            pixels.byteswap()
        return Image(shot["width"], shot["height"], pixels)

    def close(self):
        try:
            self.call("close")
        finally:
            self.process.stdin.close()
            self.process.wait(timeout=30)


class SiteTestCase(unittest.TestCase):
    """Tests of the built site: one server and one browser for the class."""

    @classmethod
    def setUpClass(cls):
        cls.site = SiteServer()
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.stop()

    def export(self, binary, answer, *options):
        """The picture the Linux program `binary` writes with --png for
        `answer` and `options`."""
        folder = tempfile.mkdtemp(prefix="curves-web-export-")
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "picture.png")
        subprocess.run([binary, "--png", path, *options], input=answer, capture_output=True,
                       check=True, timeout=120)
        return read_png(path)
