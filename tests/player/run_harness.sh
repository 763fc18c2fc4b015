#!/usr/bin/env bash
# Runs the tier-1 harness page in headless Chromium and passes when its last line reports no
# failure. The page runs its players on a manual clock; the virtual time budget is only there to
# keep the page alive while it polls for its decodes (the page's own waits are bounded).
# usage: run_harness.sh PLAYER   (the joined player script, which the page loads as vnplayer.js)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
player=$1
chromium=${CHROMIUM:-$(command -v chromium || true)}
if [ -z "$chromium" ]; then echo "chromium is not installed (scripts/deps.sh installs it)"; exit 1; fi
profile=$(mktemp -d)
page=$(mktemp -d)
trap 'rm -rf "$profile" "$page"' EXIT
cp "$here/harness.html" "$here/harness_cases.js" "$here/zpk_bytes.js" "$page/"
cp "$player" "$page/vnplayer.js"
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$profile" --allow-file-access-from-files)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
dom=$(timeout 120 "$chromium" "${flags[@]}" --virtual-time-budget=3600000 --dump-dom "file://$page/harness.html" 2>/dev/null)
results=$(printf '%s\n' "$dom" | python3 -c 'import html, re, sys
m = re.search(r"<pre id=\"results\">(.*?)</pre>", sys.stdin.read(), re.S)
print(html.unescape(m.group(1)) if m else "")')
printf '%s\n' "$results"
summary=$(printf '%s\n' "$results" | grep -E '^[0-9]+ passed, [0-9]+ failed$' | tail -1)
if [ -z "$summary" ]; then echo "the harness did not finish"; exit 1; fi
case "$summary" in *" 0 failed") exit 0 ;; *) exit 1 ;; esac
