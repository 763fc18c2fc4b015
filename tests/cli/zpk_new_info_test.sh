#!/usr/bin/env bash
# zpk new / zpk info: options, round trip, damaged files and usage errors.
source "$(dirname "$0")/check.sh"

check "new writes the 49-byte default project" "$zpk" new "$work/a.zpk"
check "default project is 49 bytes" test "$(stat -c %s "$work/a.zpk")" -eq 49
check "new refuses to overwrite" bash -c "! '$zpk' new '$work/a.zpk' 2>/dev/null"
check "new --force overwrites" "$zpk" new "$work/a.zpk" --force --title Again

check "new with every option" "$zpk" new "$work/b.zpk" --title "Spring & <Co>" --author Ann \
  --copyright "(c) 2026" --description "A walk" --applet-size 400x300
"$zpk" info "$work/b.zpk" > "$work/info.txt"
check "info exits 0 on a sound file" test $? -eq 0
check "info shows the title" grep -q '^  title: Spring & <Co>$' "$work/info.txt"
check "info shows the author" grep -q '^  author: Ann$' "$work/info.txt"
check "info shows the applet size" grep -q '^  applet_width: 400$' "$work/info.txt"
"$zpk" info "$work/b.zpk" --json > "$work/info.json"
check "info --json is valid JSON" python3 -c "import json,sys; d=json.load(open(sys.argv[1])); assert d['file']['applet_height']==300" "$work/info.json"

check "bad applet size is refused" bash -c "! '$zpk' new '$work/c.zpk' --applet-size 0x10 2>/dev/null"
check "nothing written for a refused command" test ! -e "$work/c.zpk"
check "unknown option is refused" bash -c "! '$zpk' new '$work/c.zpk' --colour red 2>/dev/null"
check "unknown command is refused" bash -c "! '$zpk' frobnicate 2>/dev/null"
check "help for one command" bash -c "'$zpk' info --help | grep -q 'usage: zpk info'"
check "missing project gives status 1" bash -c "! '$zpk' info '$work/none.zpk' 2>/dev/null"

# A damaged file: the error says what happened in a user's words, then names the record and the byte
# offset, and what could be read is printed.
cp "$work/b.zpk" "$work/bad.zpk"
printf '\0\0\0\0\0\0\0\001\0\0\003\350' >> "$work/bad.zpk"   # media record claiming 1000 bytes
size=$(stat -c %s "$work/b.zpk")
"$zpk" info "$work/bad.zpk" > "$work/bad.txt" 2> "$work/bad.err"
check "damaged file gives status 1" test $? -eq 1
check "damaged file error names record and offset" grep -qF \
  "zpk: $work/bad.zpk: the file ends early, in its animation: what came before was opened (record 1, byte offset $size: media record_size 1000" \
  "$work/bad.err"
check "error is one line" test "$(wc -l < "$work/bad.err")" -eq 1
check "what could be read is printed" grep -q 'Spring' "$work/bad.txt"

# What zpk says first for each kind of file that cannot be read whole: the same words as the GUI.
data=$2
cut_animation() {   # 71 frames of 20 bytes and their layout block, cut inside frame 26
  python3 - "$work/cut.zpk" <<'PY'
import struct, sys
info = struct.pack(">IHBBIIIHHBBHHHII", 0, 10, 0, 0, 40 + 9 + 24, 0, 24 + 9, 320, 200, 1, 0, 9, 0, 0, 0, 0)
info += b"untitled\0" + struct.pack(">IBBBBIIII", 24, 0x31, 0x66, 0, 0, 0, 0x77, 0, 0)
layout = struct.pack(">BIHHHH3x", 1, 71, 1, 71, 1, 1)
frames = b"".join(struct.pack(">II", 0, 20) + bytes([0x5A]) * 20 for _ in range(71))
def media(subtype, data):
    return struct.pack(">IBBBBIII", 0, 0x31, 0x66, subtype, 1, 20 + len(data), 0, 0xFFFFFFFF) + data
whole = info + media(1, layout) + media(0, frames)
open(sys.argv[1], "wb").write(whole[:len(whole) - 46 * 28 + 10])
PY
}
cut_animation
cp "$data/single_image.gif" "$work/picture.zpk"
while IFS='|' read -r file words; do
  "$zpk" info "$file" > /dev/null 2> "$work/told.err"
  check "$file: status 1" test $? -eq 1
  check "$file: $words" grep -qF "zpk: $file: $words (record " "$work/told.err"
done <<LIST
$work/cut.zpk|the file ends early, after frame 25 of 71: the frames before were opened
$work/picture.zpk|not a Varnelio project
$data/project_regressions/file_information_cut.zpk|the file ends early, in its file information: nothing of it could be opened
$data/project_regressions/media_record_size_0.zpk|the file is damaged: what came before was opened
LIST
check "the frames before the cut are printed" bash -c "'$zpk' info '$work/cut.zpk' 2>/dev/null | grep -c '^ *bytes: 20$' | grep -qx 25"

exit $failures
