#!/usr/bin/env bash
# zpk zoom: the step plan it prints, what lands in the project, and that every refusal is one line,
# exit status 1 and an untouched project file.
source "$(dirname "$0")/check.sh"
data=$2

cp "$data/animated_4x50x40.gif" "$work/src.gif"   # a 200 x 40 strip
"$zpk" new "$work/p.zpk" >/dev/null
cp "$work/p.zpk" "$work/empty.zpk"

# --plan: every step, pads included, and nothing written.
"$zpk" zoom "$work/p.zpk" "$work/src.gif" --rect 10,5,100,20:1:linear --rect 0,0,40,8:3:geometric:60 --plan > "$work/plan.txt"
check "--plan succeeds" test $? -eq 0
check "plan header" grep -qx "rectangle step left top right bottom" "$work/plan.txt"
check "step 0 is the whole picture" grep -qx "0 0 0 0 200 40" "$work/plan.txt"
check "linear middle step" grep -qx "0 1 5 2 155 33" "$work/plan.txt"
check "last step is the rectangle" grep -qx "0 2 10 5 110 25" "$work/plan.txt"
check "the shorter track is padded" grep -qx "0 4 pad" "$work/plan.txt"
check "geometric halves" grep -qx "1 2 0 0 80 16" "$work/plan.txt"
check "ten steps" test "$(grep -c '^[01] ' "$work/plan.txt")" -eq 10
check "--plan writes nothing" cmp -s "$work/p.zpk" "$work/empty.zpk"

# Generation: the summary line, then tags, frames and layout as info reads them back.
"$zpk" zoom "$work/p.zpk" "$work/src.gif" --rect 10,5,100,20:1:linear --rect 0,0,40,8:3:geometric:60 --size 40x30 > "$work/out.txt"
check "zoom succeeds" test $? -eq 0
check "summary line" grep -Eqx "2 rectangles, 5 columns, 10 frames \(40x30\), [0-9]+ bytes" "$work/out.txt"
"$zpk" info "$work/p.zpk" --json > "$work/info.json"
check "tracks of tagged frames with a fixed-track layout" python3 - "$work/info.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
media = doc["media"]
layout = next(m["layout"] for m in media if "layout" in m)
frames = next(m["frames"] for m in media if "frames" in m)
assert [f["tag"] for f in frames] == [0] * 5 + [1] * 5, frames
assert all(f["format"] == "jpeg" for f in frames)
assert (layout["images"], layout["columns"], layout["tracks"]) == (10, 5, 2), layout
assert layout["mode"].startswith("2"), layout
assert "automatic transition" in doc["file"]["flag_names"]
PY

# The defaults are a new rectangle's: 1 intermediate image, trigonometric, level 75; --json summary.
cp "$work/empty.zpk" "$work/d.zpk"
"$zpk" zoom "$work/d.zpk" "$work/src.gif" --rect 50,10,100,20 --size none --json > "$work/d.json"
check "defaults give 3 frames, JSON summary" python3 - "$work/d.json" <<'PY'
import json, sys
out = json.load(open(sys.argv[1]))
assert (out["rectangles"], out["columns"], out["frames"], out["resized"]) == (1, 3, 3, False), out
assert out["bytes"] > 0
PY
"$zpk" zoom "$work/d.zpk" "$work/src.gif" --rect 50,10,100,20 --plan > "$work/dplan.txt"
check "default progression is trigonometric" grep -qx "0 1 24 4 175 35" "$work/dplan.txt"
"$zpk" zoom "$work/d.zpk" "$work/src.gif" --rect 50,10,100,20 --frames 4 --progression linear --plan > "$work/fplan.txt"
check "--frames and --progression set the defaults" grep -qx "0 1 10 2 190 38" "$work/fplan.txt"

# On an animation that has frames, zpk asks nothing and lays the whole animation out again as one
# track per rectangle: 10 frames + 3 x 3 new = 19 in 3 tracks of 6 columns.
cp "$work/p.zpk" "$work/r.zpk"
"$zpk" zoom "$work/r.zpk" "$work/src.gif" --rect 0,0,40,8 --rect 10,5,100,20 --rect 50,10,100,20 < /dev/null > /dev/null
check "zoom on frames asks nothing" test $? -eq 0
"$zpk" info "$work/r.zpk" --json > "$work/r.json"
check "zoom on frames lays the animation out again" python3 - "$work/r.json" <<'PY'
import json, sys
layout = next(m["layout"] for m in json.load(open(sys.argv[1]))["media"] if "layout" in m)
assert (layout["images"], layout["columns"], layout["tracks"]) == (19, 6, 3), layout
PY

# Refusals: one line on stderr, status 1, the project as it was.
cp "$work/p.zpk" "$work/before.zpk"
many=()
for i in $(seq 101); do many+=(--rect 0,0,10,10); done
refuse() {
  local what=$1 expected=$2
  shift 2
  "$zpk" zoom "$work/p.zpk" "$@" 2> "$work/err.txt" >/dev/null
  check "$what: exit 1" test $? -eq 1
  check "$what: one line" test "$(wc -l < "$work/err.txt")" -eq 1
  check "$what: says why" grep -q -- "$expected" "$work/err.txt"
  check "$what: project untouched" cmp -s "$work/p.zpk" "$work/before.zpk"
}
refuse "101 rectangles" "at most 100" "$work/src.gif" "${many[@]}"
refuse "outside the picture" "reaches outside" "$work/src.gif" --rect 150,0,51,10
refuse "a side of 3" "more than 3 pixels" "$work/src.gif" --rect 0,0,3,10
refuse "frames 0" "1 to 99" "$work/src.gif" --rect 0,0,10,10:0
refuse "frames 100" "1 to 99" "$work/src.gif" --rect 0,0,10,10 --frames 100
refuse "level 4" "5 to 95" "$work/src.gif" --rect 0,0,10,10:1:linear:4
refuse "level 96" "5 to 95" "$work/src.gif" --rect 0,0,10,10 --level 96
refuse "unknown progression" "linear, geometric or trigonometric" "$work/src.gif" --rect 0,0,10,10:1:zigzag
refuse "a bad size" "1 to 9999" "$work/src.gif" --rect 0,0,10,10 --size 0x10
refuse "a malformed rectangle" "X,Y,W,H" "$work/src.gif" --rect 0,0,10
refuse "no rectangle" "at least one --rect" "$work/src.gif"
refuse "a missing source" "cannot be opened" "$work/none.gif" --rect 0,0,10,10
printf 'not a picture' > "$work/bad.jpg"
refuse "a source that does not decode" "could not be read as JPEG, GIF, PNG or WebP" "$work/bad.jpg" --rect 0,0,10,10
check "help for zoom" bash -c "'$zpk' zoom --help | grep -q 'usage: zpk zoom'"
check "help for zoom says the animation is laid out again" \
  bash -c "'$zpk' zoom --help | tr '\n' ' ' | grep -q 'laid out again as N tracks, one per rectangle'"

exit $failures
