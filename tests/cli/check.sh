# Sourced by the zpk test scripts: `zpk` is the binary under test, `work` a scratch folder removed
# on exit, and `check DESCRIPTION COMMAND...` counts the commands that fail. End with
# `exit $failures`.
set -uo pipefail
zpk=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  if ! "${@:2}"; then echo "FAILED: $1"; failures=$((failures + 1)); fi
}
