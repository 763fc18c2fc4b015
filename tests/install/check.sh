# Sourced by the install test scripts: `work` is a scratch folder removed on exit, and
# `check DESCRIPTION COMMAND...` counts the commands that fail. End with `exit $failures`.
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  if ! "${@:2}"; then echo "FAILED: $1"; failures=$((failures + 1)); fi
}
# Prints nothing and succeeds when the command succeeds silently; otherwise shows what it said.
quiet() {
  local said
  said=$("$@" 2>&1) && [ -z "$said" ] && return 0
  printf '%s\n' "$said"
  return 1
}
# The files every install holds, relative to its prefix.
installed_files=(
  bin/zpk bin/zpkmake
  share/applications/varnelio.desktop
  share/mime/packages/varnelio.xml
  share/man/man1/zpk.1 share/man/man1/zpkmake.1
)
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do installed_files+=("share/icons/hicolor/${size}x${size}/apps/varnelio.png"); done
