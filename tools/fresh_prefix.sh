#!/usr/bin/env bash
# Runs one Windows test executable in a Wine prefix and HOME made new for it,
# on a virtual display of its own, with the simulated driver of the build
# registered: for tests that install software or change the prefix, and so
# must neither see nor leave anything in the shared prefix. They can run
# beside the other suites.
#   tools/fresh_prefix.sh SANDBOX EXE [ARGUMENTS...]
# SANDBOX (inside the build folder) is emptied first; VQT7_BUILD names the build.
set -u
[ $# -ge 2 ] || { echo "usage: $0 SANDBOX EXE [ARGUMENTS...]" >&2; exit 2; }
export VQT7_SANDBOX=$1
shift
. "$(dirname "$0")/rig.sh"
trap rig_cleanup EXIT

case "$(realpath -m "$VQT7_SANDBOX")" in
    "$(realpath -m "$VQT7_BUILD")"/?*) ;;
    *) echo "$0: the sandbox must lie inside the build folder $VQT7_BUILD" >&2; exit 2 ;;
esac
rm -rf "$VQT7_SANDBOX" && mkdir -p "$VQT7_SANDBOX" || exit 1
rig_wine_env
# The display first: the prefix's first process (which makes the prefix) must find it.
VQT7_FORCE_XVFB=1 rig_start_display || exit 1
rig_prepare_prefix || exit 1
wine "$@"
status=$?
# A prefix is most of a gigabyte: kept only to look into after a failure.
if [ "$status" -eq 0 ]; then rig_cleanup; rm -rf "$VQT7_SANDBOX"; fi
exit "$status"
