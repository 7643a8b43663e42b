#!/usr/bin/env bash
# Installs what is missing, builds, and opens the reader on the sample manual.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)"
build/qmqtool tree build/base/manual.dat | iconv -f GB18030 -t UTF-8
