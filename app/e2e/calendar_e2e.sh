#!/usr/bin/env bash
# Runs calendar_e2e.py on a virtual X display with its own session bus.
#   app/e2e/calendar_e2e.sh build/bin/chengyao out.png
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/run_e2e.sh" "$here/calendar_e2e.py" "$@"
