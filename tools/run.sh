#!/usr/bin/env bash
# Installs what is missing, builds, prepares the Wine prefix with the simulated
# V-QT7 registered as the driver, and launches the control panel. Without a
# DISPLAY it starts a virtual one and, a few seconds after the start, saves a
# screenshot of the running panel into build/screenshots/ and prints its path.
set -u
. "$(dirname "$0")/rig.sh"
trap rig_cleanup EXIT

rig_install_missing || exit 1
rig_build || exit 1
rig_prepare_prefix || exit 1

# Once the panel has drawn itself (the screen is no longer one colour), or
# after 20 s at most.
save_screenshot() {
    local folder="$VQT7_BUILD/screenshots"
    local shot="$folder/panel-$(date +%Y%m%d-%H%M%S).png"
    mkdir -p "$folder"
    sleep 3
    local i
    for i in $(seq 1 17); do
        kill -0 "$1" 2>/dev/null || { rig_log "the panel ended before a screenshot was taken"; return 1; }
        if xwd -root -display "$DISPLAY" 2>/dev/null | convert xwd:- "$shot" 2>/dev/null &&
           [ "$(convert "$shot" -format '%[fx:standard_deviation>0]' info: 2>/dev/null)" = 1 ]; then
            sleep 1
            xwd -root -display "$DISPLAY" 2>/dev/null | convert xwd:- "$shot" 2>/dev/null
            echo "Screenshot of the running panel: $shot"
            return 0
        fi
        sleep 1
    done
    rig_log "no screenshot: nothing was drawn on $DISPLAY"
    return 1
}

bin="$VQT7_BUILD/bin"
if [ -f "$bin/MixerControlPanel.exe" ]; then
    rig_start_display || exit 1
    wine "$bin/MixerControlPanel.exe" "$@" &
    panel=$!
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
