#!/usr/bin/env bash
# Runs the browser tests: the WebAssembly viewers in headless Chromium against
# the Linux build's windows under a virtual X server. Expects
# scripts/web-build.sh to have run; builds the Linux programs the tests compare
# with when build/ lacks them (scripts/test.sh builds them too).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -x build/flakeview ] || [ ! -x build/fillview ] || [ ! -f build/tests/libevent_hook.so ]; then
  scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j2 --target flakeview fillview event_hook
fi

cd tests/web
python3 -m unittest -v test_web
