#!/usr/bin/env bash
# Installs what is missing, configures and builds. Usage: scripts/build.sh [--sanitize]
# Prints the build folder on its last line.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"

dir="$top/build"
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$top/build-asan"
  flags=(-DDRAFTLUX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
[ -f "$dir/build.ninja" ] || cmake -S "$top" -B "$dir" -G Ninja "${flags[@]}" >&2
cmake --build "$dir" -j "$(nproc)" >&2
echo "$dir"
