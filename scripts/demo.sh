#!/usr/bin/env bash
# Builds the update console and runs it on the demo embedded database.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"

banco="$BUILD_DIR/bin/XE.db"
if [ ! -f "$banco" ]; then
  echo "Criando o banco de demonstração em $banco"
  cat "$raiz"/demo/*.sql | "$BUILD_DIR/bin/quintara-sql" --create "$banco"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Não há tela (DISPLAY vazio): o console de atualização precisa de uma."
  echo "Rode-o numa tela virtual:  xvfb-run -a bash scripts/demo.sh"
  exit 1
fi
exec "$BUILD_DIR/bin/quintara-atualiza"
