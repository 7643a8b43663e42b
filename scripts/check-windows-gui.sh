#!/usr/bin/env bash
# The window classes with Windows-only branches (#ifdef Q_OS_WIN) are compiled for Windows
# with the MinGW-w64 compiler against the installed Qt headers, syntax only: Debian has no
# Qt for MinGW to link against, but this catches a Windows branch that no longer compiles
# (a renamed member, a missing include, a wrong Win32 type) before anyone builds on Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$(/usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null ||
  echo /usr/include/x86_64-linux-gnu/qt6)
includes=(-Isrc/core -Isrc/ui "-I$qt")
for module in QtCore QtGui QtWidgets QtNetwork QtPrintSupport QtWebChannel QtPositioning \
  QtWebEngineCore QtWebEngineWidgets; do
  includes+=("-I$qt/$module")
done
mapfile -t files < <(grep -rl --include='C*.cpp' 'Q_OS_WIN' src | sort)
# QT_STATIC: the headers then declare nothing dllimport, which only a real Windows Qt provides.
for file in "${files[@]}"; do
  echo "$file"
  x86_64-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -Wall -Wextra -Werror -DQT_STATIC \
    "${includes[@]}" "$file"
done
