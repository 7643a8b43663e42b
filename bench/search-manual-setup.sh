# Sourced by the benchmarks over the generated 20,000-page manual: sets qmqtool to
# "$1/qmqtool", configuring and building it there (toolkit-free) when it is missing, and warns
# when that build is not a Release build; makes the scratch folder work (removed on exit) and
# builds the manual of bench/make_search_manual.sh into $work/manual from $work/source; and
# defines the timing helpers. root must be set.
#   . "$root/bench/search-manual-setup.sh" BUILD_DIR
build="$1"
if [ ! -x "$build/qmqtool" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQMQ_CORE_ONLY=ON -DQMQ_BENCH=OFF \
    >/dev/null
  cmake --build "$build" -j2 --target qmqtool >/dev/null
fi
build="$(cd "$build" && pwd)"
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ "$type" = Release ] || echo "warning: $build is a '$type' build, not Release" >&2
qmqtool="$build/qmqtool"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "generating the manual (20,000 pages of 8 KB) ..."
"$root/bench/make_search_manual.sh" "$work/source"
"$qmqtool" build "$work/source" "$work/manual" >/dev/null

# seconds START_NS END_NS: the time between, in seconds.
seconds() { awk -v s="$1" -v e="$2" 'BEGIN { printf "%.3f\n", (e - s) / 1e9 }'; }
# The median of the numbers on stdin, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
