#!/usr/bin/env bash
# Runs a Windows program in a Wine prefix of its own as a new installation
# has it: no font replacements, so none of GDI+'s generic faces exists. Wine's
# swallowed exceptions are reported (WINEDEBUG=err+seh) and fail the run, as
# do a crash and a non-zero exit code.
#   run_in_plain_prefix.sh [--desktops <folder>] <prefix folder> <program.exe> [arguments...]
# The prefix is made once (about 10 s) and kept; its server is ended at the
# end of the run. With --desktops (the test run's desktops, see
# rig_prepare_desktops) the program uses the display of the desktop ctest
# gave it, or desktop 1's one run at a time; otherwise the caller's DISPLAY.
set -u
desktops=
if [ "${1:-}" = --desktops ]; then desktops=$2; shift 2; fi
[ $# -ge 2 ] || { echo "usage: $0 [--desktops <folder>] <prefix folder> <program> [arguments...]" >&2; exit 2; }
prefix=$(mkdir -p "$1" && cd "$1" && pwd); shift
if [ -n "$desktops" ]; then
    if [ -n "${CTEST_RESOURCE_GROUP_0_DESKTOP:-}" ]; then
        id=${CTEST_RESOURCE_GROUP_0_DESKTOP#id:}; id=${id%%,*}
    else
        id=1
        exec 8>"$desktops/.desktop1.lock" && flock 8
    fi
    DISPLAY=$(. "$desktops/$id.env" && echo "$DISPLAY") || exit 1
    export DISPLAY
fi
export WINEPREFIX="$prefix"
export HOME="$prefix/home"
export XDG_CACHE_HOME="$HOME/.cache" XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"

(
    flock 9
    if [ ! -f "$prefix/.plain-ready" ]; then
        WINEDEBUG=-all wineboot -i </dev/null >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 1; }
        WINEDEBUG=-all wineserver -w
        touch "$prefix/.plain-ready"
    fi
) 9>"$prefix.lock" || exit 1

export WINEDEBUG=-all
wineserver -p >/dev/null 2>&1
# Background services and the desktop start here, with no pipes to inherit.
wine reg query 'HKCU\Software\Wine' </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1

errors="$prefix/last-run.stderr"
WINEDEBUG=err+seh wine "$@" 2>"$errors"
status=$?
cat "$errors" >&2
wineserver -k >/dev/null 2>&1

if grep -q -e 'ignoring exception' -e 'Unhandled' -e 'unhandled exception' "$errors"; then
    echo "run_in_plain_prefix: Wine reported a swallowed or unhandled exception (see above)" >&2
    exit 1
fi
exit $status
