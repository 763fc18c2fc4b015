#!/usr/bin/env bash
# Makes the projects the browser tests play, the way a user makes them: `zpk new`, `add-frames`,
# `thumbnail` and `publish`, with player_fixture for what `zpk` cannot set yet.
# usage: make_fixtures.sh ZPK PLAYER_FIXTURE OUTDIR
set -euo pipefail
zpk=$1
fixture=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out/img" "$out/site" "$out/bare"
python3 "$here/make_images.py" "$out/img"
img=$out/img
row=("$img/frame_0_0.gif" "$img/frame_1_0.gif" "$img/frame_2_0.gif")
grid=("${row[@]}" "$img/frame_0_1.gif" "$img/frame_1_1.gif" "$img/frame_2_1.gif")

# project NAME FRAMES... -- FIXTURE OPTIONS...
project() {
  local name=$1 frames=()
  shift
  while [ "$1" != "--" ]; do frames+=("$1"); shift; done
  shift
  "$zpk" new "$out/$name.zpk" --force --title "$name" --applet-size 320x240 > /dev/null
  "$zpk" add-frames "$out/$name.zpk" "${frames[@]}" > /dev/null
  # add-frames sizes the applet after the first frame; the browser tests want the larger box.
  "$fixture" "$out/$name.zpk" --size 320x240 "$@"
}

project grid "${grid[@]}" -- --layout 3,2 --settings 0,0,2,250,1500 \
  --hotlink 4,4,2500,2500,5000,5000,2,target.html,_self \
  --hotlink 5,5,2500,2500,5000,5000,2,target.html \
  --hotlink 0,0,0,0,5000,5000,2,'javascript:alert(1)',_self \
  --hotlink 2,2,0,0,10000,10000,0,other.zpk
"$zpk" new "$out/named.zpk" --force --title "Spin" --description "A turning cube" --applet-size 320x240 > /dev/null
"$zpk" add-frames "$out/named.zpk" "${row[@]}" > /dev/null
"$fixture" "$out/named.zpk" --size 320x240
project wrap "${grid[@]}" -- --layout 3,2 --settings 1,1,0,250,1000
for mode in none:0 step:1 loop:2 pingpong:3; do
  project "start_${mode%:*}" "${row[@]}" -- --layout 3,1 --settings 0,0,"${mode#*:}",250,1500
done
project other "$img/other.gif" -- --layout 1,1
project jpeg "$img/jpeg_frames.gif" -- --layout 3,1 --settings 0,0,0,250,1500
for name in thumb_loop:strip_single thumb_pingpong:strip thumb_still:strip_single; do
  project "${name%:*}" "${row[@]}" -- --layout 3,1 --settings 0,0,0,250,1500
  "$zpk" thumbnail "$out/${name%:*}.zpk" "$img/${name#*:}.gif" > /dev/null
done
"$fixture" "$out/thumb_loop.zpk" --effects 7,4,128 --size 320x240
"$fixture" "$out/thumb_pingpong.zpk" --effects 3,4,128 --automatic --size 320x240
"$fixture" "$out/thumb_still.zpk" --effects 6,4,128 --size 320x240

# A published site, as a user makes it; the applet page revived by the shared player script.
cp "$out/thumb_loop.zpk" "$out/site/demo.zpk"
"$fixture" "$out/site/demo.zpk" --hotlink 1,1,2500,2500,5000,5000,2,target.html,_self \
  --hotlink 2,2,0,0,10000,10000,0,other.zpk
cp "$out/other.zpk" "$out/site/other.zpk"
"$zpk" publish "$out/site/demo.zpk" "$out/site/demo.htm" > "$out/site/publish.txt"
"$zpk" publish "$out/site/other.zpk" "$out/site/other.htm" > /dev/null
"$zpk" player > "$out/site/vnplayer.js"
sed 's|</body>|<script src="vnplayer.js"></script>\r\n</body>|' "$out/site/demo.htm" > "$out/site/revived.htm"
printf '<!doctype html><title>target</title><p id="target">arrived</p>\n' > "$out/site/target.html"
# The player page alone, without the data script beside its project.
cp "$out/site/demo-player.htm" "$out/site/demo.zpk" "$out/bare/"
