#!/usr/bin/env bash
# Prints flakeview's frame times at levels 8 to 10 (or the levels given) in
# headless Chromium beside the desktop benchmark's, and the page's memory.
# Measure on a quiet machine. Expects scripts/web-build.sh and the Linux build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j2 --target flakeview_bench >/dev/null
cd tests/web
python3 bench_web.py "$@"
