#!/usr/bin/env bash
# Writes the source of a generated manual of exactly NODES catalogue nodes (default 100000)
# into SOURCE_DIR, for `qmqtool build SOURCE_DIR MANUAL_DIR`: a root, 100 chapters of 10
# sections each, and pages below the sections, every page pointing at one of 10 pages in its
# chapter's container.
# usage: bench/make_big_manual.sh SOURCE_DIR [NODES]
set -euo pipefail
src=$1
nodes=${2:-100000}
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$src"
mkdir -p "$src/pages"
cp "$here/../samples/qmqManualDef.htm" "$src/"
awk -v nodes="$nodes" 'BEGIN {
  chapters = 100; sections = 10
  pages = nodes - 1 - chapters - chapters * sections
  per = int(pages / (chapters * sections)); extra = pages - per * chapters * sections
  print "0\tGenerated manual"
  for (c = 0; c < chapters; c++) {
    printf "1\tChapter %d\tc%d(p0)\n", c, c
    for (s = 0; s < sections; s++) {
      printf "2\tSection %d.%d\n", c, s
      n = per + ((c * sections + s) < extra ? 1 : 0)
      for (p = 0; p < n; p++) printf "-3\tPage %d.%d.%d\tc%d(p%d)\n", c, s, p, c, p % 10
    }
  }
}' > "$src/manual.dat"
for ((c = 0; c < 100; c++)); do
  mkdir -p "$src/pages/c$c"
  for ((p = 0; p < 10; p++)); do
    printf '<html><head><meta http-equiv="Content-Type" content="text/html; charset=gb2312">' \
      > "$src/pages/c$c/p$p.htm"
    printf '</head><body><h1>Chapter %d, page %d</h1></body></html>\n' "$c" "$p" \
      >> "$src/pages/c$c/p$p.htm"
  done
done
