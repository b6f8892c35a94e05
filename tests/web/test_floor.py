"""The browser edition at the page's floor: on a phone-class page whose
processor is slowed, a drag costs the page no long task of its own, the
canvas says its picture is exact only when it is, and no page shifts its
layout, at a phone's size or a laptop's. The figures against a page that
only moves a picture are bench_web.py's."""

import unittest

from browser import SiteTestCase
from test_web import PHONE, one_finger

PHONE_PAGE = dict(PHONE, width=390, height=844)
LAPTOP = dict(width=1366, height=768)
# What the page itself does in a task, as a trace names it: its script, its
# frames' callbacks, its events, and the collection of its garbage. A task
# that is none of these is the browser's own, such as committing a frame to
# the compositor, which a page that only moves a picture pays alike.
OWN_WORK = ("FunctionCall", "v8.callFunction", "FireAnimationFrame", "EventDispatch",
            "MessagePort::Accept", "TimerFire", "EvaluateScript", "MajorGC", "MinorGC")


def drag_there_and_back(side):
    """Thirty moves of three pixels across the middle of the window, and back
    to where it began."""
    centre = side // 2
    there = [[centre - 45 + 3 * i, centre] for i in range(31)]
    return there + there[-2::-1][:30]


class FloorTest(SiteTestCase):
    def slowed(self, rate):
        self.browser.call("throttle", rate=rate)
        self.addCleanup(self.browser.call, "throttle", rate=1)

    def test_a_slowed_drag_leaves_no_long_task_of_the_pages_own(self):
        self.browser.call("device", **PHONE_PAGE)
        for level in (6, 10):
            with self.subTest(level=level):
                state = self.browser.open(self.site.url("flakeview.html?input=%d%%0A" % level))
                path = drag_there_and_back(state["side"])
                self.slowed(4)
                for drag in range(2):
                    state = self.browser.call("benchDrag", path=path, pause=16)
                    ours = [task for task in state["longTasks"]
                            if any(part in OWN_WORK for part in task["parts"])]
                    self.assertEqual(ours, [], "drag %d" % drag)
                    self.assertEqual(state["status"], "radi")
                self.browser.call("throttle", rate=1)

    def test_exact_is_claimed_only_for_the_exact_picture(self):
        # Under a processor slowed six times, a drag that ends where it
        # began: the moved picture stands in on the way, and once the canvas
        # says it is exact again, it shows the very picture it showed before.
        self.browser.call("device", **PHONE_PAGE)
        for page in ("flakeview.html?input=10%0A", "fillview.html?input=U%0A8%0A"):
            with self.subTest(page=page):
                state = self.browser.open(self.site.url(page))
                before = self.browser.capture()
                self.slowed(6)
                side = state["side"]
                path = [(x, y) for x, y in drag_there_and_back(side)[::3]] + [tuple(
                    drag_there_and_back(side)[0])]
                state = self.browser.call("touch", events=one_finger(path), observe=True)
                self.assertIn("0", state["shown"])
                self.assertTrue(state["exact"])
                self.assertEqual(self.browser.capture(), before)
                self.browser.call("throttle", rate=1)

    def test_no_page_shifts_its_layout(self):
        pages = ["index.html", "flakeview.html", "fillview.html", "flakeview.html?input=4%0A",
                 "flakeview.html?input=10%0A", "fillview.html?input=D%0A5%0A",
                 "fillview.html?input=U%0A8%0A"]
        for name, device in (("phone", PHONE_PAGE), ("laptop", LAPTOP)):
            self.browser.call("device", **device)
            for page in pages:
                with self.subTest(device=name, page=page):
                    state = self.browser.open(self.site.url(page))
                    if "input=" in page:
                        self.browser.call("redraw")
                        state = self.browser.state()
                    self.assertEqual(state["layoutShift"], 0)


if __name__ == "__main__":
    unittest.main()
