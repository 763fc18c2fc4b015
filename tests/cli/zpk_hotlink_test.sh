#!/usr/bin/env bash
# zpk hotlink: add with copies along the grid, set, delete with similar ones, list; what lands in
# the project as `zpk info` reads it; and that every failure leaves the project file as it was.
source "$(dirname "$0")/check.sh"
data=$2
seed_project=$3   # four frames with a layout block, as the tool writes it

# Twelve frames in 3 tracks of 4 columns: the seed's four frames, then eight real JPEG frames.
cp "$seed_project" "$work/p.zpk"
"$zpk" add-frames "$work/p.zpk" "$data/animated_4x50x40.gif" "$data/animated_4x50x40.gif" >/dev/null
check "the layout block is set to 3 tracks x 4 columns" python3 - "$work/p.zpk" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
# u8 1, u32 images, u16 mode, u16 columns, u16 tracks, u16 1, three zero bytes
single = struct.pack(">BIHHHH3x", 1, 12, 1, 12, 1, 1)
at = data.find(single)
assert at >= 0 and data.find(single, at + 1) < 0
data[at:at + 16] = struct.pack(">BIHHHH3x", 1, 12, 2, 4, 3, 1)
open(path, "wb").write(data)
PY

# The JSON of `zpk info`: the animation's hotlinks as (frames, rectangle, action) rows.
hotlinks() {
  "$zpk" info "$work/p.zpk" --json | python3 -c '
import json, sys
doc = json.load(sys.stdin)
for table in doc["hotlink_tables"]:
    for h in table["hotlinks"]:
        r, a = h["rectangle"], h["action"]
        print("|".join(str(v) for v in (h["frames"], r["left"], r["top"], r["width"], r["height"], a["code"],
                                        a.get("url", a.get("file", "")), a.get("target_frame", "-"))))
'
}

"$zpk" hotlink add "$work/p.zpk" --frame 5 --rect 1000,2000,3000,4000 --url https://www.example.com/ --target "" \
  --copy row > "$work/out.txt"
check "add with a row copy succeeds" test $? -eq 0
check "add names the copies" grep -qx "hotlink 1 on frame 5, copied to frames 4, 6, 7" "$work/out.txt"
hotlinks > "$work/rows.txt"
check "frames 4-7 carry equal rectangles, link to HTML, _blank" python3 - "$work/rows.txt" <<'PY'
import sys
rows = sorted(line.rstrip("\n").split("|") for line in open(sys.argv[1]))
assert [r[0] for r in rows] == ["4-4", "5-5", "6-6", "7-7"], rows
for r in rows:
    assert r[1:] == ["1000", "2000", "3000", "4000", "2 link to HTML", "https://www.example.com/", "_blank"], r
PY

"$zpk" hotlink set "$work/p.zpk" --id 1 --url https://www.example.com/ --copy row > "$work/out.txt"
check "a repeated copy does not double" test "$(hotlinks | wc -l)" -eq 4
"$zpk" hotlink set "$work/p.zpk" --id 1 --file next.zpk --copy column > "$work/out.txt"
check "set names the column copies" grep -qx "hotlink 1 on frame 5, copied to frames 1, 9" "$work/out.txt"
check "set changed the action" bash -c "'$zpk' hotlink list '$work/p.zpk' --frame 5 | grep -qx 'hotlink 1 on frame 5 at 1000,2000,3000,4000: file next.zpk'"
check "the column copies carry the file" test "$(hotlinks | grep -c '|0 replace file|next.zpk|')" -eq 3

# Pixels of the decoded 50 x 40 frame.
"$zpk" hotlink add "$work/p.zpk" --frame 8 --pixels --rect 5,4,20,16 --file a.zpk > "$work/out.txt"
check "a pixel rectangle is stored in ten-thousandths" bash -c \
  "'$zpk' hotlink list '$work/p.zpk' --frame 8 | grep -q '^hotlink [0-9]* on frame 8 at 1000,1000,4000,4000: file a.zpk$'"

# Delete similar: the same rectangle on frames 0, 1 and 2.
for frame in 0 1 2; do "$zpk" hotlink add "$work/p.zpk" --frame $frame --rect 0,0,500,500 --file s.zpk >/dev/null; done
id_on() { "$zpk" hotlink list "$work/p.zpk" --frame "$1" | grep ' at 0,0,500,500:' | cut -d' ' -f2; }
cp "$work/p.zpk" "$work/three.zpk"
"$zpk" hotlink delete "$work/p.zpk" --id "$(id_on 1)" > "$work/out.txt"
check "delete without --similar removes one" test -z "$(id_on 1)" -a -n "$(id_on 0)" -a -n "$(id_on 2)"
cp "$work/three.zpk" "$work/p.zpk"
"$zpk" hotlink delete "$work/p.zpk" --id "$(id_on 1)" --similar > "$work/out.txt"
check "delete --similar reports the frames" grep -q "on frame 1, and those at the same place on frames 0, 2$" "$work/out.txt"
check "delete --similar removes all three" test -z "$(id_on 0)$(id_on 1)$(id_on 2)"
check "the other hotlinks stay" test "$(hotlinks | wc -l)" -eq 7

