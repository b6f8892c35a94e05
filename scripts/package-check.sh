#!/usr/bin/env bash
# Builds the Debian packages, installs them on this machine with apt-get and
# starts the installed flakeview under a virtual X server ("3", then Esc).
# Expects ./scripts/test.sh (or at least the build) to have run.
set -euo pipefail
cd "$(dirname "$0")/.."

(cd build && rm -f ./*.deb && cpack -G DEB)
run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  "$PWD"/build/flakeview_*.deb "$PWD"/build/fillview_*.deb
dpkg -s flakeview fillview | grep -E '^(Package|Status|Version|Depends):'

CURVES_EVENT_HOOK="$PWD/build/tests/libevent_hook.so" \
  python3 tests/e2e/installed_smoke.py /usr/bin/flakeview
