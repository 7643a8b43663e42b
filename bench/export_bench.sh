#!/usr/bin/env bash
# Times `qmqtool export` (the site and the EPUB book) of the generated 20,000-page manual of
# bench/make_search_manual.sh (200 containers x 100 pages of 8 KB) against `qmqtool unpack` of
# all its containers, in the same run. Prints both medians, their ratio (the target is 3.0 or
# less) and the export's peak memory (maximum resident set), which must not grow with the
# pages: they are read, converted and written one at a time.
# usage: bench/export_bench.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR: a Release build holding qmqtool with the export (default build-release/;
#   configured and built there, toolkit-free, when it has no qmqtool yet). RUNS: default 3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-release}"
runs=${2:-3}
. "$root/bench/search-manual-setup.sh" "$build"
cat "$work"/manual/manual/*.qsc >/dev/null  # warm the file cache

: > "$work/unpack.times"
: > "$work/export.times"
for ((r = 0; r < runs; r++)); do
  rm -rf "$work/unpacked"
  mkdir -p "$work/unpacked"
  s=$(date +%s%N)
  for qsc in "$work"/manual/manual/*.qsc; do
    name=$(basename "$qsc" .qsc)
    "$qmqtool" unpack "${qsc%.qsc}" "$work/unpacked/$name" >/dev/null
  done
  e=$(date +%s%N)
  seconds "$s" "$e" >> "$work/unpack.times"

  rm -rf "$work/site" "$work/book.epub"
  s=$(date +%s%N)
  "$qmqtool" export "$work/manual" "$work/site" --epub "$work/book.epub" >"$work/export.out"
  e=$(date +%s%N)
  seconds "$s" "$e" >> "$work/export.times"
done
unpack=$(median < "$work/unpack.times")
export=$(median < "$work/export.times")
memory="?"
if [ -x /usr/bin/time ]; then
  rm -rf "$work/site" "$work/book.epub"
  /usr/bin/time -f '%M' -o "$work/rss" "$qmqtool" export "$work/manual" "$work/site" \
    --epub "$work/book.epub" >/dev/null
  memory="$(awk '{ printf "%.0f MB", $1 / 1024 }' "$work/rss")"
fi
pages=$(find "$work/site/pages" -name '*.html' | wc -l)
ratio=$(awk -v a="$export" -v b="$unpack" 'BEGIN { printf "%.2f", a / b }')
printf '%s page files; qmqtool: %s; median of %d runs; %s cores, load average %s\n' "$pages" \
  "$(cat "$work/export.out")" "$runs" "$(nproc)" "$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo '?')"
printf 'unpack of all containers: %s s\nexport, site and book:    %s s (book %s MB)\n' "$unpack" \
  "$export" "$(du -m "$work/book.epub" | cut -f1)"
printf 'peak memory of the export: %s\n' "$memory"
awk -v r="$ratio" 'BEGIN {
  printf "ratio export / unpack: %s (target 3.0 or less): %s\n", r, (r <= 3.0 ? "ok" : "TOO SLOW")
  exit (r <= 3.0) ? 0 : 1 }'
