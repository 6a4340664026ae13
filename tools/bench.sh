#!/usr/bin/env bash
# Builds everything, then measures the control panel against the simulated
# V-QT7 and a bare Win32 baseline: meter tick cost, idle cost, start-up and a
# hot-plug soak at 96 dpi; then the tick, memory and start-up again at 192 dpi
# (a prefix of its own, tools/dpi_suite.sh) against the baseline drawn at
# twice the size. Prints the tables and writes build/bench/results.json and
# build/bench/results_192dpi.json.
# Options go to the bench program: --cycles N (soak, default 100), --rounds N
# (panel/baseline alternations, default 2), --window ms (tick, 10000),
# --idle-window ms (20000), --settle ms (3000),
# --openings N (menus, settings window, language, 200), --group KEY (one group of the menus soak:
# menus, settings_window, title_menu, tray_menu or language), --only tick|idle|soak|menus, or --only profile for a sampling profile of the
# panel's UI thread during the meter tick. Takes a few minutes.
set -u
. "$(dirname "$0")/rig.sh"
trap rig_cleanup EXIT

rig_install_missing || exit 1
rig_build || exit 1
rig_prepare_prefix || exit 1
rig_start_display || exit 1

mkdir -p "$VQT7_BUILD/bench"
out=$(winepath -w "$VQT7_BUILD/bench/results.json" 2>/dev/null)
# The panel as users get it: stripped of its debug information as it ships.
# A build's debug sections lie inside its image, and Wine reads them into
# memory at start (about 32 MB of private bytes, and time) because their file
# alignment is below a page. The bench runs beside it, so that it starts this
# copy; the baseline, the skins and the simulated driver come along.
shipped="$VQT7_BUILD/bench/shipped"
rm -rf "$shipped" && mkdir -p "$shipped" || exit 1
x86_64-w64-mingw32-objcopy --strip-all "$VQT7_BUILD/bin/MixerControlPanel.exe" "$shipped/MixerControlPanel.exe" || exit 1
cp "$VQT7_BUILD"/bin/{vqt7bench.exe,baseline_panel.exe,res_s.zip,tusbaudioapi.dll,vqt7sim.exe} "$shipped/" || exit 1
# Names the functions of profile spots in our executables ("Name.exe+0x1a2b").
name_spots() {
    local line module offset exe base
    while IFS= read -r line; do
        if [[ $line =~ ([A-Za-z0-9_]+\.exe)\+0x([0-9a-f]+) ]]; then
            module=${BASH_REMATCH[1]}; offset=${BASH_REMATCH[2]}; exe="$VQT7_BUILD/bin/$module"
            base=$(x86_64-w64-mingw32-objdump -p "$exe" 2>/dev/null | awk '/^ImageBase/ {print $2; exit}')
            if [ -n "$base" ]; then
                line="$line  $(x86_64-w64-mingw32-addr2line -f -C -e "$exe" \
                    "$(printf '0x%x' $((0x$base + 0x$offset)))" | head -1 | cut -c1-110)"
            fi
        fi
        printf '%s\n' "$line"
    done
}

wine "$shipped/vqt7bench.exe" --out "$out" "$@" </dev/null | tr -d '\r' | name_spots
status=${PIPESTATUS[0]}
echo "Results: $VQT7_BUILD/bench/results.json"

# The 192 dpi run: whole runs and tick-only runs have it.
only=
for ((i = 1; i <= $#; i++)); do
    [ "${!i}" = --only ] && { j=$((i + 1)); only=${!j:-}; }
done
if [ -z "$only" ] || [ "$only" = tick ]; then
    out192=$(winepath -w "$VQT7_BUILD/bench/results_192dpi.json" 2>/dev/null)
    bash "$(dirname "$0")/dpi_suite.sh" 192 2560x1440 "$shipped/vqt7bench.exe" "$@" \
        --only tick --scale 2 --out "$out192" </dev/null | tr -d '\r'
    status192=${PIPESTATUS[0]}
    echo "Results: $VQT7_BUILD/bench/results_192dpi.json"
    [ "$status" -eq 0 ] && status=$status192
fi
exit "$status"
