#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer, UBSan) in build-fuzz/ and runs
# each for SECONDS (default 60) from its seed corpus and dictionary, one process at a time.
# A crash, a broken invariant, a leak, an input slower than 5 s or an allocation over
# 1 GiB (2 GiB in all) is a finding: the run goes on with the next harness, prints every
# finding's reproducer and fails at the end.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]   (seconds per harness, default 60)" >&2
  exit 2
fi

scripts/ensure-deps.sh --fuzz
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -DQMQ_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)"

fuzz=build-fuzz/fuzz
findings=$fuzz/findings
rm -rf "$findings"
mkdir -p "$findings" "$fuzz/logs"
# The targets write their inputs into scratch folders; in memory when possible, since the
# settings writer syncs every file it writes.
shm=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && shm=/dev/shm
TMPDIR=$(mktemp -d "$shm/qmqfuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

failed=()
while read -r name; do
  [ -n "$name" ] || continue
  # The corpus grows from run to run in the build folder; the seeds are made by the build.
  corpus=$fuzz/corpus/$name
  log=$fuzz/logs/$name.log
  mkdir -p "$corpus"
  echo "== fuzz_$name: $seconds s"
  if "$fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -timeout=5 -dict="fuzz/dict/$name.dict" -artifact_prefix="$findings/$name-" \
    -print_final_stats=1 "$corpus" "$fuzz/seeds/$name" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || tail -n 3 "$log"
  else
    failed+=("$name")
    echo "-- fuzz_$name found a problem; the end of its log ($log):"
    tail -n 60 "$log"
  fi
done <"$fuzz/harnesses.txt"

if [ ${#failed[@]} -eq 0 ]; then
  echo "No findings."
  exit 0
fi
echo
echo "Findings in: ${failed[*]}"
for artifact in "$findings"/*; do
  [ -f "$artifact" ] || continue
  name=$(basename "$artifact")
  name=${name%%-*}
  echo "-- reproducer $artifact ($(stat -c %s "$artifact") bytes):"
  od -A x -t x1z -v "$artifact" | head -n 64
  echo "   run it again:  $fuzz/fuzz_$name $artifact"
  echo "   keep it after the fix:  cp $artifact tests/fuzz/$name/"
done
exit 1
