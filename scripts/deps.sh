#!/usr/bin/env bash
# Installs the Debian packages of the purposes given: run (what the program needs to show its
# window), build (compiling the programs and libraries), test (the tests, fuzzing, benchmarks,
# packaging checks and the scripts that draw the pictures). Without arguments: all three.
# Usage: scripts/deps.sh [run] [build] [test]
# Idempotent: when every package is already there it returns without touching apt.
set -euo pipefail

for_run=(
  # OpenGL drivers, Mesa's software renderer among them
  libgl1-mesa-dri
)
for_build=(
  build-essential cmake ninja-build pkg-config
  # windows and OpenGL
  libfltk1.3-dev libx11-dev libgl1-mesa-dev libglu1-mesa-dev
  # the gallery writes its screenshots as PNG
  libpng-dev
  libtomlplusplus-dev # job files are TOML
)
for_test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing and sanitizer runtimes
  clang libclang-rt-14-dev
  # a virtual X server and synthetic input for the window tests
  xvfb xauth libxtst-dev
  # the scripts that draw the pictures: app/AboutPicture.sh, packaging/icons/draw.sh
  imagemagick librsvg2-bin
  # the desktop tests: a window manager, and xdotool to drive the program as a user does
  openbox xdotool
  # a locale with a decimal comma, for the tests of the display texts
  locales
  # G-code interpreter used to check the generated programs
  linuxcnc-uspace
  # checks of the desktop entry, the DXF type and the manual page
  desktop-file-utils shared-mime-info man-db
  # the install and package checks: readelf, nm, strip; cpack's Debian generator runs file and
  # dpkg-shlibdeps
  binutils file dpkg-dev
)

purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(run build test)
packages=()
need_locale=false
for purpose in "${purposes[@]}"; do
  case "$purpose" in
    run) packages+=("${for_run[@]}") ;;
    build) packages+=("${for_build[@]}") ;;
    test)
      packages+=("${for_test[@]}")
      need_locale=true
      ;;
    *)
      echo "deps.sh: unknown purpose '$purpose' (run, build or test)" >&2
      exit 2
      ;;
  esac
done

# The tests of the display texts need a locale whose decimal separator is a comma.
locale_missing() { $need_locale && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && ! locale_missing && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "deps.sh: missing: ${missing[*]:-the locale de_DE.UTF-8}; installing needs root, and sudo is not" \
      "installed: run the command as root, or install sudo" >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-o DPkg::Lock::Timeout=600 -y --no-install-recommends)
[ ${#missing[@]} -eq 0 ] || $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
[ ${#missing[@]} -eq 0 ] || $sudo apt-get install "${apt_opts[@]}" "${missing[@]}"
if locale_missing; then
  $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $sudo locale-gen >/dev/null
fi
