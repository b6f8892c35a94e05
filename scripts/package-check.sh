#!/usr/bin/env bash
# Builds the Debian packages and checks them: lintian reports no error and no
# warning; exactly these packages get installed on this machine, whatever
# version is installed already, which the installed programs prove by being
# byte for byte those in the packages; both installed programs run under a
# virtual X server. Expects ./scripts/test.sh (or at least the build) to have run.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

apt_install() {
  run_as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@" -y -qq --no-install-recommends
}
ensure_packages lintian

(cd build && rm -f ./*.deb && cpack -G DEB >/dev/null)
debs=()
for program in $(scripts/programs.sh); do debs+=(build/"$program"_*.deb); done

echo "lintian ${debs[*]}"
lintian --fail-on error,warning "${debs[@]}"

# apt-get would keep an installed package of the same version; dpkg -i does
# not. The dependencies come from Debian first.
for deb in "${debs[@]}"; do
  apt_install satisfy "$(dpkg-deb -f "$deb" Depends)"
done
run_as_root dpkg -i "${debs[@]}" >/dev/null
for deb in "${debs[@]}"; do
  program=$(dpkg-deb -f "$deb" Package)
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/bin/$program" | cmp - "/usr/bin/$program"
  echo "/usr/bin/$program is the one in $deb ($(dpkg-query -W -f='${Version}' "$program"))"
done

CURVES_EVENT_HOOK="$PWD/build/tests/libevent_hook.so" \
  python3 tests/e2e/installed_smoke.py $(scripts/programs.sh | sed 's|^|/usr/bin/|')
