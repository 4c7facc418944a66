#!/bin/sh
# The flame renderer against flam3-render on one thread, the same flame, size and quality, density
# estimation on (radius 9), one run each, in the same session.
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
start=$(date +%s.%N)
env in="$work/bench.flam3" out="$work/flam3.png" nthreads=1 verbose=0 flam3-render
end=$(date +%s.%N)
theirs=$(echo "$end - $start" | bc -l)
total=$(echo "$ours" | sed 's/.*total \([0-9.]*\) s.*/\1/')
echo "flam3-render: $theirs s"
echo "ratio (flam3-render / ours): $(echo "$theirs / $total" | bc -l | cut -c1-6)"
