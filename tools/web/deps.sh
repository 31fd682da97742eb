#!/usr/bin/env bash
# Builds the libraries the web version links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype,
# zlib, libwebp, tinyxml2, JsonCpp) with emscripten from Debian's source packages, into a prefix cached
# outside the clone and keyed by this recipe, and prints that prefix on standard output.
# emscripten's own ports download their sources at build time, which cannot work here.
# Usage: tools/web/deps.sh   (TB_WEB_CACHE overrides the cache folder)
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
jobs=${TB_WEB_JOBS:-4}

# Source versions: the plain release ones (the security pool serves no sources).
sources=(
  "zlib=1:1.2.13.dfsg-1"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "tinyxml2=9.0.0+dfsg-3.1"
  "libjsoncpp=1.9.5-4"
  "libwebp=1.2.4-0.2+deb12u1"
)

cache_root=${TB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tissueball-web}
recipe=$( { cat "$0" "$here/env.sh"; emcc --version 2>/dev/null | sed -n 1p; } | sha256sum | cut -c1-16)
prefix=$cache_root/prefix-$recipe
log() { echo "web deps: $*" >&2; }

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache_root"
# Two builds at once (two clones, CI beside a developer) share the cache: one builds, the other waits.
exec 9>"$cache_root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# shellcheck source=env.sh
. "$here/env.sh"

# Source lists with deb-src, in a private apt configuration: the machine's own stays as it is.
apt_dir=$cache_root/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/empty.list"
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" } !/security/ && /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
  done
} >"$apt_dir/parts/deb-src.sources"
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /' >"$apt_dir/deb-src.list" || true
else
  : >"$apt_dir/deb-src.list"
fi
apt_opts=(-o APT::Sandbox::User=root -o "Dir::Etc::sourcelist=$apt_dir/deb-src.list" -o "Dir::Etc::sourceparts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")

src_root=$cache_root/src
mkdir -p "$src_root"
fetch() {  # fetch NAME=VERSION: unpacked (patches applied) into $src_root/NAME-VERSION
  local pinned=$1 name=${1%%=*} version=${1#*=}
  local dir=$src_root/$name-${version//[:+~]/_}
  if [ ! -f "$dir/.unpacked" ]; then
    if [ ! -f "$apt_dir/.updated" ]; then
      log "reading the source lists"
      apt-get "${apt_opts[@]}" -qq update >&2
      touch "$apt_dir/.updated"
    fi
    rm -rf "$dir" "$dir.dl"
    mkdir -p "$dir.dl"
    log "fetching the source of $pinned"
    (cd "$dir.dl" && apt-get "${apt_opts[@]}" -qq source "$pinned" >&2)
    local unpacked
    unpacked=$(find "$dir.dl" -mindepth 1 -maxdepth 1 -type d)
    [ -n "$unpacked" ] || { log "no source unpacked for $pinned"; exit 1; }
    mv "$unpacked" "$dir"
    rm -rf "$dir.dl"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

for tool in dpkg-source; do
  command -v "$tool" >/dev/null || { log "$tool missing (package dpkg-dev)"; exit 1; }
done

rm -rf "$prefix" "$prefix.build"
mkdir -p "$prefix" "$prefix.build"
work=$prefix.build

copy_source() {  # copy_source SOURCE_DIR NAME: a scratch copy, so a build never changes the cached source
  rm -rf "$work/$2-src"
  cp -a "$1" "$work/$2-src"
  echo "$work/$2-src"
}

cmake_lib() {  # cmake_lib SOURCE_DIR NAME [cmake args...]
  local name=$2 src; src=$(copy_source "$1" "$2"); shift 2
  log "building $name"
  emcmake cmake -S "$src" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$TB_WEB_CFLAGS" -DCMAKE_CXX_FLAGS="$TB_WEB_CFLAGS -fexceptions" "$@" >"$work/$name.log" 2>&1 \
    || { tail -40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" --parallel "$jobs" >>"$work/$name.log" 2>&1 \
    && cmake --install "$work/$name" >>"$work/$name.log" 2>&1 \
    || { tail -40 "$work/$name.log" >&2; exit 1; }
}

start=$SECONDS
# zlib's CMake script wants Windows files that the Debian source leaves out; its configure serves.
zlib_src=$(copy_source "$(fetch "${sources[0]}")" zlib)
log "building zlib"
(cd "$zlib_src" && CFLAGS="$TB_WEB_CFLAGS" emconfigure ./configure --static --prefix="$prefix" \
   && emmake make -j "$jobs" libz.a && emmake make install) >"$work/zlib.log" 2>&1 \
  || { tail -40 "$work/zlib.log" >&2; exit 1; }

freetype_src=$(fetch "${sources[1]}")
cmake_lib "$freetype_src" freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

sdl_src=$(fetch "${sources[2]}")
cmake_lib "$sdl_src" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

# WebP: the pictures travel as lossless WebP, a third smaller than the best PNG.
webp_src=$(fetch "${sources[8]}")
cmake_lib "$webp_src" webp -DWEBP_ENABLE_SIMD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF

image_src=$(fetch "${sources[3]}")
cmake_lib "$image_src" sdl2_image -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON \
  -Dwebp_LIBRARY="$prefix/lib/libwebp.a" -Dwebp_INCLUDE_PATH="$prefix/include" \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF

ttf_src=$(fetch "${sources[4]}")
cmake_lib "$ttf_src" sdl2_ttf -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

mixer_src=$(fetch "${sources[5]}")
cmake_lib "$mixer_src" sdl2_mixer -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON \
  -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF

tinyxml_src=$(fetch "${sources[6]}")
cmake_lib "$tinyxml_src" tinyxml2 -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF

jsoncpp_src=$(fetch "${sources[7]}")
cmake_lib "$jsoncpp_src" jsoncpp -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
  -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF

rm -rf "$work"
touch "$prefix/.complete"
log "libraries built in $((SECONDS - start)) s into $prefix"
echo "$prefix"
