#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the programs and the
# tests need and this machine lacks. Runs as root (or through sudo).
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libgtest-dev freeglut3-dev libglu1-mesa-dev   # build
  libx11-dev                                    # build: window icon
  libstb-dev                                    # build: the PNG encoder
  xvfb xdotool x11-apps x11-utils                # end-to-end tests: X server, keys, screenshots
  libxml2-utils                                 # end-to-end tests: xmllint reads the SVG
  desktop-file-utils man-db groff-base dpkg-dev  # install and package checks
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
echo "installing: ${missing[*]}"
run_as_root apt-get update -qq
run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
