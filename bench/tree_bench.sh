#!/usr/bin/env bash
# Times the reader on a generated manual of NODES catalogue nodes (default 1,000,000) against
# the sample manual, both in the same run: start-up until the window is shown and its first
# page loaded (the reader's --screenshot waits for that, then closes), the peak resident
# memory of those runs (the first page shown is the last thing they do), and the contents
# tree's ExpandAll on the root of the large catalogue. Prints the figures and whether they
# meet the targets: the large manual opens at most 0.3 s later than the sample and takes at
# most 64 MB more memory per 1,000,000 nodes; ExpandAll takes under 1 s.
# usage: bench/tree_bench.sh [BUILD_DIR] [RUNS] [NODES]   (after building qmqManual, qmqtool,
#        tree_expand_guibench and sample_manual in BUILD_DIR, default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs=${2:-5}
nodes=${3:-1000000}
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (Debian package time)" >&2; exit 2; }
for f in qmqManual qmqtool bench/tree_expand_guibench base/manual.dat; do
  [ -e "$build/$f" ] || { echo "missing $build/$f: build it first" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/bench/make_big_manual.sh" "$work/big-source" "$nodes"
"$build/qmqtool" build "$work/big-source" "$work/big" >/dev/null
cp -r "$build/base" "$work/sample"

# Seconds from start to exit of one reader run on manual folder $1, from a fresh settings
# file; the run's peak resident kilobytes are appended to the file $2.
open_once() {
  rm -f "$1/qmqManual.cfg"
  local start end
  start=$(date +%s.%N)
  rm -f "$work/shot.png"
  /usr/bin/time -f '%M' -a -o "$2" \
    "$build/qmqManual" --manual "$1" --screenshot "$work/shot.png" >/dev/null 2>&1
  end=$(date +%s.%N)
  [ -s "$work/shot.png" ] || { echo "the reader showed no window for $1" >&2; exit 1; }
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

open_once "$work/sample" /dev/null >/dev/null  # warm the caches once
: > "$work/sample.times"
: > "$work/big.times"
: > "$work/sample.kb"
: > "$work/big.kb"
for ((i = 1; i <= runs; i++)); do
  open_once "$work/sample" "$work/sample.kb" >> "$work/sample.times"
  open_once "$work/big" "$work/big.kb" >> "$work/big.times"
done
sample=$(median < "$work/sample.times")
big=$(median < "$work/big.times")
sample_mb=$(median < "$work/sample.kb" | awk '{ printf "%.1f", $1 / 1024 }')
big_mb=$(median < "$work/big.kb" | awk '{ printf "%.1f", $1 / 1024 }')
echo "open, median of $runs runs: sample manual ${sample} s, $nodes-node manual ${big} s"
awk -v b="$big" -v s="$sample" 'BEGIN {
  d = b - s; printf "open, later than the sample: %.3f s (target 0.3 s or less): %s\n", d, (d <= 0.3 ? "ok" : "TOO SLOW") }'

failed=0
"$build/bench/tree_expand_guibench" "$work/big/manual.dat" 3 2>/dev/null || failed=1

echo "peak resident memory until the first page shows, median of $runs runs:" \
  "sample manual $sample_mb MB, $nodes-node manual $big_mb MB"
awk -v b="$big_mb" -v s="$sample_mb" -v n="$nodes" 'BEGIN {
  d = b - s; limit = 64 * n / 1000000
  printf "memory above the sample: %.1f MB (target %.1f MB or less): %s\n", d, limit, (d <= limit ? "ok" : "TOO BIG")
  exit (d <= limit) ? 0 : 1 }' || failed=1
exit "$failed"
