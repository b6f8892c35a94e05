#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the programs and the
# tests need and this machine lacks. Runs as root (or through sudo).
set -euo pipefail
. "$(dirname "$0")/lib.sh"

packages=(
  build-essential cmake pkg-config python3
  libgtest-dev freeglut3-dev libglu1-mesa-dev   # build
  libx11-dev                                    # build: window icon
  libstb-dev                                    # build: the PNG encoder, the text rasteriser
  libgif-dev libwebp-dev                        # build: the GIF and WebP animation encoders
  fonts-dejavu-core fonttools                   # build: the typeface the programs carry, its letters
  xvfb xdotool x11-apps x11-utils                # end-to-end tests: X server, keys, screenshots
  x11-xserver-utils                             # end-to-end tests: xrdb sets the display scale
  libxml2-utils                                 # end-to-end tests: xmllint reads the SVG
  desktop-file-utils man-db groff-base dpkg-dev  # install and package checks
)

ensure_packages "${packages[@]}"
