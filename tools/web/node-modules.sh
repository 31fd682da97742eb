#!/usr/bin/env bash
# Installs the npm modules of package-lock.json (npm ci) into a cache outside the clone, keyed by
# the lock file, and prints the node_modules folder to put on NODE_PATH.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache_root=${TB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tissueball-web}
dir=$cache_root/node-$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-16)
if [ ! -f "$dir/.complete" ]; then
  mkdir -p "$cache_root"
  exec 9>"$cache_root/.node-lock"
  flock 9
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$here/package.json" "$here/package-lock.json" "$dir/"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >&2)
    touch "$dir/.complete"
  fi
fi
echo "$dir/node_modules"
