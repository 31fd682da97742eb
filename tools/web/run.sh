#!/usr/bin/env bash
# ./run --web: builds the web version and serves it on localhost, printing the address to open.
# Usage: tools/web/run.sh [PORT]   (default 8080, or any free port when that one is taken)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
dist=${TB_WEB_DIST:-$here/build-web/dist}
"$here/tools/web/build.sh" "$dist"
exec node "$here/tools/web/serve.js" "$dist" "${1:-8080}"
