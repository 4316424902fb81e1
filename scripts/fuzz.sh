#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for SECONDS (default 60) on
# a copy of its seed corpus (fuzz/corpus/<target>); fails when any target finds a crash, a leak, a
# timeout or an out-of-memory input, which is kept in build-fuzz/fuzz-findings/<target>/.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: all by default; one at a time)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
bash "$top/scripts/deps.sh" build test

dir="$top/build-fuzz"
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
sanitizers+=" -fno-omit-frame-pointer"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDRAFTLUX_FUZZ=ON -DDRAFTLUX_WERROR=ON "-DCMAKE_C_FLAGS=$sanitizers" "-DCMAKE_CXX_FLAGS=$sanitizers" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
    "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" >&2
fi
cmake --build "$dir" --target fuzzers -j "$(nproc)" >&2

# Longest input per target: a few pages of a drawing or mesh, a bend program, a number, a curve, a job,
# a machine program.
declare -A max_len=([dxf_program]=16384 [dxf_tracemill]=16384 [wrl_scan]=16384 [tube_tables]=4096
                    [number_text]=256 [curve_fit]=2048 [job_file]=8192
                    [gcode_program]=4096)
declare -A dict=([dxf_program]=dxf [dxf_tracemill]=dxf [wrl_scan]=wrl [tube_tables]=tube_tables)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(dxf_program dxf_tracemill wrl_scan tube_tables number_text curve_fit job_file
                                    gcode_program)

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
failed=()
for target in "${targets[@]}"; do
  [ -n "${max_len[$target]:-}" ] || { echo "unknown fuzz target '$target'" >&2; exit 2; }
  corpus="$dir/fuzz-corpus/$target"
  findings="$dir/fuzz-findings/$target"
  mkdir -p "$corpus" "$findings"
  cp "$top/fuzz/corpus/$target/"* "$corpus/"
  # The DXF targets start from the repository's drawings too, named by where they lie.
  if [[ $target == dxf_* ]]; then
    while IFS= read -r drawing; do
      relative=${drawing#"$top"/}
      cp "$drawing" "$corpus/${relative//\//_}"
    done < <(find "$top/examples" "$top/drawing/tests/fixtures" -name '*.dxf')
  fi
  options=(-max_total_time="$seconds" -max_len="${max_len[$target]}" -rss_limit_mb=2048 -timeout=30
           -print_final_stats=1 -artifact_prefix="$findings/")
  [ -z "${dict[$target]:-}" ] || options+=(-dict="$top/fuzz/dict/${dict[$target]}.dict")
  run=("$dir/fuzz/${target}_fuzzer" "${options[@]}" "$corpus")
  # The tube builders compile display lists: they need an X server with GLX. Mesa's software
  # driver leaks a little on every input, which would make libFuzzer scan the heap after each;
  # their leaks are caught by the replay test under scripts/test.sh --sanitize instead. The driver
  # draws in the fuzzer's own thread: handing each draw to its threads costs more than it draws.
  if [ "$target" = tube_tables ]; then
    run=(env LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 640x480x24 -noreset" "${run[@]}" -detect_leaks=0)
  fi
  echo "== $target: ${seconds}s" >&2
  log="$dir/fuzz-findings/$target.log"
  status=0
  "${run[@]}" >"$log" 2>&1 || status=$?
  summary='^(#[0-9]+ +(INITED|DONE)|stat::(number_of_executed_units|peak_rss_mb)|==[0-9]+==ERROR|SUMMARY'
  grep -E "$summary|fuzz check|artifact_prefix)" "$log" >&2 || true
  [ "$status" = 0 ] || failed+=("$target")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs and logs in $dir/fuzz-findings/)" >&2
  exit 1
fi
echo "fuzzing found nothing in ${targets[*]}" >&2
