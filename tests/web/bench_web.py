"""flakeview's frames at levels 8, 9 and 10 in headless Chromium, beside the
desktop benchmark's figures (build/bench/flakeview_bench under a virtual X
server) from the same machine. Prints figures; passes or fails nothing.

  level change  the frame right after Right raised the level to n (the walk,
                the pixels of the wide lines, the draw)
  redraw        a frame at an unchanged level (the stored pixels drawn again)
  pan           at level 10, a frame after a one-pixel drag, at the initial
                scale and 6 wheel notches in about a vertex of the curve (the
                pixels of the visible part of the curve worked out again)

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


PAN_LEVEL = 10
PAN_NOTCHES = [0, 6]
# The pixel over the tip of the snowflake's first middle bump, (0, 0.3 +
# sqrt(3) / 6) in drawing units, in the 900 x 900 window.
TIP_PIXEL = (450, 119)


def desktop_figures(levels):
    """{level: (level change, redraw)} in ms from the desktop benchmark, its
    depth table {notches: pan} in ms, and its output."""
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
    depths = {}
    in_depth_table = False
    for line in output.splitlines():
        if line.startswith("depth table"):
            in_depth_table = True
            continue
        numbers = re.findall(r"[\d.]+", line)
        if in_depth_table and len(numbers) == 5:
            depths[int(numbers[0])] = float(numbers[2])
        elif in_depth_table and not line.strip():
            in_depth_table = False
    return figures, depths, output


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


def browser_pan_figures():
    """{notches: pan frame} in ms at level PAN_LEVEL, zoomed about the tip."""
    site = SiteServer()
    browser = Browser()
    try:
        browser.open(site.url("flakeview.html?input=%d%%0A&bench" % PAN_LEVEL))
        figures = {}
        zoomed = 0
        for notches in PAN_NOTCHES:
            while zoomed < notches:
                browser.call("wheel", x=TIP_PIXEL[0], y=TIP_PIXEL[1], deltaY=-100)
                zoomed += 1
            pans = []
            # One warm-up, then one pixel right and back, in turn.
            for i in range(FRAMES + 2):
                start, end = ([450, 450], [451, 450]) if i % 2 == 0 else ([451, 450], [450, 450])
                pans.append(last_frame_time(browser.call("drag", path=[start, end])))
            figures[notches] = statistics.median(pans[1:])
        if browser.state()["status"] != "radi":
            raise RuntimeError("flakeview ended during the benchmark")
        return figures
    finally:
        browser.close()
        site.stop()


def main():
    levels = [int(a) for a in sys.argv[1:]] or [8, 9, 10]
    with open("/proc/loadavg") as load:
        print("load average before: %s" % " ".join(load.read().split()[:3]))
    desktop, desktop_pans, output = desktop_figures(levels)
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
    pans = browser_pan_figures()
    print("\npan frame at level %d, zoomed about a vertex of the curve; times in ms"
          % PAN_LEVEL)
    print("notches   desktop   browser   browser / its 0-notch frame")
    for notches in PAN_NOTCHES:
        shown = desktop_pans.get(notches) if PAN_LEVEL in levels else None
        print("%7d %9s %9.1f %12.3f" % (
            notches, "%.1f" % shown if shown is not None else "-", pans[notches],
            pans[notches] / pans[PAN_NOTCHES[0]]))
    top = max(levels)
    print("\nflakeview's cached array: 16 bytes per segment, %.1f MiB at level %d"
          % (3 * 4 ** top * 16 / 1048576.0, top))
    print("the page's WebAssembly memory after level %d: %.1f MiB" % (top, memory / 1048576.0))
    with open("/proc/loadavg") as load:
        print("load average after: %s" % " ".join(load.read().split()[:3]))


if __name__ == "__main__":
    main()
