#!/bin/sh
# Installs the Debian packages Kestrova needs, but only those that are missing,
# so a second run costs a few dpkg queries.
#   tools/install-deps.sh run    what building and running the program need
#   tools/install-deps.sh test   that, and what the tests, benchmarks, fuzzers,
#                                packaging and the whole-program tools need (the default)
set -eu

# Building and running kestrova and kestrova-render.
RUN_PACKAGES="g++ make cmake ninja-build pkg-config
qt6-base-dev qt6-svg-dev libgl-dev
libgif-dev libpng-dev liberfa-dev libnova-dev
fonts-dejavu-core"

# The tests and the other checks: GoogleTest and Google Benchmark, clang for the
# fuzzers, a virtual X server with a window manager for the real window, the
# clock shifter, the PDF reader, ImageMagick (the window harness decodes some
# screenshots with it), the desktop-file and metadata validators, dpkg-dev for
# the Debian package, and Boost (Odeint) for the small bodies' integrator in tools/.
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev
locales
clang-14 libclang-rt-14-dev
xvfb xauth xdotool openbox python3-numpy x11-utils imagemagick
appstream desktop-file-utils dpkg-dev
faketime poppler-utils
libboost-dev"

case "${1:-test}" in
run) PACKAGES="$RUN_PACKAGES" ;;
test) PACKAGES="$RUN_PACKAGES $TEST_PACKAGES" ;;
*) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

# A locale with a decimal comma, so the tests can show that the catalogue's
# numbers are read the same way under it.
ensure_comma_locale() {
    [ "${1:-test}" = test ] || return 0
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
    ensure_comma_locale "${1:-test}"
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
ensure_comma_locale "${1:-test}"
