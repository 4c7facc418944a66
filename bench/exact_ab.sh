#!/usr/bin/env bash
# The exact measure's time, two builds of exact_bench in turns (old, new, old, new ...) in one run, on the
# classic sketches at 321 × 320, one thread, each exact run against a quality-500 chaos-game run in the
# same process; and whether the two builds drew the same exact picture (exact_bench's picture_hash).
# Pin it to a benchmark core: taskset -c N bench/exact_ab.sh OLD_EXACT_BENCH NEW_EXACT_BENCH [TURNS]
#
# Prints a line a run, then a line a sketch: the median (range) of old seconds / new seconds over the
# adjacent pairs, and of exact seconds / quality-500 seconds for each build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
old="$1"
new="$2"
turns="${3:-3}"
cd "$root"
sketches=(
    "sierpinski examples/sierpinski.txt"
    "fern examples/fern.txt"
    "fractint-fern tests/data/exact/fractint-samples.ifs --entry fern --file-weights"
    "dragon examples/dragon.txt"
    "spiral examples/spiral.txt"
    "td081 tests/data/exact/fractint-samples.ifs --entry td081 --file-weights"
    "isometry isometry"
    "random30 random30"
)
field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" | head -1; }
summary() { sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.3f (%.3f to %.3f)", m, v[1], v[NR] }'; }
echo "# processor: $(lscpu | sed -n 's/^Model name: *//p'); load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for sketch in "${sketches[@]}"; do
    read -r name args <<<"$sketch"
    pairs="" oldRatios="" newRatios="" same=yes
    for ((t = 0; t < turns; ++t)); do
        # shellcheck disable=SC2086 # the sketch's arguments are meant to split
        a="$("$old" $args --reference 500 --qualities "")"
        # shellcheck disable=SC2086
        b="$("$new" $args --reference 500 --qualities "")"
        ae="$(field seconds <<<"$a")" aq="$(grep '^reference' <<<"$a" | field seconds)"
        be="$(field seconds <<<"$b")" bq="$(grep '^reference' <<<"$b" | field seconds)"
        [[ "$(field picture_hash <<<"$a")" == "$(field picture_hash <<<"$b")" ]] || same=no
        echo "$name turn $t: old exact $ae s, q500 $aq s; new exact $be s, q500 $bq s"
        pairs+="$(awk -v a="$ae" -v b="$be" 'BEGIN { print a / b }')"$'\n'
        oldRatios+="$(awk -v a="$ae" -v b="$aq" 'BEGIN { print a / b }')"$'\n'
        newRatios+="$(awk -v a="$be" -v b="$bq" 'BEGIN { print a / b }')"$'\n'
    done
    echo "| $name | old/new $(summary <<<"${pairs%$'\n'}") | exact/q500 old $(summary <<<"${oldRatios%$'\n'}") | new $(summary <<<"${newRatios%$'\n'}") | same picture: $same |"
done
