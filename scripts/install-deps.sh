#!/bin/sh
# Installs the Debian packages a task needs, only when one is missing.
#   install-deps.sh play   what building and playing the game needs
#   install-deps.sh test   also what the tests, tools and benchmarks need,
#                          the 32-bit i686 build among them
#   install-deps.sh package  what building and checking the Debian packages needs
set -e
PLAY="libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev libx11-dev cmake pkg-config g++ make"
# The i686 build: the 32-bit compiler and C library, the i386 SDL runtime
# libraries (their -dev packages would replace the amd64 ones, so the build
# links the runtime libraries with the amd64 headers: cmake/i686.cmake), and
# qemu-user to run 32-bit programs on a kernel that cannot.
I686="g++-multilib qemu-user libsdl1.2debian:i386 libsdl-image1.2:i386 libsdl-mixer1.2:i386 libsdl-gfx1.2-5:i386"
TEST="$PLAY libgtest-dev libbenchmark-dev binutils xvfb xdotool imagemagick x11-utils vorbis-tools python3-pil python3-numpy clang-14 libclang-rt-14-dev valgrind desktop-file-utils groff-base appstream libsdl1.2-compat $I686"
PACKAGE="$PLAY build-essential dpkg-dev debhelper lintian appstream desktop-file-utils man-db"
case "$1" in
  play) wanted=$PLAY ;;
  test) wanted=$TEST ;;
  package) wanted=$PACKAGE ;;
  *) echo "usage: $0 play|test|package" >&2; exit 2 ;;
esac
missing=""
for package in $wanted; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $package"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  case "$missing" in
    *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386 ;;
  esac
  apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends $missing
fi
