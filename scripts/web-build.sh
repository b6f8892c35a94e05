#!/usr/bin/env bash
# Builds both viewers for the browser and writes the static site to
# build-web/site/ (index.html, flakeview.html, fillview.html, their .js and
# .wasm, the pages' script and style, the start page's two pictures, which
# the Linux build exports, the web app's manifest and icons, and its service
# worker, stamped with a hash of the build). Installs what is missing: Debian's
# emscripten and chromium (and nodejs/npm where there is no Node.js), and the
# browser tests' driver from the npm registry, pinned by
# tests/web/package-lock.json (the system's Chromium is used; no browser is
# downloaded). Runs as root (or through sudo) when something must be installed.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/image-libraries.sh"
cd "$(dirname "$0")/.."
images=$PWD/build-web/image-libraries

# libstb-dev: the PNG encoder and the text rasteriser; fonts-dejavu-core: the
# typeface the programs carry; fonttools: the letters of it they carry;
# dpkg-dev: apt-get source unpacks giflib's source with it.
packages=(emscripten chromium cmake make python3 libstb-dev fonts-dejavu-core fonttools dpkg-dev)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

# The package lists are updated once: with the deb-src entries when the
# source packages are still to be fetched, else by ensure_packages.
if ! image_libraries_ready "$images" gif; then
  add_source_entries
  [ -n "$(missing_packages "${packages[@]}")" ] || run_as_root apt-get update -qq
fi
ensure_packages "${packages[@]}"

(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

# emcc's JavaScript optimiser needs the acorn parser from Debian's own Node.js
# module folder, which Node.js does not search by itself.
export NODE_PATH=/usr/share/nodejs
# giflib for the browser: a static library from Debian's source package
# (scripts/image-libraries.sh).
build_image_libraries "$images" emcc emar emcmake cmake
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DIMAGE_LIBRARIES_PREFIX="$images/install" >/dev/null
cmake --build build-web -j"$(nproc)"

# The start page's pictures, exported by the programs themselves (the Linux
# build's --png), twice the size the page shows them, for screens with more
# than one pixel a CSS pixel.
if [ ! -f build/CMakeCache.txt ]; then
  scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
programs=$(scripts/programs.sh)
# shellcheck disable=SC2086
cmake --build build -j"$(nproc)" --target $programs icon_png >/dev/null
for program in $programs; do
  printf "$(scripts/programs.sh sample "$program")" |
    "build/$program" --size 480 --png "build-web/site/$program.png" >/dev/null
done

# The installed app's icons, from flakeview's icon art: 192 and 512 pixels,
# and 512 with room around it for launchers that cut icons to a circle.
build/icon_png flakeview 192 build-web/site/icon-192.png
build/icon_png flakeview 512 build-web/site/icon-512.png
build/icon_png flakeview 512 build-web/site/icon-512-maskable.png maskable

# Last, once every file is there: the service worker that keeps them all
# for use without a network, named after a hash of the build.
python3 scripts/stamp-service-worker.py build-web/site
echo "site: build-web/site ($(ls build-web/site | tr '\n' ' '))"
