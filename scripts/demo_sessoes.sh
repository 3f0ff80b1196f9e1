#!/usr/bin/env bash
# Puts two ERP sessions in USU_LOG of the demo database, so that the next
# start-up shows the logged-users form. Each names a real process of this
# machine: a sleeping stand-in for the ERP, started just before its logon,
# which the form's "Desconectar" (F8) ends. Whatever USU_LOG held is replaced.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/banco_demo.sh"

sessao() {
  setsid sleep 3600 </dev/null >/dev/null 2>&1 &
  echo $!
}
pid1="$(sessao)"
pid2="$(sessao)"
logon="$(date '+%d/%m/%Y %H:%M:%S')"

"$BUILD_DIR/bin/quintara-sql" "$banco" <<SQL
delete from USU_LOG;
insert into USU_LOG (PID, USU, CPU, TRS, LGN) values ($pid1, 'MARIA', 'ESTACAO1', 2, to_date('$logon', 'DD/MM/YYYY HH24:MI:SS'));
insert into USU_LOG (PID, USU, CPU, TRS, LGN) values ($pid2, 'JOAO', 'ESTACAO2', 1, to_date('$logon', 'DD/MM/YYYY HH24:MI:SS'));
SQL
echo "Sessões em USU_LOG: PID $pid1 (MARIA, ESTACAO1) e PID $pid2 (JOAO, ESTACAO2), logon $logon."
echo "Rode o programa:  xvfb-run -a bash scripts/demo.sh  (ou bash scripts/demo.sh numa tela)"
