#!/usr/bin/env bash
# Builds the program and what a Windows user downloads (prints their paths):
#   build/dist/V-QT7-Control-Panel-<version>-win64.zip  the portable zip
#   build/dist/V-QT7-Control-Panel-<version>-win64.msi  the installer
# with stripped executables; their symbols stay beside them in
# build/dist/V-QT7-Control-Panel-<version>-win64-symbols/.
set -u
. "$(dirname "$0")/rig.sh"

rig_install_missing || exit 1
VQT7_TARGETS="vqt7_package" rig_build || exit 1
ls "$VQT7_BUILD"/dist/V-QT7-Control-Panel-*-win64.zip "$VQT7_BUILD"/dist/V-QT7-Control-Panel-*-win64.msi
