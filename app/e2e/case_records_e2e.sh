#!/usr/bin/env bash
# Runs case_records_e2e.py on a virtual X display with its own session bus.
#   app/e2e/case_records_e2e.sh build/bin/chengyao build/bin/chengyao-cli out.png
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/run_e2e.sh" "$here/case_records_e2e.py" "$@"
