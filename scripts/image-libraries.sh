# shellcheck shell=bash
# giflib and libwebp as static libraries for a cross build (Windows, the
# browser), made from Debian's source packages once and kept in a folder of
# that build; the browser's (CC emcc) takes giflib alone, as its page
# records GIF only. Sourced after lib.sh:
#   build_image_libraries DIR CC AR CMAKE...
# CC and AR build giflib (its own Makefile); CMAKE... is the command that
# configures a CMake project for the target (cmake with a toolchain file, or
# emcmake cmake), for libwebp. DIR/install then holds include/ and lib/,
# which the project's CMake reads as IMAGE_LIBRARIES_PREFIX.

# image_libraries_ready DIR [gif]: gif for giflib alone.
image_libraries_ready() {
  [ -f "$1/install/lib/libgif.a" ] && { [ "${2:-}" = gif ] ||
    { [ -f "$1/install/lib/libwebpmux.a" ] && [ -f "$1/install/lib/libwebpdemux.a" ]; }; }
}

build_image_libraries() {
  local dir=$1 cc=$2 ar=$3
  shift 3
  local only=
  [[ "$cc" != emcc ]] || only=gif
  image_libraries_ready "$dir" $only && return 0
  rm -rf "$dir"
  mkdir -p "$dir/install/include" "$dir/install/lib"
  local gif webp log=$dir/build.log
  logged() { "$@" >>"$log" 2>&1 || { cat "$log"; exit 1; }; }
  if [ -n "$only" ]; then
    (cd "$dir" && logged apt-get source -qq -o APT::Sandbox::User=root giflib)
  else
    (cd "$dir" && logged apt-get source -qq -o APT::Sandbox::User=root giflib libwebp)
  fi
  gif=$(find "$dir" -mindepth 1 -maxdepth 1 -type d -name 'giflib-*')
  echo "building $(basename "$gif") for the target"
  # The library alone: its tools are not wanted and would not link there.
  logged make -C "$gif" CC="$cc" AR="$ar" CFLAGS="-std=gnu99 -O2 -Wall" libgif.a
  cp "$gif/gif_lib.h" "$dir/install/include/"
  cp "$gif/libgif.a" "$dir/install/lib/"
  [ -z "$only" ] || return 0
  webp=$(find "$dir" -mindepth 1 -maxdepth 1 -type d -name 'libwebp-*')
  echo "building $(basename "$webp") for the target"
  # libwebp's encoder, decoder, mux and demux, no tools.
  logged "$@" -S "$webp" -B "$dir/webp-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$dir/install" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF \
    -DWEBP_USE_THREAD=ON -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=ON
  logged cmake --build "$dir/webp-build" -j"$(nproc)"
  logged cmake --install "$dir/webp-build"
}
