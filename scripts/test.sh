#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then runs the
# unit tests and the end-to-end tests of the real programs once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure)

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCURVES_SANITIZE=ON
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize && ctest -L 'unit|e2e' -E install_tree --output-on-failure)
