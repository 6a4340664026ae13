#!/usr/bin/env bash
# Installs what is missing, builds, prepares the Wine prefix with the simulated
# V-QT7 registered as the driver, and launches the control panel. Without a
# DISPLAY it starts a virtual one and, a few seconds after the start, saves a
# screenshot of the running panel into build/screenshots/ and prints its path.
#   bash tools/run.sh --screenshot FILE
# does the same in a new prefix and HOME (build/screenshot/: the simulated
# device and the data folder as from the factory, so that the picture can be
# made again, with input 3 driven to full scale so that a clip indicator is
# lit) on a virtual display of its own, saves the picture of the
# panel's window into FILE (the README's is docs/panel.png), ends the panel
# through "-exitall" and ends.
# What Wine reports about the panel (as the tests have it: errors, swallowed
# exceptions, crashes) goes to build/logs/panel.log; any fault among it is
# named when the panel ends.
set -u
. "$(dirname "$0")/rig.sh"

panel_log="$VQT7_BUILD/logs/panel.log"
report_panel_faults() {
    [ -n "${panel:-}" ] && [ -f "$panel_log" ] || return 0
    local faults
    faults=$(grep -E 'ignoring exception|Unhandled' "$panel_log" | head -n 20)
    [ -z "$faults" ] || rig_log "Wine reported faults of the panel (all of it in $panel_log):"$'\n'"$faults"
}
trap 'report_panel_faults; rig_cleanup' EXIT

shot_file=
if [ "${1:-}" = --screenshot ]; then
    [ -n "${2:-}" ] || { echo "usage: $0 --screenshot FILE" >&2; exit 2; }
    shot_file=$(realpath -m "$2"); shift 2
    export VQT7_FORCE_XVFB=1
fi

rig_install_missing || exit 1
rig_build || exit 1
if [ -n "$shot_file" ]; then
    export VQT7_SANDBOX="$VQT7_BUILD/screenshot"
    rm -rf "$VQT7_SANDBOX"
    rig_wine_env
    # The display first: the prefix's first process (which makes the prefix) must find it.
    rig_start_display || exit 1
fi
rig_prepare_prefix || exit 1

drawn() { [ "$(convert "$1" -format '%[fx:standard_deviation>0]' info: 2>/dev/null)" = 1 ]; }

# The panel's window alone when it can be found by its title and shows more
# than one colour, else the screen.
capture() {
    xwd -name "Tessaly Audio Controller" -display "$DISPLAY" 2>/dev/null | convert xwd:- "$1" 2>/dev/null &&
        drawn "$1" && return 0
    xwd -root -display "$DISPLAY" 2>/dev/null | convert xwd:- "$1" 2>/dev/null && drawn "$1"
}

# Once the panel has drawn itself (the screen is no longer one colour), or
# after 20 s at most; into the given file or build/screenshots/.
save_screenshot() {
    local shot=${2:-$VQT7_BUILD/screenshots/panel-$(date +%Y%m%d-%H%M%S).png}
    mkdir -p "$(dirname "$shot")"
    sleep 3
    local i
    for i in $(seq 1 17); do
        kill -0 "$1" 2>/dev/null || { rig_log "the panel ended before a screenshot was taken"; return 1; }
        if xwd -root -display "$DISPLAY" 2>/dev/null | convert xwd:- "$shot" 2>/dev/null && drawn "$shot"; then
            # The meters' first readings settle.
            sleep 2
            for i in 1 2 3 4 5; do
                if capture "$shot"; then echo "Screenshot of the running panel: $shot"; return 0; fi
                sleep 1
            done
            break
        fi
        sleep 1
    done
    rig_log "no screenshot: nothing was drawn on $DISPLAY"
    return 1
}

bin="$VQT7_BUILD/bin"
if [ -f "$bin/MixerControlPanel.exe" ]; then
    [ -n "$shot_file" ] || rig_start_display || exit 1
    # For the picture, input 3 swings past full scale: its clip indicator is lit.
    [ -z "$shot_file" ] || wine "$bin/vqt7sim.exe" signal in3 -3 6 1600 </dev/null >/dev/null 2>&1
    mkdir -p "$(dirname "$panel_log")"
    WINEDEBUG=err+seh wine "$bin/MixerControlPanel.exe" "$@" 2>"$panel_log" &
    panel=$!
    if [ -n "$shot_file" ]; then
        save_screenshot "$panel" "$shot_file"
        status=$?
        wine "$bin/MixerControlPanel.exe" -exitall
        wait "$panel"
        # The prefix is most of a gigabyte and made anew each time.
        rig_cleanup; rm -rf "$VQT7_SANDBOX"
        exit "$status"
    fi
    if [ -n "$RIG_XVFB_PID" ]; then
        save_screenshot "$panel"
        rig_log "the panel runs on the virtual display $DISPLAY; end it with Ctrl+C, or from another shell:"
        rig_log "  cd $VQT7_ROOT && . tools/rig.sh && rig_wine_env && DISPLAY=$DISPLAY wine $bin/MixerControlPanel.exe -exitall"
    fi
    wait "$panel"
    status=$?
    exit "$status"
else
    echo "The control panel is not built yet; this is the simulated V-QT7 it will talk to:"
    if [ -f "$bin/vqt7sim.exe" ]; then wine "$bin/vqt7sim.exe" status; else echo "(the simulated device is not built yet either)"; fi
fi
