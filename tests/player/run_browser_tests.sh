#!/usr/bin/env bash
# Installs playwright-core and pngjs at the versions of package-lock.json into NODE_DIR (again only
# when the lock file changed) and runs the browser tests on the fixtures in FIXTURES with PLAYER,
# the joined player script.
# usage: run_browser_tests.sh NODE_DIR FIXTURES ZPK SOURCE_DIR PLAYER
set -euo pipefail
node_dir=$1
fixtures=$2
zpk=$3
source_dir=$4
player=$5
here="$source_dir/tests/player"
for tool in node npm chromium; do
  command -v "$tool" > /dev/null || { echo "$tool is not installed (scripts/deps.sh installs it)"; exit 1; }
done
mkdir -p "$node_dir"
if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
export NODE_PATH="$node_dir/node_modules"
export VN_FIXTURES=$fixtures VN_ZPK=$zpk VN_SOURCE=$source_dir VN_PLAYER=$player
export VN_SCREENSHOT="$fixtures/../published_player.png"
cd "$here/browser"
node --test playback.test.js links.test.js hostile.test.js differential.test.js streaming.test.js decoding.test.js
