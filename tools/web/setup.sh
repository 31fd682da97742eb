#!/usr/bin/env bash
# Installs what the web build and its browser test need, when missing: Debian's emscripten,
# Chromium and tools, and the npm modules of package-lock.json (into a cache outside the clone).
# Prints nothing when all is there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

packages=(
  emscripten dpkg-dev cmake ninja-build
  python3 python3-fonttools optipng webp brotli gzip librsvg2-bin
  chromium nodejs npm
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node from elsewhere stands in for Debian's nodejs and npm.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
