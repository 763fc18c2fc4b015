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
# `is_jpeg FILE WIDTH HEIGHT`: the file starts with a JPEG's start-of-image marker, ends with its
# end-of-image marker, and its frame header gives that size. Read by hand so that a file the tool
# wrote is not judged by the tool's own reader.
is_jpeg() {
  python3 - "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
width, height = int(sys.argv[2]), int(sys.argv[3])
if data[:2] != b"\xff\xd8" or data[-2:] != b"\xff\xd9":
    sys.exit("%s: no JPEG start or end marker" % sys.argv[1])
at = 2
while at + 4 <= len(data) and data[at] == 0xFF:
    marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
    # Start-of-frame markers C0-CF, except DHT (C4), JPG (C8) and DAC (CC), hold the size.
    if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
        h, w = struct.unpack(">HH", data[at + 5:at + 9])
        if (w, h) != (width, height):
            sys.exit("%s: %dx%d, not %dx%d" % (sys.argv[1], w, h, width, height))
        sys.exit(0)
    at += 2 + length
sys.exit("%s: no frame header" % sys.argv[1])
PY
}
