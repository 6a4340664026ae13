#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest
# under Wine on a virtual display. Exits non-zero on any failure.
set -u
. "$(dirname "$0")/rig.sh"
trap rig_cleanup EXIT

rig_install_missing || exit 1
rig_build || exit 1
rig_prepare_prefix || exit 1
rig_start_display || exit 1
rig_prepare_desktops || exit 1

cd "$VQT7_BUILD" && ctest --output-on-failure -j "${VQT7_JOBS:-$(nproc)}" \
    --resource-spec-file "$VQT7_BUILD/desktops/resources.json" "$@"
