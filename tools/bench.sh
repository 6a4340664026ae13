#!/usr/bin/env bash
# Builds everything, then measures the control panel against the simulated
# V-QT7 and a bare Win32 baseline: meter tick cost, idle cost, start-up and a
# hot-plug soak. Prints one table and writes build/bench/results.json.
# Options go to the bench program: --cycles N (soak, default 20), --rounds N
# (panel/baseline alternations, default 2), --window ms (tick, 10000),
# --idle-window ms (20000), --settle ms (3000),
# --only tick|idle|soak. Takes a few minutes.
set -u
. "$(dirname "$0")/rig.sh"
trap rig_cleanup EXIT

rig_install_missing || exit 1
rig_build || exit 1
rig_prepare_prefix || exit 1
rig_start_display || exit 1

mkdir -p "$VQT7_BUILD/bench"
out=$(winepath -w "$VQT7_BUILD/bench/results.json" 2>/dev/null)
wine "$VQT7_BUILD/bin/vqt7bench.exe" --out "$out" "$@" </dev/null
status=$?
echo "Results: $VQT7_BUILD/bench/results.json"
exit "$status"
