#!/usr/bin/env bash
# Times `qmqtool search --full` on a generated manual of 200 containers x 100 pages of 8 KB
# (GB 2312 HTML with Chinese and Latin text, version 20050) against
# `LC_ALL=C grep -r -F -i -l` over the same 20,000 pages as plain files, in the same run, for
# needles found in 1, 100 and 0 pages. Prints the median times, their ratio (qmqtool / grep;
# the target is 1.0 or less for every needle) and checks that both find the same number of
# pages. Both read from a warm file cache.
# usage: bench/search_bench.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR: a Release build holding qmqtool (default build-release/; configured and built
#   there, toolkit-free, when it has no qmqtool yet). RUNS: runs per needle (default 5).
#   GUI_BUILD_DIR (environment): a build with the widgets holding bench/search_pause_guibench
#   (default build/, the build ./test.sh makes), for the window's longest pause and its stop.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-release}"
runs=${2:-5}
. "$root/bench/search-manual-setup.sh" "$build"
plain="$work/source/pages"
pages=$(find "$plain" -name '*.htm' | wc -l)
cat "$work"/manual/manual/*.qsc "$plain"/*/*.htm >/dev/null  # warm the file cache

# needle (GB 2312 bytes), the pages it is in, a printable name
needles=("QmqUnique" 1 "QmqUnique"
         "thermocouple" 100 "thermocouple"
         "$(printf '热电偶' | iconv -f UTF-8 -t GB2312)" 100 "热电偶 (GB 2312)"
         "zyxwvut" 0 "zyxwvut")

printf '%s pages; median of %d runs each; %s cores, load average %s\n' "$pages" "$runs" \
  "$(nproc)" "$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo '?')"
printf '%6s %10s %8s %6s  %s\n' pages "qmqtool s" "grep s" ratio needle
worst=0
failed=0
for ((k = 0; k < ${#needles[@]}; k += 3)); do
  needle=${needles[k]}
  expected=${needles[k + 1]}
  name=${needles[k + 2]}
  : > "$work/ours.times"
  : > "$work/grep.times"
  for ((r = 0; r < runs; r++)); do
    s=$(date +%s%N)
    "$qmqtool" search "$work/manual" "$needle" --full > "$work/ours.out"
    e=$(date +%s%N)
    seconds "$s" "$e" >> "$work/ours.times"
    s=$(date +%s%N)
    LC_ALL=C grep -r -F -i -l -- "$needle" "$plain" > "$work/grep.out" || true
    e=$(date +%s%N)
    seconds "$s" "$e" >> "$work/grep.times"
  done
  rows=$(wc -l < "$work/ours.out")
  files=$(wc -l < "$work/grep.out")
  if [ "$rows" -ne "$expected" ] || [ "$files" -ne "$expected" ]; then
    echo "$name: qmqtool found $rows pages, grep $files, expected $expected" >&2
    failed=1
  fi
  ours=$(median < "$work/ours.times")
  theirs=$(median < "$work/grep.times")
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
  worst=$(awk -v a="$ratio" -v b="$worst" 'BEGIN { print (a > b) ? a : b }')
  printf '%6s %10s %8s %6s  %s\n' "$expected" "$ours" "$theirs" "$ratio" "$name"
done
# The longest pause of the window's event loop during a full-text search of this manual in
# the search page, and how soon the stop button ends it.
gui="${GUI_BUILD_DIR:-$root/build}"
if [ -x "$gui/bench/search_pause_guibench" ]; then
  QT_QPA_PLATFORM=offscreen "$gui/bench/search_pause_guibench" "$work/manual" thermocouple
else
  echo "longest event-loop pause: not measured (no bench/search_pause_guibench in $gui)"
fi
awk -v w="$worst" 'BEGIN { printf "worst ratio qmqtool / grep: %.2f (target 1.0 or less): %s\n", w, (w <= 1.0 ? "ok" : "TOO SLOW") }'
exit "$failed"
