#!/usr/bin/env bash
# Writes the source of a generated manual for the search benchmark into SOURCE_DIR, for
# `qmqtool build SOURCE_DIR MANUAL_DIR`: a root, CONTAINERS chapters (default 200) of PAGES
# pages each (default 100), every page a GB 2312 HTML file of PAGE_BYTES bytes (default 8192)
# of Chinese and Latin text in SOURCE_DIR/pages/c<N>/p<M>.htm, packed into container c<N>
# (version 20050). Those files are also the plain files grep searches.
# Needles, placed in the page bodies only:
#   QmqUnique       1 page (the middle one)
#   thermocouple    every 200th page, counted from page 99 (100 pages at the default size)
#   热电偶          every 200th page, counted from page 149 (100 pages)
#   zyxwvut         no page
# usage: bench/make_search_manual.sh SOURCE_DIR [CONTAINERS [PAGES [PAGE_BYTES]]]
set -euo pipefail
src=$1
containers=${2:-200}
pages=${3:-100}
bytes=${4:-8192}
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$src"
mkdir -p "$src/pages"
cp "$here/../samples/qmqManualDef.htm" "$src/"

# The words of the text: Latin words and Chinese words (as GB 2312 bytes), one per line.
words="$src/.words"
{
  printf '%s\n' temperature sensor display battery reading press button mode unit Celsius \
    Fahrenheit memory record value range accuracy probe the of and to in is with for hold \
    Menu SETUP Clean Replace calibration interval Alarm low high 25.0 100 3V LCD
  printf '%s\n' 温度 传感器 显示 电池 读数 按键 模式 单位 存储 记录 测量 范围 精度 探头 \
    手册 章节 说明 安装 维护 清洁 的 和 在 请 按 设置 报警 更换 校准 时间 | iconv -f UTF-8 -t GB2312
} > "$words"
needle3=$(printf '热电偶' | iconv -f UTF-8 -t GB2312)

LC_ALL=C awk -v src="$src" -v containers="$containers" -v pages="$pages" -v bytes="$bytes" \
    -v needle3="$needle3" -v wordfile="$words" 'BEGIN {
  srand(20050)
  n = 0
  latin = 0
  while ((getline w < wordfile) > 0) {
    word[n++] = w
    if (w ~ /^[ -~]+$/) latin = n
  }
  # Blocks of about 500 bytes of text; every page is made of randomly chosen blocks.
  blocks = 512
  for (b = 0; b < blocks; b++) {
    s = "<p>"
    while (length(s) < 500) s = s word[int(rand() * n)] (rand() < 0.5 ? " " : "")
    block[b] = s "</p>\n"
  }
  catalogue = src "/manual.dat"
  print "0\tSearch benchmark manual" > catalogue
  middle = int(containers * pages / 2)
  for (c = 0; c < containers; c++) {
    system("mkdir -p " src "/pages/c" c)
    print "1\tChapter " c > catalogue
    for (p = 0; p < pages; p++) {
      i = c * pages + p
      printf "-2\tSection %d.%d\tc%d(p%d)\n", c, p, c, p > catalogue
      head = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" \
             "<title>Section " c "." p "</title></head>\n<BODY>\n<h1>Section " c "." p "</h1>\n"
      tail = "</BODY></html>\n"
      needle = ""
      if (i == middle) needle = "<p>QmqUnique</p>\n"
      if (i % 200 == 99) needle = "<p>thermocouple</p>\n"
      if (i % 200 == 149) needle = "<p>" needle3 "</p>\n"
      # Whole blocks while they fit, then spaces: exactly PAGE_BYTES bytes, and no double-byte
      # character cut in two.
      body = ""
      room = bytes - length(head) - length(tail) - length(needle)
      for (;;) {
        b = block[int(rand() * blocks)]
        if (length(body) + length(b) > room) break
        body = body b
      }
      while (room - length(body) > 12) body = body " " word[int(rand() * latin)]
      while (length(body) < room) body = body " "
      # The needle goes half way into the body, at a block boundary so that it never
      # follows a lone lead byte.
      cut = index(substr(body, int(room / 2)), "</p>\n")
      at = cut > 0 ? int(room / 2) + cut + 4 : 0
      page = head substr(body, 1, at - 1) needle substr(body, at) tail
      file = src "/pages/c" c "/p" p ".htm"
      printf "%s", page > file
      close(file)
    }
  }
}'
rm -f "$words"