# Failures: one line, exit 1, the project untouched.
cp "$work/p.zpk" "$work/before.zpk"
fails() {
  local what=$1 expected=$2; shift 2
  "$zpk" hotlink "$@" 2> "$work/err.txt" >/dev/null
  check "$what exits 1" test $? -eq 1
  check "$what says why" grep -q -- "$expected" "$work/err.txt"
  check "$what is one line" test "$(wc -l < "$work/err.txt")" -eq 1
  check "$what leaves the file" cmp -s "$work/p.zpk" "$work/before.zpk"
}
fails "a frame that does not exist" "frame 12 does not exist" add "$work/p.zpk" --frame 12 --rect 0,0,100,100 --file a.zpk
fails "a side of 3" "each side must be above 3" add "$work/p.zpk" --frame 0 --rect 0,0,3,100 --file a.zpk
fails "a rectangle past 10000" "outside 0..10000" add "$work/p.zpk" --frame 0 --rect 9000,0,1001,100 --file a.zpk
fails "a value above 10000" "from 0 to 10000" add "$work/p.zpk" --frame 0 --rect 0,0,10001,100 --file a.zpk
fails "a negative value" "four whole numbers" add "$work/p.zpk" --frame 0 --rect -1,0,100,100 --file a.zpk
fails "pixels past the frame" "outside the 50 x 40 pixels" add "$work/p.zpk" --frame 5 --pixels --rect 40,0,11,10 --file a.zpk
fails "pixels of an undecodable frame" "cannot be decoded" add "$work/p.zpk" --frame 0 --pixels --rect 0,0,10,10 --file a.zpk
fails "an unknown id for set" "no hotlink 99" set "$work/p.zpk" --id 99 --file a.zpk
fails "an unknown id for delete" "no hotlink 99" delete "$work/p.zpk" --id 99
fails "both actions" "either --file" add "$work/p.zpk" --frame 0 --rect 0,0,100,100 --file a.zpk --url u
fails "a target for a file" "--target goes with --url" add "$work/p.zpk" --frame 0 --rect 0,0,100,100 --file a.zpk --target x
fails "an unknown copy" "column, row or all" add "$work/p.zpk" --frame 0 --rect 0,0,100,100 --file a.zpk --copy diagonal
fails "a URL longer than a field" "limited to 255" add "$work/p.zpk" --frame 0 --rect 0,0,100,100 --url "$(printf 'u%.0s' {1..256})"
fails "an option of another subcommand" "unknown option --similar" add "$work/p.zpk" --frame 0 --similar
fails "no subcommand" "give add, set, delete or list" frobnicate "$work/p.zpk"

# A copy that finds no other frame says so.
"$zpk" new "$work/single.zpk" >/dev/null
"$zpk" add-frames "$work/single.zpk" "$data/single_image.gif" >/dev/null
check "a copy in a one-frame grid copies nothing" bash -c "'$zpk' hotlink add '$work/single.zpk' --frame 0 --rect 0,0,100,100 --file a.zpk --copy all | grep -qx 'hotlink 1 on frame 0, copied to no frames (the grid has no other frame there)'"
# Fixed tracks kept as frames come: 4 frames in 2 tracks, 2 more added, show as 2 tracks of 3
# columns; the stored columns follow and copies walk those 3 columns.
"$zpk" new "$work/fixed.zpk" >/dev/null
"$zpk" add-frames "$work/fixed.zpk" "$data/animated_4x50x40.gif" >/dev/null
"$zpk" options "$work/fixed.zpk" --tracks 2 >/dev/null
"$zpk" add-frames "$work/fixed.zpk" "$data/animated_4x50x40.gif" >/dev/null
check "added frames keep the stored columns current" bash -c "'$zpk' info '$work/fixed.zpk' --json | python3 -c '
import json, sys
def layouts(node):
    if isinstance(node, dict):
        if \"layout\" in node and isinstance(node[\"layout\"], dict): yield node[\"layout\"]
        for value in node.values(): yield from layouts(value)
    elif isinstance(node, list):
        for value in node: yield from layouts(value)
found = [(l[\"images\"], l[\"tracks\"], l[\"columns\"]) for l in layouts(json.load(sys.stdin))]
assert found == [(8, 2, 4)], found'"
"$zpk" options "$work/fixed.zpk" --tracks 3 >/dev/null   # 8 frames: 2 columns, frames 6 and 7 not played
check "a row copy reaches the frames shown in that track" bash -c "'$zpk' hotlink add '$work/fixed.zpk' --frame 2 --rect 0,0,100,100 --file a.zpk --copy row | grep -qx 'hotlink 1 on frame 2, copied to frames 3, 7'"
check "a copy to all reaches every frame" bash -c "'$zpk' hotlink add '$work/fixed.zpk' --frame 0 --rect 200,200,100,100 --file a.zpk --copy all | grep -qx 'hotlink 4 on frame 0, copied to frames 1, 2, 3, 4, 5, 6, 7'"

check "help for hotlink" bash -c "'$zpk' hotlink --help | grep -q 'usage: zpk hotlink add'"

exit $failures
