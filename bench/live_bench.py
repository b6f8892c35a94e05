"""fillview's level-8 frames as its user meets them: the real program in its
own window and event loop under a virtual X server, beside a minimal program
(floor_window) that draws the same 65,535 segments from a ready vertex buffer
in a window of the same size and display mode. A preloaded timer
(frame_timer) times each frame from the key handler's start (Right raising
the level to 8) or the display handler's start (an expose, a resize) to the
end of the frame, with a glFinish after it. The resize makes the 700 x 700
window one pixel wider and then gives it back its size. Prints medians and
the best of each; passes or fails nothing.

Usage: live_bench.py [rounds]   (default 15); expects the Linux build in build/."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import XServer  # noqa: E402

BUILD = os.environ.get("CURVES_BUILD_DIR", os.path.join(ROOT, "build"))
FILLVIEW = os.path.join(BUILD, "fillview")
FLOOR = os.path.join(BUILD, "bench", "floor_window")
TIMER = os.path.join(BUILD, "bench", "libframe_timer.so")
PAUSE = 0.25  # seconds between events: every frame ends well within it


def frames_since(times, start):
    """The timer's lines after byte `start` of its file, and the file's end."""
    with open(times) as lines:
        lines.seek(start)
        text = lines.read()
    return [line.split() for line in text.splitlines()], start + len(text.encode())


def run(server, command, stdin_text, title, rounds):
    """{'key': [ms...], 'redraw': [ms...], 'resize': [ms...]} of level-8 key
    frames, exposes and one-pixel resizes."""
    times = tempfile.NamedTemporaryFile(suffix=".times", delete=False).name
    env = dict(server.env(), LD_PRELOAD=TIMER, CURVES_FRAME_TIMES=times)
    process = subprocess.Popen(command, env=env, stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    process.stdin.write(stdin_text.encode())
    process.stdin.close()
    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^%s$" % title],
                                env=server.env(), capture_output=True, text=True,
                                check=True).stdout.split()[0]
        time.sleep(1.5)  # the first frames and the renderer's warm-up
        server.xdotool("windowfocus", "--sync", window)
        open(times, "w").close()
        for _ in range(rounds):
            for key in ("Left", "Right"):
                server.xdotool("key", "--window", window, key)
                time.sleep(PAUSE)
            # An expose: the window unmapped and mapped again.
            server.xdotool("windowunmap", "--sync", window)
            server.xdotool("windowmap", "--sync", window)
            time.sleep(PAUSE)
        frames, end = frames_since(times, 0)
        for _ in range(rounds):
            for width in (701, 700):
                server.xdotool("windowsize", window, str(width), "700")
                time.sleep(PAUSE)
        resizes, _ = frames_since(times, end)
    finally:
        process.kill()
        process.wait()
        os.unlink(times)
    # Left lowered the level to 7, Right raised it to 8: keep the odd key
    # frames; the exposes come at level 8.
    keys = [float(f[1]) for f in frames if f[0] == "key"][1::2]
    redraws = [float(f[1]) for f in frames if f[0] == "redraw"]
    return {"key": keys, "redraw": redraws, "resize": [float(f[1]) for f in resizes]}


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    server = XServer()
    try:
        real = run(server, [FILLVIEW], "D\n8\n", "fillview", rounds)
        floor = run(server, [FLOOR, "8"], "", "floor window", rounds)
    finally:
        server.stop()
    print("fillview at level 8 in its own window, driven from outside (700 x 700, "
          "Mesa under Xvfb); %d rounds, times in ms" % rounds)
    print("frame                   median: fillview   floor  ratio     best: fillview   floor  ratio")
    for kind, what in (("key", "level change (Right)"), ("redraw", "expose redraw"),
                       ("resize", "one-pixel resize")):
        mine, theirs = statistics.median(real[kind]), statistics.median(floor[kind])
        best, floor_best = min(real[kind]), min(floor[kind])
        print("%-22s %16.2f %7.2f %6.2f %16.2f %7.2f %6.2f   (%d and %d frames)" % (
            what, mine, theirs, mine / theirs, best, floor_best, best / floor_best,
            len(real[kind]), len(floor[kind])))


if __name__ == "__main__":
    main()
