#!/usr/bin/env bash
# The animated pictures' benchmark (bench/animation_bench.cpp) with the tools
# it compares against installed: gifsicle and libwebp's img2webp (Debian's
# gifsicle and webp). Arguments go to the benchmark: [side [gif|webp]].
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
ensure_packages gifsicle webp
scripts/install-deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2 --target animation_bench >/dev/null
build/bench/animation_bench "$@"
