#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)"
# The Windows sides of the sources, compiled for syntax and types.
bash "$raiz/scripts/confere_windows.sh" >/dev/null
