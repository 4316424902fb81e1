#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the tool set need.
# Idempotent: when every package is already there it returns without touching apt.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing and sanitizer runtimes
  clang libclang-rt-14-dev
  # windows and OpenGL
  libfltk1.3-dev libx11-dev libxtst-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  xvfb xauth imagemagick
  # the gallery writes its screenshots as PNG
  libpng-dev
  # a locale with a decimal comma, for the tests of the display texts
  locales
  # G-code interpreter used to check the generated programs
  linuxcnc-uspace
)

# The tests of the display texts need a locale whose decimal separator is a comma.
need_locale() { ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && ! need_locale && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-o DPkg::Lock::Timeout=600 -y --no-install-recommends)
[ ${#missing[@]} -eq 0 ] || $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
[ ${#missing[@]} -eq 0 ] || $sudo apt-get install "${apt_opts[@]}" "${missing[@]}"
if need_locale; then
  $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $sudo locale-gen >/dev/null
fi
