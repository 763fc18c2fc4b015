#!/usr/bin/env bash
# Installs playwright-core at the version the player's browser tests lock into BUILD/bench-node
# (again only when the lock file changed) and runs the first-frame benchmark with BUILD's zpk.
# usage: bench/player/first_frame.sh BUILD [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
lock="$here/../../tests/player"
node_dir="$build/bench-node"
mkdir -p "$node_dir"
if ! cmp -s "$lock/package-lock.json" "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  cp "$lock/package.json" "$lock/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
NODE_PATH="$node_dir/node_modules" timeout 900 node "$here/first_frame.js" "$build/cli/zpk" "${2:-9}"
