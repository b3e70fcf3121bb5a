#!/bin/sh
# Runs a Windows program under Wine and ends with the exit code the program
# ended with on the Windows side, which the window tool writes to a file:
# once a process has ended there, Wine kills its Unix process if that takes
# long to exit, so the status the Unix parent sees can be SIGKILL after a
# clean end.
#   wine_exit_code.sh <wine> <window_tool.exe> <program.exe> [arguments...]
set -u
if [ $# -lt 3 ]; then
  echo "usage: $0 <wine> <window_tool.exe> <program.exe> [arguments...]" >&2
  exit 2
fi
wine=$1 tool=$2
shift 2
status_file=$(mktemp "${TMPDIR:-/tmp}/pelk-exit-code.XXXXXX") || exit 1
trap 'rm -f "$status_file"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
unix_status=0
"$wine" "$tool" --status "Z:$status_file" run "$@" || unix_status=$?
code=$(tr -d '\r' <"$status_file")
if [ -z "$code" ]; then
  echo "wine_exit_code: $1 ended without an exit code (status $unix_status)" >&2
  [ "$unix_status" -ne 0 ] || unix_status=1
  exit "$unix_status"
fi
if [ "$unix_status" != "$code" ]; then
  echo "wine_exit_code: $1 ended with exit code $code (its Unix process then with status $unix_status)" >&2
fi
# A Windows exit code takes 32 bits (a crash's is negative here): any but 0 gives 1.
[ "$code" = 0 ]
