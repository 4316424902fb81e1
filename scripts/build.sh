#!/usr/bin/env bash
# Installs what is missing, configures and builds, with the warnings of our own code as errors.
# Prints the build folder on its last line.
# Usage: scripts/build.sh [--sanitize | --release | --run]
#   (none)      everything, tests included, in build/
#   --sanitize  everything built with ASan and UBSan, in build-asan/
#   --release   everything in the Release configuration (as packagers build it), in build-release/
#   --run       only the draftlux programs and what running them needs, in build/
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

dir="$top/build"
flags=(-DBUILD_TESTING=ON -DDRAFTLUX_WERROR=ON)
purposes=(run build test)
targets=()
case "${1:-}" in
  "") ;;
  --sanitize)
    dir="$top/build-asan"
    flags+=(-DDRAFTLUX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    ;;
  --release)
    dir="$top/build-release"
    flags+=(-DCMAKE_BUILD_TYPE=Release)
    ;;
  --run)
    flags=(-DBUILD_TESTING=OFF -DDRAFTLUX_WERROR=ON)
    purposes=(run build)
    targets=(--target draftlux)  # and draftlux-window, which it depends on
    ;;
  *)
    echo "usage: scripts/build.sh [--sanitize | --release | --run]" >&2
    exit 2
    ;;
esac
bash "$top/scripts/deps.sh" "${purposes[@]}"

# A folder configured by --run has no tests: a full build turns them on. A folder configured by hand
# (plain cmake) gets the warnings as errors.
if [ ! -f "$dir/build.ninja" ] ||
  { [ ${#targets[@]} -eq 0 ] && grep -q '^BUILD_TESTING:BOOL=OFF' "$dir/CMakeCache.txt"; }; then
  cmake -S "$top" -B "$dir" -G Ninja "${flags[@]}" >&2
elif ! grep -q '^DRAFTLUX_WERROR:BOOL=ON' "$dir/CMakeCache.txt"; then
  cmake -S "$top" -B "$dir" -DDRAFTLUX_WERROR=ON >&2
fi
cmake --build "$dir" -j "$(nproc)" "${targets[@]}" >&2
echo "$dir"
