#!/usr/bin/env bash
# Builds both viewers for the browser and writes the static site to
# build-web/site/ (index.html, flakeview.html, fillview.html, their .js and
# .wasm, the pages' script and style, and the start page's two pictures,
# which the Linux build exports). Installs what is missing: Debian's
# emscripten and chromium (and nodejs/npm where there is no Node.js), and the
# browser tests' driver from the npm registry, pinned by
# tests/web/package-lock.json (the system's Chromium is used; no browser is
# downloaded). Runs as root (or through sudo) when something must be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium cmake make python3 libstb-dev)  # libstb-dev: the PNG encoder
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  echo "installing: ${missing[*]}"
  run_as_root apt-get update -qq
  run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

# emcc's JavaScript optimiser needs the acorn parser from Debian's own Node.js
# module folder, which Node.js does not search by itself.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j2

# The start page's pictures, exported by the programs themselves (the Linux
# build's --png), twice the size the page shows them, for screens with more
# than one pixel a CSS pixel.
if [ ! -f build/CMakeCache.txt ]; then
  scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build -j2 --target flakeview fillview >/dev/null
printf '4\n' | build/flakeview --size 480 --png build-web/site/flakeview.png >/dev/null
printf 'D\n5\n' | build/fillview --size 480 --png build-web/site/fillview.png >/dev/null
echo "site: build-web/site ($(ls build-web/site | tr '\n' ' '))"
