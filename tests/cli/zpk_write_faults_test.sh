#!/usr/bin/env bash
# Every zpk command that writes, against a disk that fills up half-way (a file size limit with
# SIGXFSZ ignored, so writes fail with EFBIG even for root), a folder that does not exist and a
# target that is a folder: one line on stderr, exit status 1, the previous file byte-for-byte as it
# was and no temporary file left beside it.
source "$(dirname "$0")/check.sh"
data=$2
mkdir "$work/site" && cd "$work/site" || exit 1
out=$work/out.txt err=$work/err.txt   # outside the folder whose listing is compared

cp "$data/animated_4x50x40.gif" src.gif
cp "$data/single_image.gif" one.gif
"$zpk" new p.zpk > /dev/null
"$zpk" add-frames p.zpk src.gif > /dev/null   # a project above 1 KiB, so every save passes the limit
"$zpk" publish p.zpk page.htm > /dev/null     # the published files a failed publish must keep
mkdir folder.zpk folder.htm
long=$(printf 'd%.0s' {1..3000})

# Runs COMMAND with a file size limit of LIMIT KiB (none: no limit) and checks what must hold.
# KEPT is the file that must stay as it was (or stay missing, or stay a folder).
expect_refusal() {
  local name=$1 limit=$2 kept=$3
  shift 3
  local before after listing_before listing_after
  before=$(if [ -f "$kept" ]; then sha256sum < "$kept"; elif [ -d "$kept" ]; then echo folder; else echo missing; fi)
  listing_before=$(ls -A)
  (
    trap '' XFSZ
    [ "$limit" = none ] || ulimit -f "$limit"
    exec "$@"
  ) > "$out" 2> "$err"
  local status=$?
  after=$(if [ -f "$kept" ]; then sha256sum < "$kept"; elif [ -d "$kept" ]; then echo folder; else echo missing; fi)
  listing_after=$(ls -A)
  check "$name: exit status 1" test $status -eq 1
  check "$name: one line on stderr" test "$(wc -l < "$err")" -eq 1
  check "$name: says it is zpk" grep -q '^zpk: ' "$err"
  check "$name: $kept as it was" test "$before" = "$after"
  check "$name: no file left behind" test "$listing_before" = "$listing_after"
}

while IFS='|' read -r name limit kept command; do
  [ -n "$name" ] || continue
  eval "set -- $command"
  expect_refusal "$name" "$limit" "$kept" "$zpk" "$@"
done <<TABLE
new, disk full|1|p.zpk|new p.zpk --force --description $long
add-frames, disk full|1|p.zpk|add-frames p.zpk one.gif
thumbnail, disk full|1|p.zpk|thumbnail p.zpk one.gif
thumbnail delete, disk full|1|p.zpk|thumbnail p.zpk --delete
options, disk full|1|p.zpk|options p.zpk --title Changed
hotlink, disk full|1|p.zpk|hotlink add p.zpk --frame 0 --rect 100,100,5000,5000 --url http://example.com/
zoom, disk full|1|p.zpk|zoom p.zpk src.gif --rect 10,5,100,20
publish page, disk full|1|page.htm|publish p.zpk page.htm
publish player page, disk full|8|page-player.htm|publish p.zpk page.htm
publish project copy, disk full|1|copy.zpk|publish p.zpk page.htm --project-out copy.zpk --no-player
new, no such folder|none|missing/n.zpk|new missing/n.zpk
add-frames, no such folder|none|missing/p.zpk|add-frames missing/p.zpk one.gif
options, no such folder|none|missing/p.zpk|options missing/p.zpk --title Changed
publish, no such folder|none|missing/page.htm|publish p.zpk missing/page.htm
new, target is a folder|none|folder.zpk|new folder.zpk --force
add-frames, target is a folder|none|folder.zpk|add-frames folder.zpk one.gif
thumbnail, target is a folder|none|folder.zpk|thumbnail folder.zpk one.gif
options, target is a folder|none|folder.zpk|options folder.zpk --title Changed
hotlink, target is a folder|none|folder.zpk|hotlink add folder.zpk --frame 0 --rect 100,100,5000,5000 --url http://example.com/
zoom, target is a folder|none|folder.zpk|zoom folder.zpk src.gif --rect 10,5,100,20
publish, page is a folder|none|folder.htm|publish p.zpk folder.htm
TABLE

# The limit bites: without it the same commands succeed (the table's refusals are the disk's).
"$zpk" options p.zpk --title Changed > /dev/null
check "options succeeds without the limit" test $? -eq 0
exit $failures
