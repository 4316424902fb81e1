#!/usr/bin/env bash
# Installs what is missing, configures and builds. Prints the build folder on its last line.
# Usage: scripts/build.sh [--sanitize | --run]
#   (none)      everything, tests included, in build/
#   --sanitize  everything built with ASan and UBSan, in build-asan/
#   --run       only the draftlux programs and what running them needs, in build/
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

dir="$top/build"
flags=(-DBUILD_TESTING=ON)
purposes=(run build test)
targets=()
case "${1:-}" in
  "") ;;
  --sanitize)
    dir="$top/build-asan"
    flags+=(-DDRAFTLUX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    ;;
  --run)
    flags=(-DBUILD_TESTING=OFF)
    purposes=(run build)
    targets=(--target draftlux)  # and draftlux-window, which it depends on
    ;;
  *)
    echo "usage: scripts/build.sh [--sanitize | --run]" >&2
    exit 2
    ;;
esac
bash "$top/scripts/deps.sh" "${purposes[@]}"

# A folder configured by --run has no tests: a full build turns them on.
if [ ! -f "$dir/build.ninja" ] ||
  { [ ${#targets[@]} -eq 0 ] && grep -q '^BUILD_TESTING:BOOL=OFF' "$dir/CMakeCache.txt"; }; then
  cmake -S "$top" -B "$dir" -G Ninja "${flags[@]}" >&2
fi
cmake --build "$dir" -j "$(nproc)" "${targets[@]}" >&2
echo "$dir"
