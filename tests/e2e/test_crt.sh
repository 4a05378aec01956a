#!/usr/bin/env bash
# F2 and the monitor's glass (crt_case.sh), on the Linux program.
# xvfb-screen: 1280x1024x24
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/crt_case.sh"
check_crt_key
echo "the monitor's glass: ok"
