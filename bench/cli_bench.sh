#!/usr/bin/env bash
# Figures for quillmere-render, all in one run:
#   - its steps per second on the Sierpinski example (the chaos game alone, as --stats times it), per
#     second of processor time as the other two rates are, and per second of wall-clock time;
#   - the chaos game's batch rate on the same kind of maps, from chaosgame_bench, if it is built;
#   - flam3-render's iterations per second on the same three maps at the same size, if it is installed
#     (Debian: flam3-utils), on one thread like quillmere-render;
#   - the box-counting dimension estimate of the Sierpinski example at scale 8, against log 3 / log 2.
#
#   bench/cli_bench.sh [BUILD_DIR]      (default: build)
#
# Targets: quillmere-render keeps 90 % of the batch rate and runs at least 40 times flam3-render's rate;
# the estimate lies within 0.03 of 1.585. Rates on a machine shared with other work vary from run to run:
# each is the best of a few. Exits 1 only if the dimension estimate misses its target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
render="$build/src/cli/quillmere-render"
batchbench="$build/bench/chaosgame_bench"
example="$root/examples/sierpinski.txt"
[[ -x "$render" ]] || { echo "no $render: build the project first" >&2; exit 2; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The value after "$2: " in the --stats lines of $1.
stat() { sed -n "s/^$2: \([0-9.e+-]*\).*/\1/p" "$1"; }
best() { sort -g | tail -1; }

runs=3
batches=1000000 # 1.001e9 steps
echo "quillmere-render: $example, 321 x 320, $batches batches, best of $runs"
# The program and the batch benchmark take turns, so that both meet the same load on a shared machine.
for i in $(seq "$runs"); do
    "$render" --seed "$i" --batches "$batches" --stats -o "$tmp/cli.png" "$example" 2>"$tmp/stats$i"
    if [[ -x "$batchbench" ]]; then
        # Every render path's Sierpinski case; the program runs on the fastest, so compare with the best.
        "$batchbench" --benchmark_filter='/sierpinski3$' --benchmark_format=json >"$tmp/batch$i.json" 2>/dev/null
    fi
done
cli_rate="$(for i in $(seq "$runs"); do stat "$tmp/stats$i" "steps per processor second"; done | best)"
wall_rate="$(for i in $(seq "$runs"); do stat "$tmp/stats$i" "steps per second"; done | best)"
printf '  steps per processor second: %.4g\n' "$cli_rate"
printf '  steps per second (wall):    %.4g\n' "$wall_rate"

if [[ -x "$batchbench" ]]; then
    batch_rate="$(python3 -c '
import json, sys
print(max(r["steps/s"] for f in sys.argv[1:] for r in json.load(open(f))["benchmarks"]))' "$tmp"/batch*.json)"
    printf 'chaosgame_bench, sierpinski3 (kBatchesPerCall batches an iteration), best path and run:\n'
    printf '  steps per processor second: %.4g\n' "$batch_rate"
    awk -v c="$cli_rate" -v b="$batch_rate" 'BEGIN {
        printf "  quillmere-render / batch:   %.1f %% (target: at least 90 %%)\n", 100 * c / b }'
else
    echo "chaosgame_bench: not built in $build, no batch rate"
fi

if command -v flam3-render >/dev/null; then
    # The example's triangles as flam3 transforms in pixel coordinates: flam3's coefs are
    # "xx yx xy yy ox oy", that is x' = xx x + xy y + ox and y' = yx x + yy y + oy.
    {
        echo '<flame name="sierpinski" size="321 320" center="160.5 160" scale="1" quality="QUALITY"'
        echo '       oversample="1" filter="0.5" background="0 0 0" brightness="4" gamma="4">'
        awk 'NR > 1 {
            sub(/\r$/, ""); k = (NR - 2) % 3; x[k] = $1; y[k] = $2
            if (k == 2) printf "  <xform weight=\"1\" color=\"0\" linear=\"1\" coefs=\"%.17g %.17g %.17g %.17g %d %d\"/>\n",
                (x[0] - x[1]) / 321, (y[0] - y[1]) / 321, (x[2] - x[1]) / 320, (y[2] - y[1]) / 320, x[1], y[1]
        }' "$example"
        for i in $(seq 0 255); do echo "  <color index=\"$i\" rgb=\"255 255 255\"/>"; done
        echo '</flame>'
    } >"$tmp/sierpinski.flam3"
    # flam3 plays quality x width x height iterations. Timing two qualities and taking the difference
    # leaves out its start, density estimation, filtering and PNG writing, which do not depend on quality.
    flame() { # quality -> seconds of CPU time
        sed "s/QUALITY/$1/" "$tmp/sierpinski.flam3" >"$tmp/q$1.flam3"
        TIMEFORMAT=%U
        { time env in="$tmp/q$1.flam3" out="$tmp/flam3-q$1.png" nthreads=1 verbose=0 isaac_seed=1 \
            flam3-render >/dev/null 2>&1; } 2>&1
    }
    low=100
    high=1000
    for i in $(seq "$runs"); do
        t_low="$(flame $low)"
        t_high="$(flame $high)"
        awk -v l="$t_low" -v h="$t_high" -v q=$((high - low)) 'BEGIN { if (h > l) print q * 321 * 320 / (h - l) }'
    done | best >"$tmp/flam3_rate"
    flam3_rate="$(cat "$tmp/flam3_rate")"
    echo "flam3-render: the same maps, 321 x 320, one thread, quality $low and $high, best of $runs"
    printf '  iterations per second:      %.4g\n' "$flam3_rate"
    awk -v c="$cli_rate" -v f="$flam3_rate" 'BEGIN {
        printf "  quillmere-render / flam3:   %.1f times (target: at least 40)\n", c / f }'
else
    echo "flam3-render: not installed (Debian: flam3-utils), no comparison"
fi

echo "box-counting dimension: $example at scale 8, 100000 batches, seed 1"
"$render" --seed 1 --batches 100000 --scale 8 --stats -o "$tmp/scale8.png" "$example" 2>"$tmp/dim"
dimension="$(stat "$tmp/dim" "box-counting dimension")"
grep "box-counting" "$tmp/dim" | sed 's/^/  /'
awk -v d="$dimension" 'BEGIN {
    target = log(3) / log(2); off = d - target; if (off < 0) off = -off
    printf "  off log 3 / log 2 = %.4f by %.4f (target: at most 0.03)\n", target, off
    exit off <= 0.03 ? 0 : 1 }'
