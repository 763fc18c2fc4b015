#!/usr/bin/env bash
# zpk options: every clamp the dialogs apply, the values it prints agree with zpk info, and a
# refused value leaves the project file byte for byte as it was.
source "$(dirname "$0")/check.sh"
data=$2
p="$work/p.zpk"
"$zpk" new "$p" >/dev/null

# The value of KEY in `zpk options --json` after running it with the given options.
value_after() {
  local key=$1; shift
  "$zpk" options "$p" "$@" --json | python3 -c "import json,sys; print(json.load(sys.stdin)['$key'])"
}
expect() {   # expect KEY VALUE OPTIONS...
  local key=$1 want=$2; shift 2
  local got
  got=$(value_after "$key" "$@")
  check "$* gives $key = $want (got $got)" test "$got" = "$want"
}

expect title "Spring" --title Spring
expect title "Spring" --title ""                       # an empty text keeps the stored one
expect applet_width 320 --applet-size 320x240
expect applet_height 240
expect applet_width 10000 --applet-size 70000x65536   # the whole value is clamped, not its low 16 bits
expect applet_height 10000
expect applet_width 10000 --applet-size 10001x1
expect applet_width 10000 --applet-size -1x1
expect transition automatic --transition automatic
expect transition "on mouse click" --transition click
expect interval_ms 10000 --interval 20000
expect interval_ms 250 --interval 250
expect startup ping-pong --startup ping-pong
expect wrap_tracks True --wrap-tracks on
expect zoom_factor 1 --zoom-factor 0.5
expect zoom_factor 2.5 --zoom-factor 2.5
expect delay_ms 128 --delay 100
expect delay_ms 131072 --delay 100001
expect delay_ms 131072 --delay -1
expect snap 32767 --snap -1
expect snap 32767 --snap 70000
expect snap 5 --snap 5
expect snap off --snap off
expect scrolling True --scrolling on
expect scroll_mode ping-pong --scroll-mode ping-pong

author=$(python3 -c "print('\u00e9' * 300)")
"$zpk" options "$p" --author "$author" >/dev/null
check "a 300-character author is stored as at most 254 bytes of whole characters" python3 - "$zpk" "$p" <<'PY'
import json, subprocess, sys
out = subprocess.run([sys.argv[1], "options", sys.argv[2], "--json"], capture_output=True, check=True).stdout
author = json.loads(out.decode("utf-8", "strict"))["author"]
assert author == "\u00e9" * 127, len(author.encode())
PY

# Refused values: one line on stderr, exit status 1, the file untouched.
cp "$p" "$work/before.zpk"
for refused in "--transition sideways" "--delay abc" "--applet-size 10" "--applet-size 10xabc" \
               "--zoom-factor nan" "--zoom-factor x" "--wrap-tracks yes" "--snap many" "--startup later" \
               "--tracks 2" "--interval 1.5"; do
  # shellcheck disable=SC2086
  "$zpk" options "$p" --title Changed $refused >/dev/null 2>"$work/err.txt"
  status=$?
  check "$refused is refused" test $status -eq 1
  check "$refused says why on one line" test "$(wc -l < "$work/err.txt")" -eq 1
  check "$refused leaves the file as it was" cmp -s "$p" "$work/before.zpk"
done

# A film-strip thumbnail snapped at its frame count: the applet shows one piece.
cp "$data/animated_4x50x40.gif" "$work/walk.gif"
"$zpk" thumbnail "$p" "$work/walk.gif" >/dev/null
expect applet_width 200
expect applet_width 50 --scrolling on --snap 4
expect applet_height 40
expect applet_width 300 --snap 2 --applet-size 300x40   # a size given here wins

# Tracks need frames; then the options and zpk info agree.
"$zpk" add-frames "$p" "$work/walk.gif" >/dev/null
expect tracks 2 --tracks 2
expect tracks 4 --tracks 9
"$zpk" info "$p" --json > "$work/info.json"
"$zpk" options "$p" --json > "$work/options.json"
check "zpk info shows the same file options" python3 - "$work/info.json" "$work/options.json" <<'PY'
import json, sys
info = json.load(open(sys.argv[1]))["file"]
options = json.load(open(sys.argv[2]))
for key in ("title", "author", "applet_width", "applet_height", "transition"):
    assert info[key] == options[key], (key, info[key], options[key])
PY
exit $failures
