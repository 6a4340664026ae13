#!/usr/bin/env bash
# Builds the program and the portable zip for Windows users:
# build/dist/V-QT7-Control-Panel-<version>-win64.zip (prints its path).
set -u
. "$(dirname "$0")/rig.sh"

rig_install_missing || exit 1
VQT7_TARGETS="vqt7_package" rig_build || exit 1
ls "$VQT7_BUILD"/dist/V-QT7-Control-Panel-*-win64.zip
