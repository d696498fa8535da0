#!/bin/sh
# Installs the Debian packages that building, running and testing Kestrova need,
# but only those that are missing, so a second run costs a few dpkg queries.
set -eu

PACKAGES="g++ make cmake ninja-build pkg-config
qt6-base-dev libgl-dev
libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core locales
clang-14 libclang-rt-14-dev
xvfb xauth xdotool openbox python3-numpy x11-utils
appstream desktop-file-utils dpkg-dev
faketime libgif-dev qt6-svg-dev liberfa-dev libnova-dev libpng-dev poppler-utils
libboost-dev"

# A locale with a decimal comma, so the tests can show that the catalogue's
# numbers are read the same way under it.
ensure_comma_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    [ "$(id -u)" -eq 0 ] || return 0
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null || true
}

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -z "$missing" ]; then
    ensure_comma_locale
    exit 0
fi

echo "Installing missing packages:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
        echo "Missing packages:$missing -- run as root or install them with apt-get." >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
ensure_comma_locale
