#!/usr/bin/env bash
# Measures the built page's download size and first frame (bench/web/budget.js); TB_WEB_BUDGET=0 skips.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
[ "${TB_WEB_BUDGET:-1}" = 0 ] && exit 0
NODE_PATH=$("$here/tools/web/node-modules.sh") node "$here/bench/web/budget.js" "$1" "${TB_WEB_BUDGET_LOADS:-5}"
