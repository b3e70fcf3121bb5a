#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan+UBSan) and runs every fuzz
# target for the given time, all targets side by side, one process each.
#   scripts/fuzz.sh [seconds] [target...]    default: 60 seconds, every target
#   PELK_FUZZ_FLAGS="<flags>"                 more libFuzzer flags, e.g. -jobs=2
#   PELK_JOBS=<n>                             parallel build jobs (all cores by default)
# New inputs go to build/fuzz/fuzz/corpus/<target>/, failing inputs to
# build/fuzz/fuzz/<target>-crash-*; commit a failing input to
# fuzz/corpus/<target>/ once it is mended, so it replays as a test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

seconds=${1:-60}
shift || true
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(sed -n 's/^set(PELK_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/CMakeLists.txt | tr ' ' '\n')
fi

cmake --preset fuzz
cmake --build --preset fuzz -j "${PELK_JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzzer}"

build=build/fuzz/fuzz
# Undefined behaviour stops a target like a crash does.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  dictionary=()
  if [ -f "fuzz/dictionaries/$target.dict" ]; then
    dictionary=(-dict="fuzz/dictionaries/$target.dict")
  fi
  # shellcheck disable=SC2086 # PELK_FUZZ_FLAGS holds several flags
  "$build/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "${dictionary[@]}" -artifact_prefix="$build/$target-" ${PELK_FUZZ_FLAGS:-} "$build/corpus/$target" "fuzz/corpus/$target" \
    >"$build/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  runs=$(grep -oP 'stat::number_of_executed_units:\s*\K\d+' "$build/${targets[$i]}.log" | tail -1 || true)
  printf '%-16s %-7s %12s executions in %ss\n' "${targets[$i]}" "$result" "${runs:-?}" "$seconds"
done
[ $status -eq 0 ] || echo "logs: $build/<target>.log" >&2
exit $status
