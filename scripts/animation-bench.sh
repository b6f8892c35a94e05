#!/usr/bin/env bash
# The animated pictures' benchmarks with the tools they compare against
# installed (gifsicle and libwebp's img2webp: Debian's gifsicle and webp, and
# GNU time): the encoder's (bench/animation_bench.cpp; arguments go to it:
# [side [gif|webp]]), then the programs' --animate against their floors
# (bench/animate_bench.py).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
ensure_packages gifsicle webp time
scripts/install-deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target animation_bench flakeview fillview >/dev/null
build/bench/animation_bench "$@"
python3 bench/animate_bench.py build
