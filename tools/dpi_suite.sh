#!/usr/bin/env bash
# Runs a Windows executable of the build at another display scale, beside the
# other suites: a Wine prefix and HOME of its own with LogPixels set (made for
# the run in the build folder and removed after it: a prefix takes hundreds
# of megabytes) and its own virtual display of the given size.
#   tools/dpi_suite.sh DPI WIDTHxHEIGHT EXECUTABLE [ARGUMENTS...]
# The executable sees VQT7_TEST_DPI, VQT7_TEST_SCREEN and VQT7_SHOT_FOLDER
# (BUILD/dpiN-shots, where it may save screenshots; kept).
set -u
. "$(dirname "$0")/rig.sh"
[ $# -ge 3 ] || { rig_log "usage: $0 DPI WIDTHxHEIGHT EXECUTABLE [ARGUMENTS...]"; exit 2; }
dpi=$1
screen=$2
shift 2
export VQT7_SANDBOX="$VQT7_BUILD/dpi$dpi"
shots="$VQT7_BUILD/dpi$dpi-shots"
export VQT7_FORCE_XVFB=1 VQT7_SCREEN="${screen}x24" VQT7_TEST_DPI=$dpi VQT7_TEST_SCREEN=$screen
export VQT7SIM_INSTANCE="dpi$dpi-$(basename "$1")"
trap 'rig_cleanup; rm -rf "$VQT7_SANDBOX"' EXIT
rm -rf "$VQT7_SANDBOX" "$shots" && mkdir -p "$VQT7_SANDBOX" "$shots" || exit 1

rig_wine_env
rig_start_display || exit 1
rig_prepare_prefix || exit 1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 \
    || { rig_log "setting LogPixels failed"; exit 1; }
# LogPixels is read when a process starts: a clean start of the prefix's
# server and desktop at the new value.
wineserver -k >/dev/null 2>&1
wineserver -w
wineserver -p >/dev/null 2>&1
wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
VQT7_SHOT_FOLDER=$(winepath -w "$shots" 2>/dev/null) wine "$@"
