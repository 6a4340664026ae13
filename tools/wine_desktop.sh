#!/usr/bin/env bash
# ctest's launcher of a test executable that opens windows: runs it through
# Wine on the desktop that ctest gave it (the resource "desktop", see
# rig_prepare_desktops), or, when ctest was started without the resource file,
# on desktop 1 one test at a time.
# Usage: wine_desktop.sh <desktops folder> <test executable> [arguments...]
folder=$1; shift
if [ -n "${CTEST_RESOURCE_GROUP_0_DESKTOP:-}" ]; then
    id=${CTEST_RESOURCE_GROUP_0_DESKTOP#id:}; id=${id%%,*}
    . "$folder/$id.env" || exit 1
    exec wine "$@"
fi
[ -f "$folder/1.env" ] && . "$folder/1.env"
exec flock "$folder/.desktop1.lock" wine "$@"
