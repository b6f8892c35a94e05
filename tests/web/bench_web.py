"""The browser edition on the devices people hold, as figures, each beside
a floor measured in the same browser run: a page that only moves one
full-size picture with a 2D canvas each move (floor/floor.html).

A phone-class page (Chromium's emulation of a 390 x 844 phone at device
scale 3, its processor slowed 4 times) dragged with one finger at a
finger's pace, for flakeview at levels 6, 8 and 10 and fillview U 8, and
the floor page dragged alike:

  input to frame   from a touch event to the end of the next frame the page
                   draws (median over the drag's moves)
  longest task     the page's longest main-thread task during the drag and
                   until the picture is exact again (from a trace)
  exact at rest    from the last move to the first exact frame

On the same phone, the exact frames per second of a followed level change
(flakeview 6 to 7, fillview U 7 to 8) and of the pen (flakeview 8,
fillview U 8): frames that show the exact picture of the moment, beside
the floor page moving its picture by itself at the viewers' clock's pace,
sixty moves a second; each with its pictures worked out ahead in workers,
and with workers=0, by the page's thread alone.

The followed change and the pen again with the whole browser pinned to two processors
(taskset): the emulation slows the page's thread only, so this is where
the browser's other threads compete with it as on a phone's few cores.

Then, from the navigation to the first exact frame, flakeview 10 under the
same slowed processor, cold (a fresh browser context each time, on the
browser as it runs and on the pinned one) and warm (reloaded); and
flakeview's exact level-10 frame on a 1920 x 1080 screen at scale 1, not
slowed, beside the desktop's own pan frame (build/bench/flakeview_bench
under a virtual X server) on the same machine. Prints figures; passes or fails nothing. Measure on a quiet
machine.

Usage: bench_web.py [drags]   (default 3; medians over the drags)"""

import os
import re
import statistics
import subprocess
import sys

from browser import Browser, SiteServer

from harness import XServer  # browser.py put tests/e2e on the path

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DESKTOP_BENCH = os.environ.get("FLAKEVIEW_BENCH",
                               os.path.join(ROOT, "build", "bench", "flakeview_bench"))
PHONE = dict(width=390, height=844, deviceScaleFactor=3, hasTouch=True, isMobile=True)
SLOWDOWN = 4
PAUSE = 16  # ms between a finger's moves: one a display frame
RUNS = [("floor", None, None), ("flakeview", 6, "6%0A"), ("flakeview", 8, "8%0A"),
        ("flakeview", 10, "10%0A"), ("fillview", 8, "U%0A8%0A")]


# The processors the pinned browser runs on: a phone's few slow cores.
PINNED_CPUS = "0,1"


def spread(values, form):
    """The median of `values` and their range, as "M (LOW-HIGH)"."""
    return (form + " (" + form + "-" + form + ")") % (statistics.median(values), min(values),
                                                      max(values))


def rate_text(rates, name):
    """A page's frame rates beside the floor's of the same run."""
    text = spread(rates[name], "%.1f")
    if name != "floor":
        text += " %.2fx" % (statistics.median(rates[name]) / statistics.median(rates["floor"]))
    return text


def drag_path(side):
    """Thirty moves of three pixels across the middle of the window, and back."""
    centre = side // 2
    out = [[centre - 45 + 3 * i, centre] for i in range(31)]
    return out + out[-2::-1][:30]


