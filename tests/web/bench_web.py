"""flakeview's frames at levels 8, 9 and 10 in headless Chromium, beside the
desktop benchmark's figures (build/bench/flakeview_bench under a virtual X
server) from the same machine. Prints figures; passes or fails nothing.

  level change  the frame right after Right raised the level to n (the walk,
                the pixels of the wide lines, the draw)
  redraw        a frame at an unchanged level (the stored pixels drawn again)

Each browser frame ends by reading a pixel back, which waits for the
renderer, as the desktop's frames end with glFinish. Medians of 5 frames
after one warm-up, once every level has been drawn (as the desktop
benchmark does first).

Usage: bench_web.py [levels...]   (default 8 9 10)"""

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
FRAMES = 5


def desktop_figures(levels):
    """{level: (level change, redraw)} in ms from the desktop benchmark, and its output."""
    server = XServer()
    try:
        output = subprocess.run([DESKTOP_BENCH, str(FRAMES)] + [str(n) for n in levels],
                                env=server.env(), capture_output=True, text=True,
                                check=True).stdout
    finally:
        server.stop()
    figures = {}
    for line in output.splitlines():
        # level segments reference (ratio) floor level-change (ratio) redraw (ratio) ...
        numbers = re.findall(r"[\d.]+", line)
        if len(numbers) >= 9 and numbers[0].isdigit() and int(numbers[0]) in levels:
            figures[int(numbers[0])] = (float(numbers[5]), float(numbers[7]))
    return figures, output


def last_frame_time(state):
    return state["frameTimes"][-1]


def browser_figures(levels):
    """{level: (level change, redraw)} in ms, and the page's memory in bytes."""
    site = SiteServer()
    browser = Browser()
    try:
        start = min(levels) - 1
        state = browser.open(site.url("flakeview.html?input=%d%%0A&bench" % start))
        # Warm-up, as the desktop benchmark draws every level first: each
        # level once up and down, so that the WebAssembly is fully compiled.
        for _ in range(max(levels) - start):
            browser.key("ArrowRight")
        for _ in range(max(levels) - start):
            browser.key("ArrowLeft")
        level = start
        figures = {}
        for n in sorted(levels):
            changes = []
            for _ in range(FRAMES + 1):
                while level >= n:
                    browser.key("ArrowLeft")
                    level -= 1
                while level < n:
                    state = browser.key("ArrowRight")
                    level += 1
                changes.append(last_frame_time(state))
            redraws = [last_frame_time(browser.call("redraw")) for _ in range(FRAMES + 1)]
            figures[n] = (statistics.median(changes[1:]), statistics.median(redraws[1:]))
        memory = browser.state()["memory"]
        if browser.state()["status"] != "radi":
            raise RuntimeError("flakeview ended during the benchmark")
        return figures, memory
    finally:
        browser.close()
        site.stop()


def main():
    levels = [int(a) for a in sys.argv[1:]] or [8, 9, 10]
    with open("/proc/loadavg") as load:
        print("load average before: %s" % " ".join(load.read().split()[:3]))
    desktop, output = desktop_figures(levels)
    print(output)
    browser, memory = browser_figures(levels)

    print("flakeview in headless Chromium (software WebGL) beside the desktop, 900 x 900;")
    print("medians of %d frames after one warm-up; times in ms, browser / desktop in brackets\n"
          % FRAMES)
    print("level   segments   level change: desktop   browser            "
          "redraw: desktop   browser")
    for n in sorted(levels):
        segments = 3 * 4 ** n
        d_change, d_redraw = desktop[n]
        b_change, b_redraw = browser[n]
        print("%5d %10d %23.1f %9.1f (%5.2fx) %17.1f %9.1f (%5.2fx)" % (
            n, segments, d_change, b_change, b_change / d_change,
            d_redraw, b_redraw, b_redraw / d_redraw))
    top = max(levels)
    print("\nflakeview's cached array: 16 bytes per segment, %.1f MiB at level %d"
          % (3 * 4 ** top * 16 / 1048576.0, top))
    print("the page's WebAssembly memory after level %d: %.1f MiB" % (top, memory / 1048576.0))
    with open("/proc/loadavg") as load:
        print("load average after: %s" % " ".join(load.read().split()[:3]))


if __name__ == "__main__":
    main()
