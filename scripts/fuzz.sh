#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for the given number of
# seconds, all at once, one process each. Seeds come from assets/, tests/ and fuzz/seeds/; the
# inputs kept under fuzz/regressions/ always run first. Findings land in build-fuzz/findings/,
# logs in build-fuzz/logs/.
#   scripts/fuzz.sh [SECONDS=60] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(object_file scene_play save_record input_script)

clangxx=$(command -v clang++ || command -v clang++-14 || true)
clangc=$(command -v clang || command -v clang-14 || true)
if [ -z "$clangxx" ] || [ -z "$clangc" ]; then
  echo "fuzz.sh: clang is not installed; the fuzz targets need clang's libFuzzer" >&2
  exit 2
fi

build=build-fuzz
CC=$clangc CXX=$clangxx cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_FUZZ=ON >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-8}" --target $(printf '%s_fuzz ' "${targets[@]}")

seed() {  # target -> the folders its seeds are copied from
  case "$1" in
    object_file) echo assets/scenes assets/templates ;;
    scene_play) echo assets/scenes ;;
    save_record) echo fuzz/seeds/save_record ;;
    input_script) echo tests ;;
  esac
}

mkdir -p "$build/logs" "$build/findings"
pids=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/findings/$t" "fuzz/regressions/$t"
  for dir in $(seed "$t"); do
    find "$dir" -name '*.json' -exec cp -n {} "$corpus/" \; 2>/dev/null || true
  done
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -dict=fuzz/json.dict -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    "$corpus" "fuzz/regressions/$t" >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
  echo "fuzz.sh: $t running for ${seconds}s (log $build/logs/$t.log)"
done

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz.sh: ${targets[$i]}: nothing found"
  else
    echo "fuzz.sh: ${targets[$i]}: a finding, see $build/logs/${targets[$i]}.log and $build/findings/${targets[$i]}/" >&2
    status=1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb|new_units_added)|cov: ' "$build/logs/${targets[$i]}.log" | tail -4 || true
done
exit $status
