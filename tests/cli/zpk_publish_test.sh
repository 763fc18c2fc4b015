#!/usr/bin/env bash
# zpk publish: the page beside a project with the player page and data script, the applet search
# through CLASSPATH, the project copy, and the refusals that keep files intact.
source "$(dirname "$0")/check.sh"
player=$2
mkdir -p "$work/site/pages" "$work/site/classes" "$work/site/copy"
cd "$work/site/pages" || exit 1
"$zpk" new demo.zpk --title "R&D" --applet-size 400x300

env -u CLASSPATH "$zpk" publish demo.zpk demo.htm > out.txt
check "publish without the class exits 0" test $? -eq 0
check "says the class was not found" grep -q '^VN.class not found' out.txt
check "names the page written" grep -qx "page written: $work/site/pages/demo.htm" out.txt
check "page lines end in CR LF" test "$(grep -c $'\r$' demo.htm)" -eq "$(wc -l < demo.htm)"
check "page carries the escaped title" grep -q '^<TITLE>R&amp;D</TITLE>' demo.htm
check "page names the project by its bare name" grep -q 'value="demo.zpk">' demo.htm
check "names the player data written" grep -qx "player data written: $work/site/pages/demo.zpk.js" out.txt
check "names the player page written" grep -qx "player page written: $work/site/pages/demo-player.htm" out.txt
check "the player page names the project" grep -q 'data-zpk="demo.zpk"' demo-player.htm
check "the data script holds the project" python3 - demo.zpk.js demo.zpk <<'PY'
import base64, re, sys
script = open(sys.argv[1]).read()
project = open(sys.argv[2], 'rb').read()
m = re.fullmatch(r'\(window\.VNPlayerData=window\.VNPlayerData\|\|\{\}\)\["demo\.zpk"\]=\{parts:1,bytes:(\d+),data:"([A-Za-z0-9+/=]*)"\};\n', script)
sys.exit(0 if m and int(m.group(1)) == len(project) and base64.b64decode(m.group(2)) == project else 1)
PY
# What it prints is the script the build joined, byte for byte.
check "zpk player prints the player" bash -c "'$zpk' player | cmp -s - '$player'"

mkdir ../bare
"$zpk" new ../bare/caf.zpk --title $'Caf\xc3\xa9' > /dev/null
"$zpk" publish ../bare/caf.zpk ../bare/caf.htm --no-player > out.txt
check "--no-player writes the page alone" test "$(ls ../bare)" = "$(printf 'caf.htm\ncaf.zpk')"
check "--no-player prints the page alone" test "$(grep -c written out.txt)" -eq 1
check "a non-ASCII title as a numeric reference" grep -q '^<TITLE>Caf&#233;</TITLE>' ../bare/caf.htm

: > ../classes/VN.class
CLASSPATH=../classes "$zpk" publish demo.zpk demo.htm > out.txt
check "says where the class was found" grep -qx "VN.class found: $work/site/classes/VN.class" out.txt
check "code base relative to the page" grep -q '^  CODEBASE="../classes"' demo.htm
check "project relative to the class" grep -q 'value="../pages/demo.zpk">' demo.htm
check "applet size from the project" grep -q '^  WIDTH=400' demo.htm

CLASSPATH=../classes "$zpk" publish demo.zpk ../copy/index.htm --project-out ../copy/demo.zpk > /dev/null
check "--project-out writes the project copy" cmp -s demo.zpk ../copy/demo.zpk
check "the page names the copy" grep -q 'value="../copy/demo.zpk">' ../copy/index.htm

cp demo.zpk before.zpk
check "a page over the project is refused" bash -c "! '$zpk' publish demo.zpk ./demo.zpk 2>/dev/null"
check "a page over the project copy is refused" bash -c "! '$zpk' publish demo.zpk x.zpk --project-out x.zpk 2>/dev/null"
check "the project is untouched" cmp -s demo.zpk before.zpk
check "an unwritable page gives status 1" bash -c "! '$zpk' publish demo.zpk missing/demo.htm 2>/dev/null"
check "a missing project gives status 1" bash -c "! '$zpk' publish none.zpk none.htm 2>/dev/null"
check "nothing written for a missing project" test ! -e none.htm
printf '\0\0\0\0\0\0\0\001\0\0\003\350' >> before.zpk   # media record claiming 1000 bytes
check "a damaged project is not published" bash -c "! '$zpk' publish before.zpk damaged.htm 2>/dev/null"
check "a page is required" bash -c "! '$zpk' publish demo.zpk 2>/dev/null"

exit $failures
