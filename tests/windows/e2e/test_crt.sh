#!/usr/bin/env bash
# F2 and the monitor's glass (tests/e2e/crt_case.sh), on the Windows program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/crt_case.sh"
check_crt_key
echo "the monitor's glass: ok"
