#!/usr/bin/env bash
# Builds the update console and runs it on the demo embedded database.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/banco_demo.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Não há tela (DISPLAY vazio): o console de atualização precisa de uma."
  echo "Rode-o numa tela virtual:  xvfb-run -a bash scripts/demo.sh"
  exit 1
fi
exec "$BUILD_DIR/bin/quintara-atualiza"
