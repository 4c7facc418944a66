#!/bin/sh
# The flame renderer against flam3-render on one thread, the same flame, size and quality, density
# estimation on (radius 9), one run each, in the same session; processor time, as the machine is shared.
#
#   bench/flame_bench.sh BUILD_DIR [SIZE] [QUALITY]
set -e
build=${1:?usage: flame_bench.sh BUILD_DIR [SIZE] [QUALITY]}
size=${2:-1024}
quality=${3:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lscpu | grep 'Model name' || true
ours=$("$build/bench/flame_bench" "$size" "$quality" 1 "$work/bench.flam3")
echo "ours:  $ours"
# Processor time (user + system) of flam3-render, as flame_bench reports its own.
theirs=$(env in="$work/bench.flam3" out="$work/flam3.png" nthreads=1 verbose=0 \
    /usr/bin/time -f '%U %S' flam3-render 2>&1 | tail -1 | awk '{print $1 + $2}')
total=$(echo "$ours" | grep ' total ' | sed 's/.*total \([0-9.]*\) s.*/\1/')
echo "flam3-render: $theirs s"
echo "ratio (flam3-render / ours): $(echo "$theirs / $total" | bc -l | cut -c1-6)"
