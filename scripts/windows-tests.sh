#!/usr/bin/env bash
# Cross-builds the core, qmqtool and the core tests for 64-bit Windows in build-mingw/ and
# runs the tests under wine (scripts/ensure-deps.sh --cross installs what this needs).
#
# Wine is made deterministic here rather than retried. A wine program talks to one
# wineserver per prefix; the connection dropped ("wine client error:0: recvmsg: Connection
# reset by peer") when the prefix was first set up by whichever programs the parallel build
# ran first (the sample manual's packing and the tests' listing), and when hundreds of short
# test processes started and ended two at a time, each start and end a moment at which the
# server was setting up or shutting down the prefix's own system processes. So:
#   - the prefix is set up once, by wineboot, before anything else runs in it;
#   - one persistent server serves the whole stage and is ended after it, and the prefix's
#     background processes are started once, holding none of the stage's files;
#   - the tests run in one Windows process (tests/CMakeLists.txt), not one process per test.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-mingw
jobs=$(nproc)

wine=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# The prefix the build's emulator uses (cmake/mingw-w64-x86_64.cmake).
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all
mkdir -p "$build"

"$wineserver" -k 2>/dev/null || true  # a server left over from an earlier run of this prefix
"$wineserver" -w
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot -i
"$wineserver" -w       # wineboot's own processes have ended: the prefix is complete
"$wineserver" -p       # from here on one server, kept until the trap ends it
# The prefix's own background processes (services, device and plug-and-play managers) start
# with the first program and inherit its open files. With a persistent server they live
# for the whole stage: started by a test, they would hold ctest's output pipe open and ctest
# would wait for them until its time-out. So a program with nothing open starts them here.
"$wine" wineboot </dev/null >/dev/null 2>&1

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DQMQ_CORE_ONLY=ON -DQMQ_BENCH=OFF -DQMQ_WERROR=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure
