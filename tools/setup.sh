#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures and builds.
# Usage: tools/setup.sh [--play] BUILD_DIR [extra cmake args...]
#   TB_JOBS: parallel build jobs (default: all cores).
#   --play: only what playing needs (the game, its resources, the hosts; no tests, benchmarks,
#   fuzzers, JVM host or balance tool), its packages only, and one progress line while building.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
play=0
if [ "${1:-}" = "--play" ]; then play=1; shift; fi
build=${1:-$here/build}; shift || true
jobs=${TB_JOBS:-$(nproc)}

# What the game and its resource build need.
packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libjsoncpp-dev libtinyxml2-dev libpng-dev
  librsvg2-bin libvorbis-dev libmp3lame-dev
  fonts-nanum
)
# What the tests, benchmarks, fuzzers and the JVM host add.
if [ $play -eq 0 ]; then
  packages+=(
    librsvg2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    openjdk-17-jdk-headless
    appstream desktop-file-utils
    xvfb openbox x11-utils
    dpkg-dev lintian
    python3-fonttools
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
if [ $play -eq 1 ]; then
  cmake -S "$here" -B "$build" "${generator[@]}" -DTB_PLAY_ONLY=ON "$@" >/dev/null
else
  cmake -S "$here" -B "$build" "${generator[@]}" -DTB_PLAY_ONLY=OFF "$@" >/dev/null
  cmake --build "$build" --parallel "$jobs"
  exit 0
fi

# One line that counts up; the whole output goes to a log, shown only if the build fails.
log="$build/build.log"
status=0
: >"$log"
cmake --build "$build" --parallel "$jobs" >"$log" 2>&1 &
builder=$!
while kill -0 "$builder" 2>/dev/null; do
  step=$(grep -o '^\[[ 0-9/%]*\]' "$log" 2>/dev/null | tail -n 1 || true)
  printf '\rbuilding %s ' "${step:-...}"
  sleep 0.5
done
wait "$builder" || status=$?
if [ $status -ne 0 ]; then
  printf '\rbuilding failed; the end of %s:\n' "$log"
  tail -n 40 "$log"
  exit $status
fi
printf '\rbuilt %-40s\n' "$(grep -o '^\[[ 0-9/%]*\]' "$log" | tail -n 1 || true)"
