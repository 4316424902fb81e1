#!/usr/bin/env bash
# Builds and runs every test (under a virtual X server, since the views need one).
# Usage: scripts/test.sh [--sanitize]   (--sanitize: the same suite built with ASan and UBSan)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$(bash "$top/scripts/build.sh" "$@" | tail -n 1)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
cd "$dir"
# Under the sanitizers a test that failed runs once more: LeakSanitizer's tracer can crash at exit
# ("Tracer caught signal 11") while the software renderer's threads end, after the test passed. A
# real leak or fault fails the second run as well.
again=()
[ "${1:-}" = "--sanitize" ] && again=(--repeat until-pass:2)
# -noreset: the server must not reset whenever its last client leaves, or a test that connects
# meanwhile finds no display.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j "$(nproc)" "${again[@]}"
