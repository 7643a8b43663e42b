#!/usr/bin/env bash
# Makes the seed corpora of the fuzz harnesses with the project's own writers:
#   make-seeds.sh QMQTOOL GIF_SEEDS LIST_SEEDS SAMPLES_DIR OUT_DIR
# QMQTOOL packs containers, extracts pages and scrambles catalogues, GIF_SEEDS writes the
# test GIF encoder's fixtures, LIST_SEEDS the list files the program saves; SAMPLES_DIR is
# the sample manual's source (samples/). OUT_DIR/<harness>/ is made afresh, one folder per
# harness.
set -euo pipefail
qmqtool=$1
gif_seeds=$2
list_seeds=$3
samples=$4
out=$5
rm -rf "$out"
mkdir -p "$out"/{catalogue,scrambled,container,gif,settings,pagefile}
mkdir -p "$out"/{bookmarks,searchlist,history,pagesearch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One byte given as a number, written raw.
byte() { printf "\\$(printf '%03o' "$1")"; }

# ---- catalogue: the sample catalogue, plain and scrambled in every mode, and small texts
# with the line rules (comments, empty lines, shifted fields, CR LF, no final line feed).
cp "$samples/manual.dat" "$out/catalogue/sample.dat"
for k in 1 2 3 4; do
  "$qmqtool" scramble --mode "$k" "$samples/manual.dat" "$out/catalogue/sample-mode$k.dat"
done
printf '0\tRoot\tc(a)\r\n* comment\n\n1\tA\n-2\tP\tc(p)\n\tShifted\tr(x)\n3\t\t\tT\n0\tLast' \
  >"$out/catalogue/rules.dat"
printf '0\t\xca\xd6\xb2\xe1\n1\t\xb5\xda\xd2\xbb\xd5\xc2\tc(\xd2\xb3)\n-5\t\x81\x5c\tab\x81(x)\n' \
  >"$out/catalogue/gb.dat"

# ---- scrambled: first byte = mode - 1 (+4 for a plain text scrambled by the writer).
for k in 1 2 3 4; do
  { byte $((k - 1)); tail -n +2 "$out/catalogue/sample-mode$k.dat"; } >"$out/scrambled/body-mode$k"
  { byte $((k + 3)); cat "$samples/manual.dat"; } >"$out/scrambled/text-mode$k"
  { byte $((k + 3)); cat "$out/catalogue/rules.dat"; } >"$out/scrambled/rules-mode$k"
done

# ---- container: first byte = placement (0 page folder, 1 second-choice sub-folder, 2 the
# same with a folder taking the first choice's name). Every version, pages below and above
# the striping size (4020 bytes), GB 2312 names of up to four bytes and longer.
pages=("$samples"/pages/care/*.htm)
cp "$samples/pages/start/intro.htm" "$work/$(printf 'Index.HTM')"
cp "$samples/pages/start/mount.htm" "$work/$(printf '\xd2\xb3')"
cp "$samples/pages/start/package.htm" "$work/$(printf '\xb5\xda\xd2\xbb\xd5\xc2.htm')"
head -c 4020 "$samples/pages/care/trouble.htm" >"$work/s4020"
for v in 20031 20041 20050; do
  "$qmqtool" pack --format "$v" "$work/c$v.qsc" "${pages[@]}" "$work/Index.HTM" \
    "$work/$(printf '\xd2\xb3')" "$work/$(printf '\xb5\xda\xd2\xbb\xd5\xc2.htm')" "$work/s4020"
  for placement in 0 1 2; do
    { byte "$placement"; cat "$work/c$v.qsc"; } >"$out/container/v$v-p$placement"
  done
done
"$qmqtool" pack --format 20050 "$work/one.qsc" "$samples/pages/start/intro.htm"
{ byte 0; cat "$work/one.qsc"; } >"$out/container/one-entry"

# ---- gif: the encoder's fixtures and the sample manual's drawings.
"$gif_seeds" "$out/gif" 65536
cp "$samples"/pages/*/*.gif "$out/gif/"

# ---- settings: four lines as the reader writes them, shortened and out of range.
printf '\xca\xd6\xb2\xe1\nproj\nManual\\Chapter\\\x81\x5c\\Page\\\n0,100,100,600,500,200,1\n' \
  >"$out/settings/full.cfg"
printf 'Title\r\n\r\nManual\\chapter\\\r\n1,50,60\r\n' >"$out/settings/crlf.cfg"
printf 'T\n\n \n5,-1,2001,-5,3000,2001,-7,9\n' >"$out/settings/ranges.cfg"
printf 'Title\nx\nManual\\\n 1, 99999999999999999999,+7,x' >"$out/settings/numbers.cfg"

# ---- pagefile: the container folder's name, a line feed, then the page.
for f in "$samples"/pages/start/intro.htm "$samples"/pages/care/trouble.htm \
         "$samples/qmqManualDef.htm"; do
  { printf 'manual\n'; cat "$f"; } >"$out/pagefile/$(basename "$f")"
done
printf '\xca\xd6 \xb2\xe1%%#?\n  <!DOCTYPE html>\n<html><body>x</body></html>' \
  >"$out/pagefile/doctype"
printf 'a\\b\n<!doctype html' >"$out/pagefile/open-doctype"

# ---- bookmarks, searchlist, history: the lists the program saves for the sample manual and
# for rows at the writer's edges, and lines as other writers may leave them (LF only, runs of
# TABs, missing fields, a field that is one space, no final line feed).
"$list_seeds" "$samples/manual.dat" "$out"
printf 'Name\t26.12.7 9:5\tA->B\tc(p)\nNoRef\tT\tP\t\n\t\tT\t\tc(q)\nOnly\n \tT\t \tc(r)\tmore\n' \
  >"$out/bookmarks/foreign.cfg"
printf 'N\r\tT\tP\tc(s)\r\r\n\xca\xd6\xb2\xe1\t26.1.2 3:4\t\xca\xd6->\x81\t\tc(t)' \
  >>"$out/bookmarks/foreign.cfg"
printf 'Title\tA->B\tc(p)\n\tP\tc(q)\nNoRef\tP\t\n \t \t \nT\r\tP\tc(r)\r\r\nLast\tP\tc(s)' \
  >"$out/searchlist/foreign.cfg"
printf 'new\nOlder\n\nABC\r\nolder\r\nabc\nx\n\xca\xd6\xb2\xe1\r\r\nmid\rdle\nlast' \
  >"$out/history/foreign.cfg"

# ---- pagesearch: first byte = the search text's length, then the search text and a page as
# the search reads it from its container (qmqtool cat on the container packed above).
search_seed() {  # NAME SEARCH_TEXT ENTRY
  { byte "$(printf '%s' "$2" | wc -c)"; printf '%s' "$2"; "$qmqtool" cat "$work/c20050" "$3"; } \
    >"$out/pagesearch/$1"
}
search_seed latin-case 'introduction' Index.HTM
search_seed gb "$(printf '\xb2\xfa\xc6\xb7')" Index.HTM
search_seed gb-halves "$(printf '\xfa\xc6')" Index.HTM
search_seed mixed "$(printf '3.1 \xc7\xe5\xbd\xe0 cleaning')" clean.htm
search_seed before-body 'stylesheet' clean.htm
search_seed absent 'zzz' techdata.htm
search_seed striped 'QM-200' s4020
search_seed gb-name "$(printf 'qm')" "$(printf '\xd2\xb3')"
{ byte 4; printf 'Body<p>no body tag, body text'; } >"$out/pagesearch/no-body"
{ byte 2; printf '\xb0\xa1<BoDy>\xb0\xa1\xb0\xa1\x00\xb0\xa1'; } >"$out/pagesearch/zero-byte"