def phone_figures(browser, site, drags):
    """{(program, level): (input to frame, longest task, exact at rest)} in ms,
    and the window's side and device side."""
    figures = {}
    sizes = None
    browser.call("device", **PHONE)
    for program, level, query in RUNS:
        if program == "floor":
            # The floor's canvas has the program window's size on this device,
            # which the first program page shows.
            state = browser.open(site.url("flakeview.html?input=6%0A&bench"))
            state = browser.open(site.url("floor/floor.html?side=%d" % state["side"]))
        else:
            state = browser.open(site.url("%s.html?input=%s&bench" % (program, query)))
        sizes = (state["side"], state["deviceSide"])
        browser.call("throttle", rate=SLOWDOWN)
        inputs, tasks, rests = [], [], []
        try:
            for _ in range(drags + 1):  # the first warms up
                before = browser.state()
                state = browser.call("benchDrag", path=drag_path(state["side"]), pause=PAUSE)
                inputs.append(state["inputTimes"][len(before["inputTimes"]):])
                tasks.append(state["longestTask"])
                for task in state["longTasks"]:
                    print("  %s %s: a task of %.0f ms: %s" % (program, level or "", task["ms"],
                                                           ", ".join(task["parts"])),
                          file=sys.stderr)
                rests.append(state["exactTimes"][len(before["exactTimes"]):][-1:] or [0.0])
        finally:
            browser.call("throttle", rate=1)
        figures[(program, level)] = (
            statistics.median([t for drag in inputs[1:] for t in drag]),
            max(tasks[1:]), statistics.median([r[-1] for r in rests[1:]]))
    return figures, sizes


# What moves by itself: the floor; a followed level change (A pressed first,
# Right starts it, Left goes back down, followed too); the pen (P draws
# the whole curve again in about 8 s).
MOTIONS = [("flakeview 6 to 7", "flakeview.html?input=6%0A&bench", "ArrowRight"),
           ("fillview U 7 to 8", "fillview.html?input=U%0A7%0A&bench", "ArrowRight"),
           ("pen, flakeview 8", "flakeview.html?input=8%0A&bench", "P"),
           ("pen, fillview U 8", "fillview.html?input=U%0A8%0A&bench", "P")]
# Each with its pictures worked out ahead in workers, and by the page's
# thread alone (workers=0).
CHANGES = ([("floor", None, None)] + MOTIONS +
           [(name + ", no workers", url + "&workers=0", key) for name, url, key in MOTIONS])


def change_frame_rates(browser, site, runs):
    """{page: [frames per second]} while a followed level change or the pen
    moves on the slowed phone (`runs` after one warm-up), the floor's while
    it moves its picture by itself."""
    browser.call("device", **PHONE)
    rates = {}
    for name, url, key in CHANGES:
        if url is None:
            state = browser.open(site.url("flakeview.html?input=6%0A&bench"))
            browser.open(site.url("floor/floor.html?side=%d&animate=60" % state["side"]))
        else:
            browser.open(site.url(url))
            if key == "ArrowRight":
                browser.call("press", selector="#animate")
        browser.call("throttle", rate=SLOWDOWN)
        measured = []
        try:
            for _ in range(runs + 1):
                change = browser.call("frameRate", key=key or "ArrowRight")
                measured.append(1000.0 * change["exactFrames"] / change["ms"])
                if key == "ArrowRight":
                    browser.call("frameRate", key="ArrowLeft")  # back down, followed too
        finally:
            browser.call("throttle", rate=1)
        rates[name] = measured[1:]
    return rates


def first_exact_frame(browser, site, runs, cold):
    """From the navigation to flakeview 10's first exact frame on the slowed
    phone, in ms (`runs` of them): cold, each in a fresh browser context
    (nothing cached, no service worker), or warm, the same page reloaded."""
    browser.call("device", **PHONE)
    times = []
    for _ in range(runs):
        if cold:
            browser.call("device", **PHONE)
        browser.call("throttle", rate=SLOWDOWN)
        try:
            state = browser.open(site.url("flakeview.html?input=10%0A&bench"))
        finally:
            browser.call("throttle", rate=1)
        times.append(state["firstExact"])
    return times


def desktop_pan_frame():
    """The desktop benchmark's level-10 pan frame at the initial scale, in ms."""
    server = XServer()
    try:
        output = subprocess.run([DESKTOP_BENCH, "5", "10"], env=server.env(),
                                capture_output=True, text=True, check=True).stdout
    finally:
        server.stop()
    for line in output.splitlines():
        numbers = re.findall(r"[\d.]+", line)
        # level segments reference (ratio) floor level-change (ratio) redraw (ratio) pan (ratio) ...
        if len(numbers) >= 11 and numbers[0] == "10":
            return float(numbers[9])
    raise RuntimeError("no level-10 row in the desktop benchmark:\n" + output)


