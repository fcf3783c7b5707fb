#!/usr/bin/env bash
# Runs case_records_e2e.py on a virtual X display with its own session bus,
# so that the accessibility bus starts for the program.
#   app/e2e/case_records_e2e.sh build/bin/chengyao build/bin/chengyao-cli out.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec xvfb-run -a -s "-screen 0 1280x900x24" \
  dbus-run-session -- /usr/bin/python3 "$here/case_records_e2e.py" "$@"
