#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then runs the
# unit tests and the end-to-end tests of the real programs once more under
# AddressSanitizer and UndefinedBehaviorSanitizer. The tests run side by side,
# as many at a time as there are processors: each end-to-end test file starts
# X servers of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
(cd build && ctest -j"$(nproc)" --output-on-failure)

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCURVES_SANITIZE=ON
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize && ctest -j"$(nproc)" -L 'unit|e2e' -E install_tree --output-on-failure)
