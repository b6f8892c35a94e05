#!/usr/bin/env bash
# Cross-builds the Windows programs on Debian 12, as root (or through sudo):
#   build-windows/flakeview.exe, build-windows/fillview.exe   64-bit, static
#   build-windows/curveviewers-<version>-win64.zip            both, with a README
# Installs what it needs from Debian's packages, builds freeglut for Windows
# from Debian's own source package once (kept in build-windows/freeglut), and
# giflib and libwebp likewise (build-windows/image-libraries), then
# builds the project with the MinGW-w64 tool chain (cmake/mingw-w64-x86_64.cmake).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/image-libraries.sh"
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
toolchain=$root/cmake/mingw-w64-x86_64.cmake
freeglut=$out/freeglut
freeglut_config=$freeglut/install/lib/cmake/FreeGLUT/FreeGLUTConfig.cmake
images=$out/image-libraries

packages=(
  cmake make g++                        # the project's build and its host tools
  mingw-w64                             # the cross compilers, binutils and Windows headers
  libstb-dev                            # the PNG encoder and text rasteriser, headers for the cross build too
  fonts-dejavu-core fonttools           # the typeface the programs carry, its letters
  dpkg-dev                              # apt-get source unpacks with dpkg-source
  wine wine64                           # the tests: the programs under Wine
  xvfb xdotool x11-apps x11-utils python3
)

# The package lists are updated once: with the deb-src entries (lib.sh's
# add_source_entries) when a source package is still to be fetched, and by
# ensure_packages when it installs anything.
if [ ! -f "$freeglut_config" ] || ! image_libraries_ready "$images"; then
  add_source_entries
  [ -n "$(missing_packages "${packages[@]}")" ] || run_as_root apt-get update -qq
fi
ensure_packages "${packages[@]}"

# freeglut for Windows: a static library from Debian's source package.
if [ ! -f "$freeglut_config" ]; then
  rm -rf "$freeglut"
  mkdir -p "$freeglut"
  (cd "$freeglut" && apt-get source -qq -o APT::Sandbox::User=root freeglut)
  source_dir=$(find "$freeglut" -mindepth 1 -maxdepth 1 -type d -name 'freeglut-*')
  echo "building $(basename "$source_dir") for Windows"
  # REPLACE_GLUT installs GL/glut.h as well, the header the programs include.
  logged() { "$@" >>"$freeglut/build.log" 2>&1 || { cat "$freeglut/build.log"; exit 1; }; }
  logged cmake -S "$source_dir" -B "$freeglut/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$freeglut/install" \
    -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON \
    -DFREEGLUT_REPLACE_GLUT=ON
  logged cmake --build "$freeglut/build" -j"$(nproc)"
  logged cmake --install "$freeglut/build"
fi

# giflib and libwebp for Windows: static libraries from Debian's source
# packages (scripts/image-libraries.sh).
build_image_libraries "$images" x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-ar cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain"

# The icon writer runs on this machine during the cross build: the Linux
# build's.
if [ ! -f build/CMakeCache.txt ]; then
  scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build -j"$(nproc)" --target icon_ico >/dev/null
icon_tool=$PWD/build/icon_ico

cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DFreeGLUT_DIR="$(dirname "$freeglut_config")" -DCURVES_ICON_TOOL="$icon_tool" \
  -DIMAGE_LIBRARIES_PREFIX="$images/install"
cmake --build "$out" -j"$(nproc)"
ls -l "$out"/*.exe "$out"/curveviewers-*-win64.zip
