# What the scripts share; each script sources it after changing to the
# repository's root:  . scripts/lib.sh
# shellcheck shell=bash

root=$PWD

# One rule for the number of build and test jobs: PELMORA_JOBS when set, else
# one per processor.
jobs=${PELMORA_JOBS:-$(nproc)}

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# How long apt waits for the package lock that another install holds (a new
# machine often runs one at boot) before it gives up, in seconds.
apt_lock_wait=${PELMORA_APT_LOCK_WAIT:-900}

# install_missing PACKAGE...: installs those of Debian's packages that are not
# installed yet; nothing happens when all are there.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "${0##*/}: installing ${missing[*]}" >&2
    apt_update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout="$apt_lock_wait" \
        install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt_update: refreshes the package lists. The lists' lock has no wait option
# of its own, so a held lock is waited out here.
apt_update() {
    local waited=0
    until "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout="$apt_lock_wait" update -qq >&2; do
        [ "$waited" -lt "$apt_lock_wait" ] || return 1
        echo "${0##*/}: apt-get update failed; trying again in 10 s" >&2
        sleep 10
        waited=$((waited + 10))
    done
}

# linux_build [FOLDER]: prints the Linux build folder to compare with: FOLDER
# when given, else build-release, else build; the first with bin/pelmora-cli.
linux_build() {
    local candidate
    for candidate in "$@" build-release build; do
        if [ -n "$candidate" ] && [ -x "$candidate/bin/pelmora-cli" ]; then
            (cd "$candidate" && pwd)
            return 0
        fi
    done
    echo "${0##*/}: no Linux build with bin/pelmora-cli to compare with" >&2
    return 1
}

# use_wine_prefix FOLDER: runs wine in a 64-bit prefix of its own in FOLDER,
# quiet, reading the command line as UTF-8, and starts it.
use_wine_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
    wineboot -i >/dev/null 2>&1
    wineserver -w
}

# cross_configure SOURCE BUILD PREFIXES [CMAKE ARGUMENTS...]: configures BUILD
# from SOURCE for 64-bit Windows with mingw-w64, finding libraries in PREFIXES
# (a CMake list).
# Optimised at -O2: GCC 12 at -O3 gives false -Wrestrict alarms inside the
# mingw string code.
cross_configure() {
    local source=$1 build=$2 prefixes=$3
    shift 3
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DPELMORA_WINDOWS_PREFIX="$prefixes" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@" >/dev/null
}

# need_deb_sources: adds a deb-src entry for bookworm when apt has none, so
# that source packages can be fetched.
need_deb_sources() {
    if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        echo "${0##*/}: adding a deb-src entry for bookworm" >&2
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/pelmora-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        apt_update
    fi
}

# unpack_source INTO PACKAGE FOLDER_PREFIX: unpacks a Debian source package,
# its patches applied, into the folder INTO and prints the folder it made.
unpack_source() {
    local into=$1 package=$2 prefix=$3
    need_deb_sources
    (cd "$into" && rm -rf "$prefix"* && apt-get source -qq "$package" >/dev/null 2>&1) ||
        { echo "${0##*/}: apt-get source $package failed" >&2; return 1; }
    find "$into" -maxdepth 1 -mindepth 1 -type d -name "$prefix*" | head -1
}
