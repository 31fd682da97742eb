#!/usr/bin/env bash
# The web version's tests, run by ./test after the native suite: builds the page (printing its
# budget), checks the cut font against the game's texts and the staged pictures and music
# against the native ones, then plays the page in headless Chromium.
# Usage: tools/web/test.sh [NATIVE_BUILD]   (default: build/ of the clone)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:-$here/build}
webbuild=${TB_WEB_BUILD:-$here/build-web}
dist=$webbuild/dist

TB_NATIVE_BUILD=$native TB_WEB_BUILD=$webbuild "$here/tools/web/build.sh" "$dist"
# The native host draws the title the page's is compared with.
cmake --build "$native" --parallel "${TB_WEB_JOBS:-${TB_JOBS:-$(nproc)}}" --target tissueball-headless

echo "web: the cut font against the game's texts"
TB_CUT_FONT=$webbuild/stage/font/heumnemo162.smf /usr/bin/python3 "$here/tools/web/test_game_texts.py"

echo "web: the staged pictures and music against the native ones"
/usr/bin/python3 "$here/tools/web/test_stage.py" "$native/Resources" "$webbuild/stage"

echo "web: the local server"
node --test "$here/tools/web/serve.test.js"

echo "web: the browser test"
NODE_PATH=$("$here/tools/web/node-modules.sh") node "$here/tools/web/browser-test.js" \
  "$dist" "$native/tissueball-headless" "$native/Resources" "$webbuild/stage" "$webbuild/browser-test"
