#!/usr/bin/env bash
# Installs what is missing, builds, prepares the Wine prefix with the simulated
# V-QT7 registered as the driver, and launches the control panel.
set -u
. "$(dirname "$0")/rig.sh"
trap rig_cleanup EXIT

rig_install_missing || exit 1
rig_build || exit 1
rig_prepare_prefix || exit 1

bin="$VQT7_BUILD/bin"
if [ -f "$bin/MixerControlPanel.exe" ]; then
    rig_start_display || exit 1
    wine "$bin/MixerControlPanel.exe" "$@"
else
    echo "The control panel is not built yet; this is the simulated V-QT7 it will talk to:"
    if [ -f "$bin/vqt7sim.exe" ]; then wine "$bin/vqt7sim.exe" status; else echo "(the simulated device is not built yet either)"; fi
fi
