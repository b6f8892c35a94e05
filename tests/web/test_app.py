"""The browser edition as an app: installable (its manifest and icons, and
Chromium's own check), usable without a network after one visit, telling of
a newer build without switching under a running program, showing how far
the program has loaded with nothing moving when its window appears, and
saying what the window shows to a screen reader, in the pages' Serbian.

Environment as for test_web.py."""

import json
import os
import shutil
import tempfile
import unittest
import urllib.request

from browser import SITE, SiteServer, SiteTestCase
from harness import describe_difference, read_png

from test_web import FILLVIEW, FLAKEVIEW

PROGRAMS = {"flakeview": FLAKEVIEW, "fillview": FILLVIEW}
PAGES = ["index.html", "flakeview.html", "fillview.html"]


class AppTest(SiteTestCase):
    def setUp(self):
        # A fresh browser profile for each test: no service worker, no cache.
        self.browser.call("device")

    def fetch(self, site, path):
        with urllib.request.urlopen(site.url(path)) as response:
            return response.read()

    def open(self, site, program, answer):
        return self.browser.open(site.program_url(program, answer))

    def exported(self, program, answer, side):
        return self.export(PROGRAMS[program], answer, "--size", str(side))

    def assert_shows_export(self, program, answer, what):
        web = self.browser.capture()
        shot = self.exported(program, answer, self.browser.state()["side"])
        if web != shot:
            self.fail(what + ": " + describe_difference(web, shot))

    def test_the_manifest_names_the_app_and_its_icons(self):
        manifest = json.loads(self.fetch(self.site, "manifest.webmanifest"))
        self.assertEqual((manifest["name"], manifest["short_name"], manifest["start_url"],
                          manifest["display"], manifest["lang"]),
                         ("flakeview i fillview", "Krive", "index.html", "standalone", "sr-Latn"))
        for colour in ("theme_color", "background_color"):
            self.assertRegex(manifest[colour], "^#[0-9a-f]{6}$")
        sizes = {}
        for icon in manifest["icons"]:
            folder = tempfile.mkdtemp(prefix="curves-icon-")
            self.addCleanup(shutil.rmtree, folder)
            path = os.path.join(folder, "icon.png")
            with open(path, "wb") as out:
                out.write(self.fetch(self.site, icon["src"]))
            image = read_png(path)
            self.assertEqual("%dx%d" % (image.width, image.height), icon["sizes"])
            sizes.setdefault(icon.get("purpose", "any"), set()).add(image.width)
            # The program's icon art: its square's colour in the corner.
            self.assertEqual(image.at(0, 0), 0x00C8D2)
        self.assertEqual(sizes, {"any": {192, 512}, "maskable": {512}})
        for page in PAGES:
            with self.subTest(page=page):
                html = self.fetch(self.site, page).decode("utf-8")
                self.assertIn('<link rel="manifest" href="manifest.webmanifest">', html)
                self.assertRegex(html, '<meta name="description" content="[^"]{40,}">')
                self.assertIn('<html lang="sr-Latn">', html)

    def test_chromium_finds_nothing_in_the_way_of_installing_it(self):
        # Every test profile is incognito-like, which Chromium always reports.
        for page in ["index.html", "flakeview.html?input=3%0A"]:
            with self.subTest(page=page):
                self.browser.call("load", url=self.site.url(page))
                self.browser.call("serviceWorker")
                self.assertLessEqual(set(self.browser.call("installability")), {"in-incognito"})

    def test_after_one_visit_every_page_opens_and_runs_without_a_network(self):
        self.browser.call("load", url=self.site.url("index.html"))
        worker = self.browser.call("serviceWorker")
        self.assertRegex(worker["cache"], "^curves-[0-9a-f]{16}$")
        # Every file but the worker itself, and the site's root, "./".
        files = len([f for _, _, names in os.walk(SITE) for f in names])
        self.assertEqual(worker["files"], files)
        self.browser.call("offline", offline=True)
        self.addCleanup(self.browser.call, "offline", offline=False)
        for page in PAGES:
            with self.subTest(page=page):
                state = self.browser.call("load", url=self.site.url(page))
                self.assertTrue(state["controlled"])
                if page != "index.html":
                    self.assertTrue(state["formShown"])
        # Inputs never visited before, and the pictures are the programs' own.
        for program, answer in [("flakeview", b"3\n"), ("fillview", b"R\n4\n")]:
            with self.subTest(program=program):
                state = self.open(self.site, program, answer)
                self.assertEqual(state["status"], "radi")
                self.assert_shows_export(program, answer, "%s without a network" % program)
                self.assertTrue(self.browser.key("ArrowRight")["exact"])

    def test_a_newer_build_is_offered_and_never_switched_under_a_program(self):
        folder = tempfile.mkdtemp(prefix="curves-site-")
        self.addCleanup(shutil.rmtree, folder)
        copy = os.path.join(folder, "site")
        shutil.copytree(SITE, copy)
        site = SiteServer(copy)
        self.addCleanup(site.stop)
        self.open(site, "flakeview", b"2\n")
        old = self.browser.call("serviceWorker")
        self.browser.call("mark")
        # A new build: its service worker names another cache.
        path = os.path.join(copy, "sw.js")
        with open(path) as worker:
            text = worker.read()
        with open(path, "w") as worker:
            worker.write(text.replace(old["cache"][len("curves-"):], "0123456789abcdef"))
        self.assertTrue(self.browser.call("updateServiceWorker"))
        state = self.browser.state()
        self.assertTrue(state["updateOffered"])
        # The running program goes on, on the same page, with the old build.
        frames = state["frames"]
        state = self.browser.key("ArrowRight")
        self.assertEqual((state["status"], state["frames"] > frames), ("radi", True))
        self.assertEqual(self.browser.call("marked"), "still this page")
        self.assertIn(old["cache"], self.browser.call("serviceWorker")["cache"].split())
        # The reader's choice: the new build, the page loaded again.
        state = self.browser.call("takeUpdate")
        self.assertIsNone(self.browser.call("marked"))
        self.assertEqual(state["status"], "radi")
        self.assertEqual(self.browser.call("serviceWorker")["cache"], "curves-0123456789abcdef")

    def test_loading_shows_progress_and_nothing_moves_as_the_page_and_the_window_appear(self):
        # A slow network: the page comes in parts, which the browser may draw
        # as they come, and the program after it.
        site = SiteServer(slow_wasm=2.0, slow_html=1.0)
        self.addCleanup(site.stop)
        # The desktop, a landscape window narrower than the window and the
        # console side by side want, and a phone.
        for device, page in [({}, "flakeview.html?input=10%0A"),
                             ({"width": 900, "height": 640}, "flakeview.html?input=4%0A"),
                             ({"width": 390, "height": 844, "deviceScaleFactor": 3,
                               "hasTouch": True, "isMobile": True}, "fillview.html?input=U%0A8%0A")]:
            with self.subTest(page=page, device=device):
                self.browser.call("device", **device)
                state = self.browser.call("load", url=site.url(page))
                before = state["windowBox"]
                seen = set()
                while not state["canvasShown"]:
                    self.assertTrue(state["loadingShown"])
                    if state["progress"] is not None:
                        seen.add(state["progress"])
                        self.assertIn("%d %%" % state["progress"], state["progressText"])
                    state = self.browser.state()
                self.assertTrue([p for p in seen if 0 < p < 100], seen)
                self.browser.call("redraw")
                state = self.browser.state()
                self.assertFalse(state["loadingShown"])
                self.assertEqual(state["windowBox"], before)
                self.assertEqual(state["layoutShift"], 0)

    def test_the_window_says_what_it_shows(self):
        state = self.open(self.site, "flakeview", b"4\n")
        self.assertEqual((state["canvasRole"], state["canvasLabel"], state["announceLive"]),
                         ("img", "Kohova pahulja, nivo 4", "polite"))
        steps = [("key", "ArrowRight", "Kohova pahulja, nivo 5"),
                 ("press", "#level-down", "Kohova pahulja, nivo 4"),
                 ("key", "ArrowLeft", "Kohova pahulja, nivo 3")]
        for how, what, said in steps:
            with self.subTest(step=what):
                if how == "key":
                    state = self.browser.key(what)
                else:
                    state = self.browser.call("press", selector=what)
                self.assertEqual((state["canvasLabel"], state["announced"]), (said, said))
        # A tap on the phone, and each orientation's name and saved picture.
        self.browser.call("device", width=390, height=844, deviceScaleFactor=3, hasTouch=True,
                          isMobile=True)
        for letter, answer in [("D", b"D\n5\n"), ("L", b"l\n2\n"), ("R", b"xr\n8\n"),
                               ("U", b"U\n0\n")]:
            with self.subTest(orientation=letter):
                state = self.open(self.site, "fillview", answer)
                level = int(answer.split(b"\n")[1])
                self.assertEqual(state["canvasLabel"], "Hilbertova kriva, orijentacija %s, nivo %d"
                                 % (letter, level))
                state = self.browser.call("press", selector="#level-up" if level < 8 else "#level-down")
                level += 1 if level < 8 else -1
                said = "Hilbertova kriva, orijentacija %s, nivo %d" % (letter, level)
                self.assertEqual((state["canvasLabel"], state["announced"]), (said, said))
                self.assertEqual(self.browser.call("save")["name"],
                                 "fillview-%s-nivo-%d.png" % (letter, level))

    def test_the_pages_words_have_serbian_letters_and_the_prompts_stay_the_programs(self):
        for page, words in [("index.html", ["klasične", "spušta", "uvećavaju"]),
                            ("flakeview.html", ["Početna", "Sačuvaj PNG", "spuštaju",
                                                "Unesite nivo flakeview:"]),
                            ("fillview.html", ["Početni prikaz", "Točkić miša",
                                               "Unesite nivo do kog zelite da kriva bude iscrtana:",
                                               "D za donje orijentisanu krivu."])]:
            with self.subTest(page=page):
                html = self.fetch(self.site, page).decode("utf-8")
                for word in words:
                    self.assertIn(word, html)
                for plain in ["Pocetna", "Sacuvaj", "spusta"]:
                    self.assertNotIn(plain, html)


if __name__ == "__main__":
    unittest.main()
