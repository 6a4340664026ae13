#!/usr/bin/env bash
# Runs a Windows test executable through its launcher (wine, or
# wine_desktop.sh) with the standard error of every Wine process it starts
# (Wine writes its own reports there, whatever the process's handles say)
# going to one file, whose Windows path the test finds in VQT7_WINE_LOG. On
# failure the file's reports follow the test's output.
# Usage: wine_log.sh <log file> <launcher...> <executable> [arguments...]
set -u
log=$1
shift
mkdir -p "$(dirname "$log")"
: >"$log"
VQT7_WINE_LOG="Z:$(printf '%s' "$log" | tr / '\\')"
export VQT7_WINE_LOG
"$@" 2>>"$log"
status=$?
if [ "$status" -ne 0 ]; then
    echo "--- what Wine reported ($log, fixme lines left out) ---" >&2
    grep -v ':fixme:' "$log" | tail -n 100 >&2
fi
exit "$status"
