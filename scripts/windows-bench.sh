#!/usr/bin/env bash
# Runs flakeview's benchmark twice on one virtual X server, one after the
# other: the Linux build's, then the Windows build's under Wine. Both draw
# through the same Mesa renderer, so the two tables compare the builds.
# Usage: scripts/windows-bench.sh [frames] [levels...]   (as flakeview_bench)
# Needs build/ and build-windows/ (scripts/test.sh, scripts/windows-build.sh).
# Figures mean something only on an otherwise idle machine.
set -euo pipefail
cd "$(dirname "$0")/.."

display_file=$(mktemp)
Xvfb -screen 0 1280x1024x24 -nolisten tcp -noreset -displayfd 3 3>"$display_file" \
  >/dev/null 2>&1 &
xvfb=$!
export WINEPREFIX=$PWD/build-windows/wineprefix
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" WINEDEBUG=-all
stop() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb"
  rm -f "$display_file"
}
trap stop EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$display_file")

mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1

echo "== Linux: build/bench/flakeview_bench"
build/bench/flakeview_bench "$@"
echo
echo "== Windows under Wine: build-windows/bench/flakeview_bench.exe ($(wine --version))"
wine build-windows/bench/flakeview_bench.exe "$@" </dev/null
