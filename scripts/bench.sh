#!/usr/bin/env bash
# Builds the release preset's benchmarks, runs them and prints, for every case
# measured against a peer, pelk's time divided by the peer's (below 1: pelk is
# faster). Times are medians of interleaved repetitions within one run.
#   scripts/bench.sh [program...]      default: every program of bench/CMakeLists.txt
#   PELK_BENCH_BUILD_DIR=<dir>         build there instead of build/release
#   PELK_BENCH_FLAGS="<flags>"         more Google Benchmark flags, e.g.
#                                      --benchmark_filter=blit/
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build_dir=${PELK_BENCH_BUILD_DIR:-build/release}
if [ $# -gt 0 ]; then
  programs=("$@")
else
  mapfile -t programs < <(grep -oP '^pelk_add_benchmark\(\K\w+' bench/CMakeLists.txt)
fi

cmake --preset release -B "$build_dir"
cmake --build "$build_dir" --target "${programs[@]}"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for program in "${programs[@]}"; do
  echo "== $program"
  # shellcheck disable=SC2086 # PELK_BENCH_FLAGS holds several flags
  "$build_dir/bench/$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
    --benchmark_out="$results/$program.json" --benchmark_out_format=json ${PELK_BENCH_FLAGS:-}
done

# Cases are named <group>/<implementation>; "pelk" is the engine, the others peers.
python3 - "$results"/*.json <<'EOF'
import json
import sys

NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
groups = {}  # group -> implementation -> median nanoseconds
order = {}  # group -> (program, registration index) of its first case
for program, path in enumerate(sys.argv[1:]):
    with open(path) as file:
        for run in json.load(file)["benchmarks"]:
            if run.get("error_occurred"):
                print(f"skipped {run['name']}: {run.get('error_message', '')}")
                continue
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            group, _, implementation = run["run_name"].rpartition("/")
            groups.setdefault(group, {})[implementation] = run["real_time"] * NANOSECONDS[run["time_unit"]]
            order[group] = min(order.get(group, (program, run["family_index"])), (program, run["family_index"]))

print(f"\n{'case':40} {'peer':8} {'pelk us':>10} {'peer us':>10} {'pelk/peer':>10}")
for group in sorted(groups, key=order.get):
    times = groups[group]
    if "pelk" not in times:
        continue
    pelk_time = times["pelk"]
    for peer, peer_time in sorted(times.items()):
        if peer != "pelk":
            print(f"{group:40} {peer:8} {pelk_time / 1e3:10.2f} {peer_time / 1e3:10.2f} {pelk_time / peer_time:10.2f}")
EOF
