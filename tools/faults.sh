#!/usr/bin/env bash
# The whole fault matrix: the real panel under every driver function failing
# and then answering late, one row at a time (about ten seconds a row; the
# panel allows one instance per Wine prefix). The test command runs only the
# rows of the functions called every second. Extra arguments go to
# GoogleTest, e.g. --gtest_filter='*ClassVendor*'. Exits non-zero on any failure.
set -u
. "$(dirname "$0")/rig.sh"
trap rig_cleanup EXIT

VQT7_TARGETS="faults_matrix" rig_build || exit 1
rig_prepare_prefix || exit 1
rig_start_display || exit 1

cd "$VQT7_BUILD/bin" && VQT7SIM_INSTANCE=faults_matrix \
    bash "$VQT7_ROOT/tools/wine_log.sh" "$VQT7_BUILD/logs/faults_matrix.log" wine faults_matrix.exe "$@"
