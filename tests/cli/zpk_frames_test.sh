#!/usr/bin/env bash
# zpk add-frames / thumbnail / extract: what each file gives, what lands in the project, and that
# a failing command leaves the project file as it was.
source "$(dirname "$0")/check.sh"
data=$2

cp "$data/animated_4x50x40.gif" "$work/walk.gif"
cp "$data/single_image.gif" "$work/still.GIF"
echo "not a picture, whatever its name" > "$work/ignored.jpg"
"$zpk" new "$work/p.zpk" >/dev/null

"$zpk" add-frames "$work/p.zpk" "$work/walk.gif" "$work/ignored.jpg" "$work/still.GIF" > "$work/add.txt"
check "add-frames succeeds" test $? -eq 0
check "the animated GIF gave 4 frames" grep -qx "$work/walk.gif: 4 frames" "$work/add.txt"
check "the single GIF gave 1 frame" grep -qx "$work/still.GIF: 1 frame" "$work/add.txt"
check "a file that is no picture is skipped" grep -q "^$work/ignored.jpg: skipped" "$work/add.txt"

"$zpk" extract "$work/p.zpk" "$work/out" > "$work/extract.txt"
check "extract succeeds" test $? -eq 0
for i in 000 001 002 003; do check "frame $i is a 50 x 40 JPEG" is_jpeg "$work/out/frame_$i.jpeg" 50 40; done
check "frame 004 is the GIF itself" cmp -s "$work/out/frame_004.gif" "$data/single_image.gif"
check "no thumbnail yet" test ! -e "$work/out/thumbnail.gif"

# A cut frame comes back in as a JPEG frame of its own.
cp "$work/out/frame_001.jpeg" "$work/green.jpg"
check "a JPEG is added" bash -c "'$zpk' add-frames '$work/p.zpk' '$work/green.jpg' | grep -qx '$work/green.jpg: 1 frame'"
"$zpk" info "$work/p.zpk" --json > "$work/info.json"
check "six frames in file order, tagged by the count before their file" python3 - "$work/info.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
def frames(node):
    if isinstance(node, dict):
        if "frames" in node and isinstance(node["frames"], list): return node["frames"]
        for v in node.values():
            found = frames(v)
            if found is not None: return found
    if isinstance(node, list):
        for v in node:
            found = frames(v)
            if found is not None: return found
    return None
tags = [f["tag"] for f in frames(doc)]
assert tags == [0, 0, 0, 0, 4, 5], tags
PY

# Failures: named file and reason, exit 1, project untouched.
cp "$work/p.zpk" "$work/before.zpk"
"$zpk" add-frames "$work/p.zpk" "$work/walk.gif" "$work/missing.gif" 2> "$work/err.txt" >/dev/null
check "a missing image fails" test $? -eq 1
check "the error names the file" grep -q "missing.gif: cannot be opened or read whole" "$work/err.txt"
check "the project is untouched after a failure" cmp -s "$work/p.zpk" "$work/before.zpk"
printf 'GIF89a\001\000\001\000\000\000\000;' > "$work/empty.gif"
check "a GIF without pictures fails" bash -c "! '$zpk' add-frames '$work/p.zpk' '$work/empty.gif' 2>/dev/null"
check "still untouched" cmp -s "$work/p.zpk" "$work/before.zpk"
check "a missing project fails" bash -c "! '$zpk' add-frames '$work/none.zpk' '$work/walk.gif' 2>/dev/null"
check "no project is created" test ! -e "$work/none.zpk"

"$zpk" thumbnail "$work/p.zpk" "$work/walk.gif" >/dev/null
check "an animated thumbnail is stored" test $? -eq 0
"$zpk" extract "$work/p.zpk" "$work/out2" >/dev/null
check "the animated thumbnail is one JPEG strip of its 4 frames" is_jpeg "$work/out2/thumbnail.jpeg" 200 40
check "thumbnail of another kind fails" bash -c "! '$zpk' thumbnail '$work/p.zpk' '$work/ignored.jpg' 2>/dev/null"
check "thumbnail --delete" bash -c "'$zpk' thumbnail '$work/p.zpk' --delete >/dev/null"
"$zpk" extract "$work/p.zpk" "$work/out3" >/dev/null
check "no thumbnail after --delete" bash -c "! ls '$work/out3' | grep -q thumbnail"
check "help for add-frames" bash -c "'$zpk' add-frames --help | grep -q 'usage: zpk add-frames'"

exit $failures
