#!/usr/bin/env bash
# Plays every shipped scene but the boot scene under random pointer input in the sanitizer
# build (build-sanitize/), one process per scene so that each one's resident memory is its own,
# and prints per scene the largest object count and resident memory.
#   scripts/soak.sh [FRAMES=100000] [PARALLEL=3]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-100000}
parallel=${2:-3}
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j8 --target bench
out=build-sanitize/soak
mkdir -p "$out"
scenes=$(build-sanitize/bench --benchmark_list_tests=true --benchmark_filter='^BM_Soak/' | sed 's#^BM_Soak/##; s#/.*##')
# AddressSanitizer keeps freed memory aside (up to 256 MB) to catch late use, so the resident
# memory climbs while a scene loads again and again; ASAN_OPTIONS=quarantine_size_mb=0 gives the
# game's own figure.
export SOAK_FRAMES=$frames ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
echo "$scenes" | xargs -P "$parallel" -I{} sh -c \
  'build-sanitize/bench --benchmark_filter="^BM_Soak/{}/" --benchmark_out='"$out"'/{}.json \
     --benchmark_out_format=json >'"$out"'/{}.log 2>&1 || echo "soak.sh: {} failed, see '"$out"'/{}.log" >&2'
python3 - "$out" $scenes <<'PY'
import json, sys
out = sys.argv[1]
print(f"{'scene':<12}{'frames':>8}{'loads':>7}{'objects max':>13}{'objects end':>13}{'RSS start MB':>14}{'RSS max MB':>12}{'errors':>8}{'seconds':>9}")
for scene in sys.argv[2:]:
    try:
        b = json.load(open(f"{out}/{scene}.json"))["benchmarks"][0]
    except Exception:
        print(f"{scene:<12} no result (see {out}/{scene}.log)")
        continue
    print(f"{scene:<12}{b['frames']:>8.0f}{b['loads']:>7.0f}{b['objects_max']:>13.0f}{b['objects_end']:>13.0f}"
          f"{b['rss_start_mb']:>14.1f}{b['rss_max_mb']:>12.1f}{b['errors']:>8.0f}{b['real_time']:>9.0f}")
PY
