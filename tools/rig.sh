# Shared by run.sh and test.sh: installs what a fresh machine lacks, builds,
# prepares the private Wine prefix and a virtual display. Source it; do not run it.
# Everything it writes lives under $VQT7_BUILD (default: build/ in the checkout).

VQT7_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VQT7_BUILD=${VQT7_BUILD:-$VQT7_ROOT/build}
VQT7_CLASS_ID='{EEBAC841-AAB2-4DB5-B6C3-181E288CC43B}'

rig_log() { printf '[rig] %s\n' "$*" >&2; }

rig_install_missing() {
    local need=()
    command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
    command -v x86_64-w64-mingw32-windres  >/dev/null || need+=(binutils-mingw-w64-x86-64)
    command -v wine      >/dev/null || need+=(wine wine64)
    command -v Xvfb      >/dev/null || need+=(xvfb)
    command -v xauth     >/dev/null || need+=(xauth)
    command -v xwd       >/dev/null || need+=(x11-apps)
    command -v cmake     >/dev/null || need+=(cmake)
    command -v ninja     >/dev/null || need+=(ninja-build)
    command -v python3   >/dev/null || need+=(python3)
    command -v wixl      >/dev/null || need+=(wixl)
    [ -x /usr/bin/convert ] || need+=(imagemagick)
    [ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
    [ -f /usr/x86_64-w64-mingw32/include/zlib.h ] || need+=(libz-mingw-w64-dev)
    # Plain C++ units are also built for this machine, with sanitizers.
    command -v g++ >/dev/null || need+=(g++)
    [ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
    [ -d /usr/share/fonts/truetype/dejavu ] || need+=(fonts-dejavu-core)
    [ -d /usr/share/fonts/truetype/wqy ] || need+=(fonts-wqy-microhei)
    if [ ${#need[@]} -gt 0 ]; then
        rig_log "installing: ${need[*]}"
        if [ "$(id -u)" -ne 0 ]; then
            rig_log "need root to install packages (or install them yourself)"; return 1
        fi
        apt-get update -qq >/dev/null && \
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null \
            || { rig_log "package installation failed"; return 1; }
    fi
}

rig_build() {
    if [ ! -f "$VQT7_BUILD/build.ninja" ]; then
        cmake -S "$VQT7_ROOT" -B "$VQT7_BUILD" -G Ninja \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_TOOLCHAIN_FILE="$VQT7_ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null || return 1
    fi
    # VQT7_TARGETS (space separated) builds only those targets, for quick loops;
    # VQT7_JOBS caps the parallel jobs of the build and of ctest (default: all cores).
    local targets=()
    [ -n "${VQT7_TARGETS:-}" ] && targets=(--target ${VQT7_TARGETS})
    cmake --build "$VQT7_BUILD" -j "${VQT7_JOBS:-$(nproc)}" "${targets[@]}" || return 1
}

# The Wine environment: prefix, HOME and caches all inside the build folder
# (VQT7_SANDBOX puts the prefix and HOME into a folder of their own there).
rig_wine_env() {
    export WINEPREFIX="${VQT7_SANDBOX:-$VQT7_BUILD}/wine"
    export HOME="${VQT7_SANDBOX:-$VQT7_BUILD}/home"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    mkdir -p "$HOME"
}

rig_prepare_prefix() {
    rig_wine_env
    if [ ! -f "$WINEPREFIX/.vqt7-ready" ]; then
        rig_log "preparing Wine prefix in $WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || { rig_log "wineboot failed"; return 1; }
        wineserver -w
        # VQT7_PLAIN_PREFIX keeps the prefix as Wine makes it, without these
        # font replacements, so that faults that depend on them show.
        local key='HKCU\Software\Wine\Fonts\Replacements'
        local face
        [ -n "${VQT7_PLAIN_PREFIX:-}" ] || for face in "微软雅黑" "Microsoft YaHei" "宋体" "SimSun" "黑体" "SimHei"; do
            wine reg add "$key" /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
        done
        [ -n "${VQT7_PLAIN_PREFIX:-}" ] || for face in "Arial" "Segoe UI" "Verdana" "Microsoft Sans Serif"; do
            wine reg add "$key" /v "$face" /t REG_SZ /d "DejaVu Sans" /f >/dev/null 2>&1
        done
        touch "$WINEPREFIX/.vqt7-ready"
    fi
    rig_start_prefix_services
}

# What every start of a prefix's server needs: the server kept alive, the
# services started without pipes, the settings a test run relies on, and the
# simulated driver registered.
rig_start_prefix_services() {
    wineserver -p >/dev/null 2>&1
    # Start the prefix's background services here, with no pipes to inherit:
    # started by a test under ctest, they would hold its output pipe open.
    wine reg query 'HKCU\Software\Wine' </dev/null >/dev/null 2>&1
    # No window manager runs on the virtual display: with managed windows Wine
    # waits 2 s for one on every window destruction.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
    # A crashing test must end, not wait in the interactive crash debugger.
    wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f \
        </dev/null >/dev/null 2>&1
    # Nor in the crash dialog, which would wait for a click on a virtual display.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    rig_register_driver
}

# Points the driver class id at the simulated library in the build folder.
rig_register_driver() {
    local dll="$VQT7_BUILD/bin/tusbaudioapi.dll"
    [ -f "$dll" ] || return 0
    local winpath
    winpath=$(winepath -w "$dll" 2>/dev/null)
    wine reg add "HKCR\\CLSID\\$VQT7_CLASS_ID\\InprocServer32" \
        /ve /t REG_SZ /d "$winpath" /f >/dev/null 2>&1 || { rig_log "registering the driver failed"; return 1; }
}

# Starts a virtual display on a free number; sets RIG_NEW_DISPLAY (":N") and
# RIG_NEW_XVFB_PID.
rig_new_display() {
    local n
    for n in $(seq 91 160); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "${VQT7_SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
        RIG_NEW_XVFB_PID=$!
        local i
        for i in $(seq 1 100); do
            # The display is ours once its lock names our server: two runs
            # starting at once may both have found the number free.
            if [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' \n' < "/tmp/.X$n-lock" 2>/dev/null)" = "$RIG_NEW_XVFB_PID" ]; then
                RIG_NEW_DISPLAY=":$n"; return 0
            fi
            kill -0 "$RIG_NEW_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$RIG_NEW_XVFB_PID" 2>/dev/null; RIG_NEW_XVFB_PID=
    done
    rig_log "could not start a virtual display"; return 1
}

RIG_XVFB_PID=
rig_start_display() {
    if [ -n "${DISPLAY:-}" ] && [ -z "${VQT7_FORCE_XVFB:-}" ]; then return 0; fi
    rig_new_display || return 1
    RIG_XVFB_PID=$RIG_NEW_XVFB_PID
    export DISPLAY=$RIG_NEW_DISPLAY; rig_log "virtual display $DISPLAY"
    # The prefix's desktop process starts with the first window; start it
    # here, with no pipes to inherit, rather than under ctest.
    [ -n "${WINEPREFIX:-}" ] && wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
    return 0
}

# Desktops for the test run. Every test that opens windows takes one of them
# (the ctest resource "desktop"), so up to VQT7_DESKTOPS such tests run at
# once. Desktop 1 is the prefix and display above; each further one is a copy
# of that prefix with a HOME, a server and a virtual display of its own, so
# that no window, focus, data folder or registry value of one test reaches
# another. Writes desktops/<id>.env and the resource file ctest reads.
RIG_DESKTOP_XVFB_PIDS=()
RIG_DESKTOP_PREFIXES=()
rig_prepare_desktops() {
    local count=${VQT7_DESKTOPS:-4}
    local folder="$VQT7_BUILD/desktops"
    rm -rf "$folder"; mkdir -p "$folder"
    rig_write_desktop "$folder/1.env" "$WINEPREFIX" "$HOME" "$DISPLAY"
    local groups='{"id":"1","slots":1}' i copies=()
    for i in $(seq 2 "$count"); do
        [ -f "$VQT7_BUILD/wine-desktop$i/.vqt7-ready" ] || copies+=("$i")
    done
    if [ ${#copies[@]} -gt 0 ]; then
        # The server keeps registry changes in memory: end it, so that the
        # copies get all of them, and start it again afterwards.
        wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1
        for i in "${copies[@]}"; do
            local prefix="$VQT7_BUILD/wine-desktop$i" home="$VQT7_BUILD/home-desktop$i" link
            rm -rf "$prefix"
            cp -a "$WINEPREFIX" "$prefix" || { rig_log "copying the prefix failed"; return 1; }
            # The user's folders are links to HOME: point them at this desktop's.
            for link in "$prefix"/drive_c/users/*/*; do
                [ -L "$link" ] && ln -sfn "$home" "$link"
            done
        done
        rig_start_prefix_services
        wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
    fi
    for i in $(seq 2 "$count"); do
        local prefix="$VQT7_BUILD/wine-desktop$i" home="$VQT7_BUILD/home-desktop$i"
        mkdir -p "$home"
        rig_new_display || return 1
        RIG_DESKTOP_XVFB_PIDS+=("$RIG_NEW_XVFB_PID")
        RIG_DESKTOP_PREFIXES+=("$prefix")
        (
            export WINEPREFIX="$prefix" HOME="$home" DISPLAY="$RIG_NEW_DISPLAY"
            export XDG_CACHE_HOME="$HOME/.cache" XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
            rig_start_prefix_services
            wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
        ) || return 1
        rig_write_desktop "$folder/$i.env" "$prefix" "$home" "$RIG_NEW_DISPLAY"
        groups+=",{\"id\":\"$i\",\"slots\":1}"
    done
    printf '{"version":{"major":1,"minor":0},"local":[{"desktop":[%s]}]}\n' "$groups" \
        > "$folder/resources.json"
    rig_log "$count desktops for the window tests"
}

rig_write_desktop() {
    {
        printf 'export WINEPREFIX=%q HOME=%q DISPLAY=%q\n' "$2" "$3" "$4"
        printf 'export XDG_CACHE_HOME="$HOME/.cache" XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"\n'
    } > "$1"
}

# Stops only what this script started.
rig_cleanup() {
    local prefix pid
    for prefix in "${RIG_DESKTOP_PREFIXES[@]}"; do WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1; done
    for pid in "${RIG_DESKTOP_XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
    if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1; fi
    if [ -n "$RIG_XVFB_PID" ]; then kill "$RIG_XVFB_PID" 2>/dev/null; wait "$RIG_XVFB_PID" 2>/dev/null; fi
}
