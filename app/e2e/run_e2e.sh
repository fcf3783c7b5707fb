#!/usr/bin/env bash
# Runs one end-to-end script of this folder on a virtual X display with its
# own session bus, so that the accessibility bus starts for the program.
#   app/e2e/run_e2e.sh SCRIPT.py ARGS...
set -euo pipefail
script=$1
shift
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  dbus-run-session -- /usr/bin/python3 "$script" "$@"