def desktop_screen_frame(browser, site, drags):
    """flakeview's exact level-10 frame after a one-pixel drag on a 1920 x 1080
    screen at scale 1, not slowed, in ms (median)."""
    browser.call("device", width=1920, height=1080)
    browser.open(site.url("flakeview.html?input=10%0A&bench"))
    times = []
    for i in range(drags + 2):
        start, end = ([450, 450], [451, 450]) if i % 2 == 0 else ([451, 450], [450, 450])
        before = browser.state()["exactTimes"]
        state = browser.call("drag", path=[start, end])
        new = state["exactTimes"][len(before):]
        times.append(new[-1] if new else state["frameTimes"][-1])
    return statistics.median(times[1:])


def main():
    drags = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    with open("/proc/loadavg") as load:
        print("load average before: %s" % " ".join(load.read().split()[:3]))
    desktop = desktop_pan_frame()
    site = SiteServer()
    browser = Browser()
    try:
        phone, (side, device) = phone_figures(browser, site, drags)
        rates = change_frame_rates(browser, site, drags)
        cold = first_exact_frame(browser, site, drags, cold=True)
        warm = first_exact_frame(browser, site, drags, cold=False)
        screen = desktop_screen_frame(browser, site, drags)
    finally:
        browser.close()
    # The same on the phone's few cores: the whole browser (the page's
    # thread, its workers, the compositor) on two of them.
    pinned_browser = Browser(cpus=PINNED_CPUS)
    try:
        pinned_rates = change_frame_rates(pinned_browser, site, drags)
        pinned_cold = first_exact_frame(pinned_browser, site, drags, cold=True)
    finally:
        pinned_browser.close()
        site.stop()
    print("\na phone in headless Chromium: 390 x 844, device scale 3, processor slowed %d times;"
          % SLOWDOWN)
    print("the window %d x %d, drawn on %d x %d device pixels; a one-finger drag of 60 moves,"
          % (side, side, device, device))
    print("one every %d ms; medians of %d drags after one warm-up, times in ms\n" % (PAUSE, drags))
    floor_frame, floor_task, _ = phone[("floor", None)]
    print("page        level   input to frame   (x floor)   longest task   exact at rest")
    for (program, level), (to_frame, task, rest) in phone.items():
        if program == "floor":
            print("%-10s %6s %16.1f %11s %14.1f %15s" % ("floor", "", to_frame, "", task, ""))
        else:
            print("%-10s %6d %16.1f %10.2fx %14.1f %15.1f"
                  % (program, level, to_frame, to_frame / floor_frame, task, rest))
    print("\na followed level change and the pen on the same phone, exact frames per second"
          " (median, range):")
    print("  %-18s %24s   %s" % ("", "the browser as it runs", "on processors " + PINNED_CPUS))
    for name in rates:
        print("  %-18s %24s   %s" % (name, rate_text(rates, name), rate_text(pinned_rates, name)))
    print("\nflakeview 10, from the navigation to the first exact frame, slowed %d times (ms):"
          % SLOWDOWN)
    print("  cold, a fresh browser context: %s; on processors %s: %s"
          % (spread(cold, "%.0f"), PINNED_CPUS, spread(pinned_cold, "%.0f")))
    print("  warm, the page reloaded:       %s" % spread(warm, "%.0f"))
    print("\nflakeview's exact level-10 frame on a 1920 x 1080 screen at scale 1, not slowed:")
    print("browser %.1f ms, desktop %.1f ms (%.2fx)" % (screen, desktop, screen / desktop))
    with open("/proc/loadavg") as load:
        print("load average after: %s" % " ".join(load.read().split()[:3]))


if __name__ == "__main__":
    main()
