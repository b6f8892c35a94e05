#!/usr/bin/env bash
# Runs the browser tests: the WebAssembly viewers in headless Chromium against
# the Linux build's windows under a virtual X server and its exported
# pictures. Expects scripts/web-build.sh to have run; builds the Linux
# programs the tests compare with (scripts/test.sh builds them too).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/CMakeCache.txt ]; then
  scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# The Linux programs, the handler log and the export at a given view, which
# the browser's pictures are compared with (up to date after scripts/test.sh).
targets="event_hook"
for program in $(scripts/programs.sh); do targets="$targets $program view_export_$program"; done
# shellcheck disable=SC2086
cmake --build build -j"$(nproc)" --target $targets >/dev/null

cd tests/web
python3 -m unittest -v test_gl_calls test_web test_app test_floor test_page_watching test_lessons test_workers
