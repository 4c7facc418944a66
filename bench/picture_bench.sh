#!/usr/bin/env bash
# Figures of the picture renderer against its targets, all in one run, on the Sierpinski example:
#   - density at scales 1, 13 (4173 x 4160) and 32, one thread, hits per second;
#   - dots at scale 32, one thread, steps per second and peak memory;
#   - density at scale 13 on two threads against one;
#   - peak memory of density and colour against 4.5 and 16.5 bytes a cell plus 128 MB;
#   - flam3-render (Debian: flam3-utils) on the same three maps at 4096 x 4096, one thread, the same
#     number of iterations as quillmere-render's density run, both timed in this run.
#
#   bench/picture_bench.sh [BUILD_DIR]      (default: build)
#
# Hits are plotted points (the batch's plotted steps, which picture_bench reports); rates are per second of processor time of the render alone
# (picture_bench: canvas, chaos game, tone mapping; not the PNG), which other work on a shared machine
# does not inflate, and per second of wall-clock time. Prints the figures; sets no exit status by them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
bench="$build/bench/picture_bench"
render="$build/src/cli/quillmere-render"
example="$root/examples/sierpinski.txt"
[[ -x "$bench" && -x "$render" ]] || { echo "build picture_bench and quillmere-render first" >&2; exit 2; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p"; }
lengths="$("$bench" lengths)"
batch_steps="$(field steps <<<"$lengths")"
batch_plots="$(field plotted <<<"$lengths")"
# Batches for quality Q at scale K: Q * W * H / plotted points a batch, rounded up.
batches() { awk -v q="$1" -v k="$2" -v p="$batch_plots" 'BEGIN { b = q * 321 * k * 320 * k / p; print (b == int(b)) ? b : int(b) + 1 }'; }

row() { # label target mode scale threads batches [supersample]
    local label="$1" target="$2"; shift 2
    local line; line="$("$bench" "$@")"
    printf '%-34s %s hits/cpu-s, %s steps/cpu-s, %s hits/s wall, peak %s MB, %s B/cell over 128 MB  (%s)\n' \
        "$label" "$(field hits_per_cpu_s <<<"$line")" "$(field steps_per_cpu_s <<<"$line")" \
        "$(field hits_per_s <<<"$line")" "$(field peak_mb <<<"$line")" \
        "$(field bytes_per_cell_over_128mb <<<"$line")" "$target"
    echo "$line" >>"$tmp/rows"
}

echo "picture_bench on $(nproc) cores, density: $("$bench" density 1 1 1 | field walk), colour: $("$bench" colour 1 1 1 | field walk), dots: $("$bench" dots 1 1 1 | field walk)"
row "density scale 1, Q 500"  "target >= 1.5e9 hits/s"       density 1 1 "$(batches 500 1)"
row "density scale 13, Q 50"  "target >= 0.6e9 hits/s"       density 13 1 "$(batches 50 13)"
row "density scale 32, Q 20"  "target >= 0.5e9 hits/s; <= 4.5 B/cell" density 32 1 "$(batches 20 32)"
row "dots scale 32, 1e6 batches" "target >= 1e9 steps/s, <= 64 MB" dots 32 1 1000000
row "density scale 13, Q 50, 2 threads" "target: wall >= 1.8 x 1 thread" density 13 2 "$(batches 50 13)"
row "colour scale 13, Q 20"   "target <= 16.5 B/cell"         colour 13 1 "$(batches 20 13)"
row "density scale 13, Q 50, weighted" "target >= 0.8 x equal weights" density 13 1 "$(batches 50 13)" 1 - weighted
row "colour scale 13, Q 50"   "target >= 0.8 x density"       colour 13 1 "$(batches 50 13)"
cancel_line="$("$bench" cancel 32 2 2)"
echo "colour scale 32, supersample 2, cancelled while clearing: returned in $(field return_ms <<<"$cancel_line") ms (target <= 100), peak $(field peak_mb <<<"$cancel_line") MB"

if command -v flam3-render >/dev/null; then
    # The example's triangles as flam3 linear xforms in pixel coordinates of a 4096 x 4096 picture: the
    # maps conjugated by the scaling S = (4096 / 321, 4096 / 320), so S A S^-1 and S t. flam3's coefs are
    # "xx yx xy yy ox oy": x' = xx x + xy y + ox, y' = yx x + yy y + oy.
    {
        echo '<flame name="sierpinski" size="4096 4096" center="2048 2048" scale="1" quality="50"'
        echo '       oversample="1" filter="0.5" background="1 1 1" brightness="4" gamma="4">'
        awk 'NR > 1 {
            sub(/\r$/, ""); k = (NR - 2) % 3; x[k] = $1; y[k] = $2
            # x[0], x[1], x[2]: the X point, the origin, the Y point of a triangle on 321 x 320.
            if (k == 2) {
                a = (x[0] - x[1]) / 321; b = (x[2] - x[1]) / 320; c = (y[0] - y[1]) / 321; d = (y[2] - y[1]) / 320
                printf "  <xform weight=\"1\" color=\"0\" linear=\"1\" coefs=\"%.17g %.17g %.17g %.17g %.17g %.17g\"/>\n",
                    a, c * 321 / 320, b * 320 / 321, d, x[1] * 4096 / 321, y[1] * 4096 / 320
            }
        }' "$example"
        for i in $(seq 0 255); do echo "  <color index=\"$i\" rgb=\"0 0 0\"/>"; done
        echo '</flame>'
    } >"$tmp/sierpinski.flam3"
    # flam3 plays quality x width x height iterations: quality 50 at 4096 x 4096 is 838.9 M.
    iterations=$((50 * 4096 * 4096))
    TIMEFORMAT=%U
    flam3_s="$({ time env in="$tmp/sierpinski.flam3" out="$tmp/flam3.png" nthreads=1 verbose=0 isaac_seed=1 \
        flam3-render >/dev/null 2>&1; } 2>&1)"
    # quillmere-render's density mode at about 4096 x 4096 (scale 12.76 is not offered: scale 13,
    # 4173 x 4160) with the same number of points run: batches = iterations / steps a batch.
    q_line="$("$bench" density 13 1 $((iterations / batch_steps)))"
    q_s="$(field cpu_s <<<"$q_line")"
    echo "flam3-render, 4096 x 4096, quality 50 ($iterations iterations), one thread: $flam3_s s of processor time"
    echo "quillmere density, 4173 x 4160, the same iterations, one thread:            $q_s s"
    awk -v f="$flam3_s" -v q="$q_s" -v n="$iterations" 'BEGIN {
        printf "  flam3 %.4g iterations/s, quillmere %.4g: %.1f times (target: at least 100)\n", n / f, n / q, f / q }'
else
    echo "flam3-render: not installed (Debian: flam3-utils), no comparison"
fi
