#!/usr/bin/env bash
# Prints the browser edition's figures on a phone-class page (device scale 3,
# processor slowed 4 times): a one-finger drag's input-to-frame time, the
# longest main-thread task and the time to the exact picture at rest, for
# flakeview at levels 6, 8 and 10 and fillview at 8; then flakeview's exact
# level-10 frame at scale 1 beside the desktop build's. Measure on a quiet
# machine. Expects scripts/web-build.sh and the Linux build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j"$(nproc)" --target flakeview_bench >/dev/null
cd tests/web
python3 bench_web.py "$@"
