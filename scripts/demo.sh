#!/usr/bin/env bash
# Builds the update console and runs it on the demo embedded database: the
# window when there is a display, the terminal front end otherwise. Options
# are passed to the program (bash scripts/demo.sh --terminal).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/banco_demo.sh"

exec "$BUILD_DIR/bin/quintara-atualiza" "$@"
