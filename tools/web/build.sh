#!/usr/bin/env bash
# Builds the web version into DIR: a folder of static files, index.html at its top, that any web
# server can serve (serve.js serves it on localhost, with its precompressed copies). Installs what
# it needs first, as tools/setup.sh does, and prints the download budget.
# Usage: tools/web/build.sh DIR
#   TB_NATIVE_BUILD  the native build whose Resources are packed (default: build/ of the clone)
#   TB_WEB_BUILD     the emscripten build folder (default: build-web/ of the clone)
#   TB_WEB_JOBS      parallel jobs (default: TB_JOBS, else all cores)
#   TB_WEB_BUDGET=0  skip measuring the page in Chromium
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -ne 1 ]; then
  echo "usage: tools/web/build.sh DIR" >&2
  exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)
native=${TB_NATIVE_BUILD:-$here/build}
webbuild=${TB_WEB_BUILD:-$here/build-web}
export TB_WEB_JOBS=${TB_WEB_JOBS:-${TB_JOBS:-$(nproc)}}
start=$SECONDS

"$here/tools/web/setup.sh"
# shellcheck source=env.sh
. "$here/tools/web/env.sh"

# The resources come from a native build (the generators run natively).
if [ ! -f "$native/CMakeCache.txt" ]; then
  "$here/tools/setup.sh" --play "$native" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$native" --parallel "$TB_WEB_JOBS" --target resources_dat resources

prefix=$(TB_WEB_JOBS=$TB_WEB_JOBS "$here/tools/web/deps.sh")

generator=()
command -v ninja >/dev/null && [ ! -f "$webbuild/Makefile" ] && generator=(-G Ninja)
emcmake cmake -S "$here" -B "$webbuild" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DTB_WEB_PREFIX="$prefix" -DTB_NATIVE_RESOURCES="$native/Resources" >/dev/null
cmake --build "$webbuild" --parallel "$TB_WEB_JOBS"

# The page: our own HTML, CSS and scripts, what emcc made and the resources in packs, named by
# their hashes, with the icons, the manifest, the service worker and compressed copies to serve.
node "$here/tools/web/publish.js" --page "$here/hosts/web/page" --emcc "$webbuild" --stage "$webbuild/stage" \
  --icon "$here/art/host/icon.svg" "$out"
echo "web: built into $out in $((SECONDS - start)) s"

"$here/tools/web/budget.sh" "$out"
