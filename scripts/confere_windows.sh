#!/usr/bin/env bash
# Compiles the Windows sides of the sources (the code under Q_OS_WIN: the
# session lock, the terminal's width and signals, process end, volume serial,
# input blocking, the forms' window messages) with MinGW-w64 against this
# machine's Qt headers, syntax and types only: no Windows Qt is at hand to
# link with. Catches a Windows branch that no longer compiles.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cxx=x86_64-w64-mingw32-g++-posix
if ! command -v "$cxx" >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends g++-mingw-w64-x86-64-posix
fi
qt=/usr/include/x86_64-linux-gnu/qt6
cd "$raiz"
falhas=0
for fonte in $(grep -rl --include='*.cpp' 'Q_OS_WIN' app common data platform terminal update users); do
  # Qt's Linux headers warn about dllimport under MinGW; only errors count.
  if ! "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Wno-attributes -DQUINTARA_VERSAO='"0"' \
       -I. -I"$qt" -I"$qt/QtCore" -I"$qt/QtSql" -I"$qt/QtGui" -I"$qt/QtWidgets" "$fonte"; then
    falhas=$((falhas + 1))
  fi
  echo "$fonte"
done
[ "$falhas" -eq 0 ] && echo "Windows: todos os lados compilam" || { echo "Windows: $falhas arquivo(s) com erro" >&2; exit 1; }
