#!/usr/bin/env bash
# Runs one end-to-end script of this folder on a virtual X display with its
# own session bus, so that the accessibility bus starts for the program.
#   app/e2e/run_e2e.sh SCRIPT.py ARGS...
# A fresh display and bus get one second attempt: on a busy machine the
# accessibility bus can come up after the script stopped waiting for it.
# The first attempt's output is kept in the log either way.
set -uo pipefail
script=$1
shift
run() {
  xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- /usr/bin/python3 "$script" "$@"
}
run "$@" && exit 0
echo "-- $(basename "$script"): first attempt failed, trying once more on a fresh display --" >&2
run "$@"
