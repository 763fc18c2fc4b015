#!/usr/bin/env bash
# `zpk add-frames` of a 200-frame 640 x 480 GIF as a whole process, beside ffmpeg's own GIF -> JPEG
# of the same file (when ffmpeg is installed), in the same run and interleaved: wall time, CPU time
# (user + system, all threads) and peak memory, median of the runs with the lowest and highest.
# bench/whole/add_frames.sh BUILD-DIR [RUNS]; with REFERENCE_ZPK=/path/to/zpk an older build runs
# interleaved too and its project is compared byte for byte with ours.
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-5}
zpk="$build/cli/zpk"
[ -x /usr/bin/time ] || { echo "add_frames.sh: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/imaging/make_bench_gif" "$work/anim.gif" 200 640 480

# One timed run of a command: appends "wall cpu peak-kB" to the file named first.
timed() {
    local into=$1
    shift
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time" >>"$into"
}

add_frames() {   # add_frames ZPK PROJECT TIMES
    "$1" new --force "$2" >/dev/null
    timed "$3" "$1" add-frames "$2" "$work/anim.gif"
}

have_ffmpeg=no
command -v ffmpeg >/dev/null 2>&1 && have_ffmpeg=yes
for ((i = 0; i < runs; i++)); do
    add_frames "$zpk" "$work/ours.zpk" "$work/ours.times"
    if [ -n "${REFERENCE_ZPK:-}" ]; then add_frames "$REFERENCE_ZPK" "$work/before.zpk" "$work/before.times"; fi
    if [ $have_ffmpeg = yes ]; then
        rm -rf "$work/ff" && mkdir "$work/ff"
        timed "$work/ffmpeg.times" ffmpeg -loglevel error -y -i "$work/anim.gif" -q:v 5 "$work/ff/out%03d.jpg"
    fi
done

# The median of one column of a times file.
median() {
    sort -g -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# Median (lowest-highest) of one column, in the given printf format.
column() {
    printf "$3 ($3-$3)" "$(median "$1" "$2")" "$(sort -g -k"$2" "$1" | head -1 | cut -d' ' -f"$2")" \
        "$(sort -g -k"$2" "$1" | tail -1 | cut -d' ' -f"$2")"
}

line() {   # line NAME TIMES
    printf '%-40s wall s %s | CPU s %s | peak kB %s\n' "$1" "$(column "$2" 1 %.2f)" "$(column "$2" 2 %.2f)" \
        "$(column "$2" 3 %.0f)"
}

goal() {   # goal TEXT HOLDS(0/1)
    if [ "$2" = 1 ]; then echo "$1 met"; else echo "$1 NOT MET"; fi
}

echo "add-frames of 200 x 640x480 GIF frames, $runs runs each, interleaved; median (lowest-highest)"
line "zpk add-frames" "$work/ours.times"
peak=$(median "$work/ours.times" 3)
goal "zpk add-frames peak memory $peak kB, goal <= 100 MB:" "$(awk -v p="$peak" 'BEGIN { print (p <= 102400) }')"
if [ -n "${REFERENCE_ZPK:-}" ]; then
    line "zpk add-frames, reference build" "$work/before.times"
    same=0
    cmp -s "$work/ours.zpk" "$work/before.zpk" && same=1
    goal "project bytes equal to the reference build's:" $same
fi
if [ $have_ffmpeg = yes ]; then
    line "ffmpeg -i anim.gif -q:v 5 out%03d.jpg" "$work/ffmpeg.times"
    ours=$(median "$work/ours.times" 1)
    theirs=$(median "$work/ffmpeg.times" 1)
    goal "$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "wall ratio ffmpeg / zpk %.2fx, goal >= 1.00x:", t / o }')" \
        "$(awk -v o="$ours" -v t="$theirs" 'BEGIN { print (t >= o) }')"
else
    echo "ffmpeg is not installed here: no ffmpeg reference in this run"
fi
