#!/usr/bin/env bash
# Runs the Windows programs (from scripts/windows-build.sh) under Wine on a
# virtual X server and checks them against the Linux build, which is built
# here first if it is missing: tests/e2e/test_windows.py. The tests start
# Wine's server and initialise its prefix (build-windows/wineprefix) on their
# X server before the first program, and stop the server at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

programs=$(scripts/programs.sh)
for program in $programs; do
  exe=build-windows/$program.exe
  [ -f "$exe" ] || { echo "$exe is missing: run scripts/windows-build.sh first" >&2; exit 1; }
done

# The Linux programs and the event hook, for the pictures to compare with
# (up to date: nothing to do after scripts/test.sh).
if [ ! -f build/CMakeCache.txt ]; then
  scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
fi
# shellcheck disable=SC2086
cmake --build build -j"$(nproc)" --target $programs event_hook

cd tests/e2e
FLAKEVIEW="$root/build/flakeview" FILLVIEW="$root/build/fillview" \
CURVES_EVENT_HOOK="$root/build/tests/libevent_hook.so" \
CURVES_WINDOWS_BUILD_DIR="$root/build-windows" \
  python3 -m unittest -v test_windows
