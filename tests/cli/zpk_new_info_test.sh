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

# A damaged file: the error names the record and the byte offset, and what could be read is printed.
cp "$work/b.zpk" "$work/bad.zpk"
printf '\0\0\0\0\0\0\0\001\0\0\003\350' >> "$work/bad.zpk"   # media record claiming 1000 bytes
size=$(stat -c %s "$work/b.zpk")
"$zpk" info "$work/bad.zpk" > "$work/bad.txt" 2> "$work/bad.err"
check "damaged file gives status 1" test $? -eq 1
check "damaged file error names record and offset" grep -q "damaged at record 1, byte offset $size: media record_size 1000" "$work/bad.err"
check "error is one line" test "$(wc -l < "$work/bad.err")" -eq 1
check "what could be read is printed" grep -q 'Spring' "$work/bad.txt"

exit $failures
