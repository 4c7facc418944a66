#!/usr/bin/env bash
# A/B of two builds on every path of chaosgame_bench and picture_bench, in one run: for each path the
# old build and the new one take turns TURNS times (old, new, old, new, ...), and the ratio new / old
# of each adjacent pair is taken; the table gives the median of those ratios (above 1: the new build is
# faster), with the smallest and largest. Taking turns puts both builds under the same load, which on
# a shared machine moves single figures by ±20 % and more.
#
#   bench/ab_bench.sh OLD_BUILD_DIR [NEW_BUILD_DIR [TURNS]]     (defaults: build, 3)
#   AB_ONLY=chaosgame|picture bench/ab_bench.sh ...              (one of the two benches)
#
# chaosgame_bench: steps per second of each benchmark (render path × map set) the two builds share.
# picture_bench: hits per second of processor time of the render alone (Sierpinski example, one thread
# unless said). Rows whose options the old build's picture_bench does not take are skipped.
# Afterwards, the new build alone: colour and weighted density against equal-weight density at scale
# 13, quality 50, one thread, taking turns the same way. Sets no exit status by the figures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
old="$(cd "$1" && pwd)"
new="$(cd "${2:-$root/build}" && pwd)"
turns="${3:-3}"
only="${AB_ONLY:-}"
for b in "$old" "$new"; do
    [[ -x "$b/bench/chaosgame_bench" && -x "$b/bench/picture_bench" ]] ||
        { echo "$b: build chaosgame_bench and picture_bench first" >&2; exit 2; }
done

field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p"; }
# The median, smallest and largest of the numbers on stdin, one a line.
summary() { sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.3f (%.3f to %.3f)", m, v[1], v[NR] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f\n", b / a }'; }

echo "# A/B: old $old, new $new, $turns turns"
echo "# processor: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"

if [[ "$only" != picture ]]; then
    chaos_rate() { # build benchmark-name (a regular expression's metacharacters escaped: scalar+fma)
        "$1/bench/chaosgame_bench" --benchmark_filter="^$(sed 's/[+.]/\\&/g' <<<"$2")\$" --benchmark_min_time=0.3 --benchmark_format=json 2>/dev/null |
            sed -n 's/.*"steps\/s": *\([0-9.e+]*\).*/\1/p' | head -1
    }
    names="$(comm -12 <("$old/bench/chaosgame_bench" --benchmark_list_tests | sort) \
        <("$new/bench/chaosgame_bench" --benchmark_list_tests | sort))"
    echo
    echo "| chaosgame_bench | new / old, median (range) |"
    echo "|---|---|"
    for name in $names; do
        : >/tmp/ab_ratios.$$
        for ((t = 0; t < turns; ++t)); do
            a="$(chaos_rate "$old" "$name")"
            b="$(chaos_rate "$new" "$name")"
            ratio "$a" "$b" >>/tmp/ab_ratios.$$
        done
        echo "| $name | $(summary </tmp/ab_ratios.$$) |"
    done
fi

lengths="$("$new/bench/picture_bench" lengths)"
plotted="$(field plotted <<<"$lengths")"
batches() { awk -v q="$1" -v k="$2" -v p="$plotted" 'BEGIN { b = q * 321 * k * 320 * k / p; print (b == int(b)) ? b : int(b) + 1 }'; }
picture_rate() { "$1/bench/picture_bench" "${@:2}" | field hits_per_cpu_s; }
old_takes_weights() { "$old/bench/picture_bench" 2>&1 | grep -q weighted; }

# label | picture_bench arguments
rows=(
    "dots, scale 1, 200 000 batches|dots 1 1 200000"
    "dots, scale 32, 200 000 batches|dots 32 1 200000"
    "density, scale 1, Q 500|density 1 1 $(batches 500 1)"
    "density, scale 13, Q 20|density 13 1 $(batches 20 13)"
    "density, scale 13, Q 20, 2 threads|density 13 2 $(batches 20 13)"
    "density, scale 32, Q 5|density 32 1 $(batches 5 32)"
    "density, scale 13, Q 20, weighted|density 13 1 $(batches 20 13) 1 - weighted"
    "colour, scale 1, Q 200|colour 1 1 $(batches 200 1)"
    "colour, scale 13, Q 20|colour 13 1 $(batches 20 13)"
)
rm -f /tmp/ab_ratios.$$
if [[ "$only" != chaosgame ]]; then
    echo
    echo "| picture_bench (hits per processor second) | new / old, median (range) |"
    echo "|---|---|"
    for row in "${rows[@]}"; do
        label="${row%%|*}"
        read -r -a args <<<"${row#*|}"
        if [[ "${args[*]}" == *weighted* ]] && ! old_takes_weights; then
            echo "| $label | (the old build's picture_bench has no weights) |"
            continue
        fi
        : >/tmp/ab_ratios.$$
        for ((t = 0; t < turns; ++t)); do
            a="$(picture_rate "$old" "${args[@]}")"
            b="$(picture_rate "$new" "${args[@]}")"
            ratio "$a" "$b" >>/tmp/ab_ratios.$$
        done
        echo "| $label | $(summary </tmp/ab_ratios.$$) |"
    done

    echo
    echo "| new build, scale 13, Q 50, one thread | against equal-weight density, median (range) |"
    echo "|---|---|"
    q50="$(batches 50 13)"
    : >/tmp/ab_colour.$$
    : >/tmp/ab_weighted.$$
    for ((t = 0; t < turns; ++t)); do
        d="$(picture_rate "$new" density 13 1 "$q50")"
        c="$(picture_rate "$new" colour 13 1 "$q50")"
        w="$(picture_rate "$new" density 13 1 "$q50" 1 - weighted)"
        ratio "$d" "$c" >>/tmp/ab_colour.$$
        ratio "$d" "$w" >>/tmp/ab_weighted.$$
    done
    echo "| colour | $(summary </tmp/ab_colour.$$) |"
    echo "| weighted density (weights 1, 2, 3) | $(summary </tmp/ab_weighted.$$) |"
    rm -f /tmp/ab_colour.$$ /tmp/ab_weighted.$$
fi
rm -f /tmp/ab_ratios.$$
echo
echo "# load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
