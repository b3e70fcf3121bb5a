#!/usr/bin/env bash
# Builds the release preset's benchmarks, runs them in one go and prints, for
# every case measured against a peer, both ratios: pelk/peer (pelk's time over
# the peer's, "x memcpy") and peer/pelk (above 1 pelk is faster), with the
# verdict of every goal of bench/goals.tsv that applies. Times are medians of
# interleaved repetitions within one run. Then it runs the report programs,
# which print their own figures and goals (frame pacing).
#   scripts/bench.sh [program...]      default: every program of bench/CMakeLists.txt
#   PELK_BENCH_BUILD_DIR=<dir>         build there instead of build/release
#   PELK_BENCH_CPU=<core>              pin every benchmark to that core (taskset);
#                                      reports stay unpinned: a sleeping pacer
#                                      pinned to a busy core wakes late
#   PELK_BENCH_FLAGS="<flags>"         more Google Benchmark flags, e.g.
#                                      --benchmark_filter=blit/
#   PELK_JOBS=<n>                      parallel build jobs (all cores by default)
#
# Cases are named <group>/<implementation>: "pelk" is the engine, every other
# implementation of the group a peer. A peer that cannot run (a library not
# found at build time, a result that differs from pelk's) is skipped with a
# message. Goals are declared, one per line, in bench/goals.tsv; its header
# explains the columns. Adding a case is adding a benchmark named that way;
# adding a goal is adding a line there.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build_dir=${PELK_BENCH_BUILD_DIR:-build/release}
mapfile -t reports < <(grep -oP '^pelk_add_report\(\K\w+' bench/CMakeLists.txt)
if [ $# -gt 0 ]; then
  programs=("$@")
  reports=()
else
  mapfile -t programs < <(grep -oP '^pelk_add_benchmark\(\K\w+' bench/CMakeLists.txt)
fi

cmake --preset release -B "$build_dir"
cmake --build "$build_dir" -j "${PELK_JOBS:-$(nproc)}" --target "${programs[@]}" "${reports[@]}" resampling_capture

pin=()
if [ -n "${PELK_BENCH_CPU:-}" ]; then
  pin=(taskset -c "$PELK_BENCH_CPU")
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for program in "${programs[@]}"; do
  echo "== $program"
  # shellcheck disable=SC2086 # PELK_BENCH_FLAGS holds several flags
  "${pin[@]}" "$build_dir/bench/$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
    --benchmark_out="$results/$program.json" --benchmark_out_format=json ${PELK_BENCH_FLAGS:-} >/dev/null
done

python3 - bench/goals.tsv "$results"/*.json <<'EOF'
import json
import operator
import re
import sys

NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
COMPARE = {"<=": operator.le, "<": operator.lt, ">=": operator.ge, ">": operator.gt}

goals = []
with open(sys.argv[1]) as file:
    for number, line in enumerate(file, 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.rstrip("\n").split("\t")
        if len(fields) != 6 or fields[2] not in ("pelk/peer", "peer/pelk") or fields[3] not in COMPARE:
            sys.exit(f"bench/goals.tsv:{number}: expected cases, peer, pelk/peer or peer/pelk, op, bound, goal")
        cases, peer, measure, op, bound, text = fields
        goals.append({"cases": re.compile(cases), "peer": peer, "measure": measure, "op": op,
                      "bound": float(bound), "text": text, "results": []})

groups = {}  # group -> implementation -> median nanoseconds
order = {}  # group -> (program, registration index) of its first case
for program, path in enumerate(sys.argv[2:]):
    with open(path) as file:
        for run in json.load(file)["benchmarks"]:
            if run.get("error_occurred"):
                print(f"skipped {run['run_name']}: {run.get('error_message', '')}")
                continue
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            # Cases timed by the wall clock or by hand carry a suffix of Google Benchmark's own.
            name = re.sub(r"/(real_time|manual_time)$", "", run["run_name"])
            group, _, implementation = name.rpartition("/")
            groups.setdefault(group, {})[implementation] = run["real_time"] * NANOSECONDS[run["time_unit"]]
            order[group] = min(order.get(group, (program, run["family_index"])), (program, run["family_index"]))

print(f"\n{'case':34} {'peer':14} {'pelk us':>10} {'peer us':>10} {'pelk/peer':>9} {'peer/pelk':>9}  goals")
for group in sorted(groups, key=order.get):
    times = groups[group]
    if "pelk" not in times:
        continue
    pelk_time = times["pelk"]
    for peer, peer_time in sorted(times.items()):
        if peer == "pelk":
            continue
        ratios = {"pelk/peer": pelk_time / peer_time, "peer/pelk": peer_time / pelk_time}
        verdicts = []
        for goal in goals:
            if goal["peer"] == peer and goal["cases"].search(group):
                value = ratios[goal["measure"]]
                met = COMPARE[goal["op"]](value, goal["bound"])
                goal["results"].append((met, value, group))
                verdicts.append(f"{'met' if met else 'NOT MET'} {goal['measure']} {goal['op']} {goal['bound']:g}")
        print(f"{group:34} {peer:14} {pelk_time / 1e3:10.2f} {peer_time / 1e3:10.2f} "
              f"{ratios['pelk/peer']:9.2f} {ratios['peer/pelk']:9.2f}  {'; '.join(verdicts)}")

print("\ngoals")
for goal in goals:
    results = goal["results"]
    if not results:
        print(f"  unmeasured  {goal['text']}")
        continue
    failed = [r for r in results if not r[0]]
    worst = min(results, key=lambda r: r[1]) if goal["op"] in (">=", ">") else max(results, key=lambda r: r[1])
    verdict = "met" if not failed else f"NOT MET ({len(failed)} of {len(results)})"
    print(f"  {verdict:20} {goal['text']}: worst {goal['measure']} {worst[1]:.2f} ({worst[2]}), "
          f"goal {goal['op']} {goal['bound']:g}")
EOF

for report in "${reports[@]}"; do
  echo
  echo "== $report"
  "$build_dir/bench/$report"
done

# Resampling noise, measured by sox: a 1 kHz tone at 44,100 Hz played at
# 48,000 Hz, less the ideal tone at 48,000 Hz, against that tone.
echo
echo "== resampling noise (sox)"
sox -n -r 44100 -c 1 -b 16 "$results/tone44.wav" synth 2 sine 1000 gain -6
"$build_dir/bench/resampling_capture" "$results"
sox "$results/mixed48.wav" "$results/left.wav" remix 1 trim 0.1 1.5
sox -n -r 48000 -c 1 -b 16 "$results/ideal.wav" synth 2 sine 1000 gain -6 trim 0.1 1.5
sox -m -v 1 "$results/left.wav" -v -1 "$results/ideal.wav" "$results/noise.wav"
rms() { sox "$1" -n stats 2>&1 | awk '/RMS lev dB/ {print $4}'; }
python3 -c "
noise = $(rms "$results/noise.wav") - $(rms "$results/ideal.wav")
print(f'noise {noise:.1f} dB below the tone: {\"met\" if noise < -60 else \"NOT MET\"} (goal below -60 dB)')"
