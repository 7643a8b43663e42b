#!/usr/bin/env bash
# Builds the Debian package from a Release build and checks it: its file list, its
# dependencies, its desktop entry, and that the installed launcher opens the sample manual.
# The package is unpacked into a temporary root. Run as root, the reader is started as the
# user "nobody", for whom the installed manual folder is read-only, as it is for every user of
# an installed package: the settings must then go to the user's configuration folder and be
# read from there at the next start.
#
# usage: scripts/package-check.sh [BUILD_DIR]
#   BUILD_DIR: a Release build folder (default build-release; configured when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}

fail() { echo "package-check: $*" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQMQ_BENCH=OFF -DQMQ_TESTS=OFF "${launcher[@]}" >/dev/null
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  fail "$build is not a Release build"
cmake --build "$build" -j"$(nproc)" --target qmqManual qmqtool install_manual

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
debs=("$work"/package/qmqmanual_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no package"
deb=${debs[0]}
echo "package-check: built $(basename "$deb")"

# ---- the file list ----
dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' \
  >"$work/files"
required=(
  "./usr/bin/qmqmanual -> ../lib/qmqmanual/qmqManual"
  ./usr/bin/qmqtool
  ./usr/lib/qmqmanual/qmqManual
  ./usr/lib/qmqmanual/base/manual.dat
  ./usr/lib/qmqmanual/base/qmqManualDef.htm
  ./usr/lib/qmqmanual/base/manual/start.qsc
  ./usr/lib/qmqmanual/base/manual/appendix/appendix.qsc
  ./usr/share/applications/qmqmanual.desktop
)
for size in 16 22 24 32 48 64 128 256; do
  required+=("./usr/share/icons/hicolor/${size}x${size}/apps/qmqmanual.png")
done
for entry in "${required[@]}"; do
  grep -qxF "$entry" "$work/files" || fail "the package lacks $entry"
done
# Nothing else outside the program's folders, and none of the files a run of the reader writes.
if grep -vE '^\./(usr/?|usr/bin/.*|usr/lib/?|usr/lib/qmqmanual(/.*)?|usr/share/?|usr/share/applications/.*|usr/share/icons/?|usr/share/icons/hicolor(/.*)?)$' "$work/files"; then
  fail "the package holds files outside its folders (above)"
fi
if grep -E '(qmqManual[A-Za-z]*\.cfg|_qmqsc\.htm|\.tmp-)' "$work/files"; then
  fail "the package holds files a run of the reader wrote (above)"
fi

# ---- the control fields ----
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6webenginewidgets6 libqt6widgets6 libqt6webenginecore6-bin fonts-noto-cjk; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# ---- the installed files ----
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/qmqmanual.desktop" ||
  fail "desktop-file-validate refuses the desktop entry"

run_as=()
user_home=$work/home
mkdir -p "$user_home"
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && id nobody >/dev/null 2>&1; then
  run_as=(runuser -u nobody --)
  chown nobody "$user_home"
fi
config=$user_home/config
manual=$root/usr/lib/qmqmanual/base

# run_reader SHOT [ARG...]: the installed launcher, offscreen, until its first page is shown.
run_reader() {
  local shot=$1
  shift
  "${run_as[@]}" env HOME="$user_home" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen \
    QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
    timeout 180 "$root/usr/bin/qmqmanual" "$@" --screenshot "$shot" >"$work/reader.log" 2>&1 ||
    { cat "$work/reader.log" >&2; fail "the installed reader failed ($*)"; }
  file "$shot" | grep -q 'PNG image data' || fail "the installed reader saved no picture"
}

run_reader "$user_home/first.png"
if [ ${#run_as[@]} -eq 0 ]; then
  # Not root: the unpacked manual folder is the user's own and takes the settings itself.
  [ -f "$manual/qmqManual.cfg" ] || fail "the settings were not written into the manual folder"
  echo "package-check: the installed reader opens the sample manual (as $(id -un))"
  exit 0
fi

[ ! -e "$manual/qmqManual.cfg" ] || fail "the read-only manual folder was written to"
saved=("$config"/qmqManual/*/qmqManual.cfg)
[ -f "${saved[0]}" ] || fail "the settings of the read-only manual were not saved for the user"
# The window moved and resized at the last close: the next start, opened by the catalogue's
# name as a file manager does, shows it so.
sed -i '4s/.*/0,50,60,640,480,230,1/' "${saved[0]}"
run_reader "$user_home/second.png" "$manual/manual.dat"
file "$user_home/second.png" | grep -q '640 x 480' ||
  fail "the second start did not read the user's settings: $(file "$user_home/second.png")"
[ "$(sed -n 4p "${saved[0]}")" = "0,50,60,640,480,230,1" ] ||
  fail "the user's settings did not survive the second run"
echo "package-check: the installed reader opens the sample manual and keeps the settings of" \
  "its read-only manual folder for the user (run as nobody)"
