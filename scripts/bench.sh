#!/usr/bin/env bash
# Builds Release in build-bench and runs the import benchmark; arguments go to it (for example
# --benchmark_filter=Command). Not part of the tests or CI: it takes a minute and 500 MB of disk.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/build-bench"
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release >&2
cmake --build "$dir" -j 2 --target import_bench >&2
"$dir/bench/import_bench" "$@"
