#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ (Release, as users and packagers
# build it and as the benchmarks are measured), runs every test. A second, Qt-free build in
# build-asan/ runs the core tests under AddressSanitizer and UBSan. Warnings are errors in both.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
jobs=$(nproc)
# ccache keeps compiled objects across builds and clones (paths below CCACHE_BASEDIR match).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache

cmake -S . -B build-asan -DQMQ_CORE_ONLY=ON -DQMQ_SANITIZE=ON -DQMQ_BENCH=OFF -DQMQ_WERROR=ON \
  "$launcher" >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j"$jobs"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQMQ_WERROR=ON "$launcher" >/dev/null
cmake --build build -j"$jobs"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir build --output-on-failure -j"$jobs"
