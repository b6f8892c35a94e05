"""The programs' own animated pictures against their floors, in one run:

    python3 bench/animate_bench.py BUILD_DIR

For flakeview 6 -> 7 and fillview U 7 -> 8 at 600 pixels: the time of one
--animate run (GIF and WebP) against writing the same 21 frames as --morph
PNGs (21 runs, the floor the animation is measured against); the GIF's size
against what gifsicle -O3 makes of it, and the WebP's against img2webp
-lossless of the same PNG frames at the same durations; and the most memory
writing an 8192-pixel GIF takes (the maximum resident set, /usr/bin/time -v)
against one frame's pixels. Needs gifsicle, img2webp (Debian's webp) and
GNU time; scripts/animation-bench.sh installs them."""

import os
import re
import subprocess
import sys
import tempfile
import time

CASES = [("flakeview", b"6\n", "6 -> 7"), ("fillview", b"U\n7\n", "U 7 -> 8")]
SIDE = 600
NO_DISPLAY = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


def run(command, answer):
    subprocess.run(command, input=answer, env=NO_DISPLAY, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def timed(action, repeat=3):
    """The best of `repeat` runs, in seconds: the machine is noisy."""
    best = None
    for _ in range(repeat):
        start = time.monotonic()
        action()
        took = time.monotonic() - start
        best = took if best is None else min(best, took)
    return best


def main(build):
    folder = tempfile.mkdtemp(prefix="curves-animate-bench-")
    print("%-10s %-9s %9s %9s %9s %7s %7s %9s %9s %6s %9s %9s %6s" % (
        "program", "change", "21 PNG s", "GIF s", "WebP s", "GIF x", "WebP x", "GIF B",
        "gifsicle", "x", "WebP B", "img2webp", "x"))
    for program, answer, change in CASES:
        binary = os.path.join(build, program)
        frames = [os.path.join(folder, "%s-%02d.png" % (program, k)) for k in range(21)]

        def pngs():
            for k, path in enumerate(frames):
                run([binary, "--png", path, "--size", str(SIDE), "--morph", "%g" % (k / 20)],
                    answer)
        gif = os.path.join(folder, program + ".gif")
        webp = os.path.join(folder, program + ".webp")
        png_time = timed(pngs, 1)
        gif_time = timed(lambda: run([binary, "--animate", gif, "--size", str(SIDE)], answer))
        webp_time = timed(lambda: run([binary, "--animate", webp, "--size", str(SIDE)], answer))
        squeezed = os.path.join(folder, program + "-O3.gif")
        subprocess.run(["gifsicle", "-O3", gif, "-o", squeezed], check=True)
        reference = os.path.join(folder, program + "-img2webp.webp")
        durations = []
        for k, path in enumerate(frames):
            durations += ["-d", "1050" if k == 20 else "50", path]
        subprocess.run(["img2webp", "-lossless", "-loop", "0", *durations, "-o", reference],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        sizes = [os.path.getsize(p) for p in (gif, squeezed, webp, reference)]
        print("%-10s %-9s %9.2f %9.2f %9.2f %7.2f %7.2f %9d %9d %6.2f %9d %9d %6.2f" % (
            program, change, png_time, gif_time, webp_time, gif_time / png_time,
            webp_time / png_time, sizes[0], sizes[1], sizes[0] / sizes[1], sizes[2], sizes[3],
            sizes[2] / sizes[3]))
    # Memory: an 8192-pixel GIF of flakeview 3 -> 4 against one frame's RGB.
    big = os.path.join(folder, "big.gif")
    result = subprocess.run(["/usr/bin/time", "-v", os.path.join(build, "flakeview"), "--animate",
                             big, "--size", "8192"], input=b"3\n", env=NO_DISPLAY,
                            capture_output=True, check=True)
    peak_kib = int(re.search(rb"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))
    frame_mib = 8192 * 8192 * 3 / 1048576
    print("8192-pixel GIF, flakeview 3 -> 4: peak %.0f MiB, one frame %.0f MiB, %.2f frames"
          " (goal: at most 2)"
          % (peak_kib / 1024, frame_mib, peak_kib / 1024 / frame_mib))
    subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build")
