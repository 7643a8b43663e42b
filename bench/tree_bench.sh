#!/usr/bin/env bash
# Times the reader on a generated manual of 100,000 catalogue nodes against the sample manual,
# both in the same run: start-up until the window is shown and its first page loaded (the
# reader's --screenshot waits for that, then closes), and the contents tree's ExpandAll on
# the root of the large catalogue. Prints the figures and whether they meet the targets:
# the large manual opens at most 0.3 s later than the sample, ExpandAll takes under 1 s.
# usage: bench/tree_bench.sh [BUILD_DIR] [RUNS]     (after building qmqManual, qmqtool,
#        tree_expand_guibench and sample_manual in BUILD_DIR, default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs=${2:-5}
for f in qmqManual qmqtool bench/tree_expand_guibench base/manual.dat; do
  [ -e "$build/$f" ] || { echo "missing $build/$f: build it first" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/bench/make_big_manual.sh" "$work/big-source" 100000
"$build/qmqtool" build "$work/big-source" "$work/big" >/dev/null
cp -r "$build/base" "$work/sample"

# Seconds from start to exit of one reader run on manual folder $1, from a fresh settings file.
open_once() {
  rm -f "$1/qmqManual.cfg"
  local start end
  start=$(date +%s.%N)
  rm -f "$work/shot.png"
  "$build/qmqManual" --manual "$1" --screenshot "$work/shot.png" >/dev/null 2>&1
  end=$(date +%s.%N)
  [ -s "$work/shot.png" ] || { echo "the reader showed no window for $1" >&2; exit 1; }
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }' 
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

open_once "$work/sample" >/dev/null  # warm the caches once
: > "$work/sample.times"
: > "$work/big.times"
for ((i = 1; i <= runs; i++)); do
  open_once "$work/sample" >> "$work/sample.times"
  open_once "$work/big" >> "$work/big.times"
done
sample=$(median < "$work/sample.times")
big=$(median < "$work/big.times")
echo "open, median of $runs runs: sample manual ${sample} s, 100,000-node manual ${big} s"
awk -v b="$big" -v s="$sample" 'BEGIN {
  d = b - s; printf "difference %.3f s (limit 0.3 s): %s\n", d, (d <= 0.3 ? "ok" : "TOO SLOW") }' 

"$build/bench/tree_expand_guibench" "$work/big/manual.dat" 3 2>/dev/null
