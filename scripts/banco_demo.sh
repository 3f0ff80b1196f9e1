#!/usr/bin/env bash
# Sourced by demo.sh and demo_sessoes.sh: builds, and creates the demo
# database from demo/*.sql when it is absent. Sets $banco.
. "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"

banco="$BUILD_DIR/bin/XE.db"
if [ ! -f "$banco" ]; then
  echo "Criando o banco de demonstração em $banco"
  cat "$raiz"/demo/*.sql | "$BUILD_DIR/bin/quintara-sql" --create "$banco"
fi
