#!/usr/bin/env python3
"""Runs tests over and over, two at a time, and stops at the first failure.

    scripts/stress.py <count> <preset> <ctest-regex>   every ctest test of
        build/<preset> whose name matches, <count> runs each
    scripts/stress.py <count> windows                  scripts/test-windows.sh's
        Wine checks (built once first), <count> runs

Each run has a folder of its own under build/stress/<preset>/<test>/ as its
working directory (so two runs never share a log or a screenshot, and two
builds' runs can go at once) with the run's output in output.log; a passing
run's folder is removed, a failing one's is kept and named. --parallel sets
how many runs go at once (2), --load starts that many busy loops for the whole
time, to stand for a loaded machine.
Prints, per test, the runs passed and the shortest, median and longest run."""

import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RUNNING = set()  # the runs' processes, each the leader of its own process group
STOPPING = threading.Event()
STOP_SECONDS = 60  # how long a run asked to stop may take to clean up before it is killed


class Case:
    """One test: its command, working directory's stand-in, environment and time limit."""

    def __init__(self, name, command, environment, timeout):
        self.name = name
        self.command = command
        self.environment = environment
        self.timeout = timeout


def preset_environment(preset):
    """The test preset's own environment (the sanitizers' options)."""
    with open(os.path.join(ROOT, "CMakePresets.json")) as f:
        presets = json.load(f)
    for test_preset in presets.get("testPresets", []):
        if test_preset["name"] == preset:
            return dict(test_preset.get("environment", {}))
    return {}


def ctest_cases(preset, pattern):
    build = os.path.join(ROOT, "build", preset)
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1", "-R", pattern],
                             capture_output=True, text=True, check=True).stdout
    base = preset_environment(preset)
    cases = []
    for test in json.loads(listing)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        environment = dict(base)
        for item in properties.get("ENVIRONMENT", []):
            key, _, value = item.partition("=")
            environment[key] = value
        cases.append(Case(test["name"], test["command"], environment, properties.get("TIMEOUT", 1500)))
    return cases


def windows_cases():
    subprocess.run([os.path.join(ROOT, "scripts", "test-windows.sh"), "--build-only"], check=True)
    # Each run keeps its screenshots in its own folder.
    return [Case("windows", [os.path.join(ROOT, "scripts", "test-windows.sh"), "--checks-only"],
                 {"PELK_WINE_KEEP": "."}, 1500)]


def stop(process):
    """Ends a run's process group: asked first, so that a run can clean up after
    itself (its Wine server and temporary folders), killed when it does not end."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(STOP_SECONDS)
    except subprocess.TimeoutExpired:
        pass
    except ProcessLookupError:
        return
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def run_once(case, folder):
    """(passed, seconds) of one run in its own folder; the folder goes when it passed."""
    os.makedirs(folder)
    environment = dict(os.environ)
    environment.update(case.environment)
    started = time.monotonic()
    with open(os.path.join(folder, "output.log"), "w") as log:
        process = subprocess.Popen(case.command, cwd=folder, env=environment, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        RUNNING.add(process)
        try:
            status = process.wait(case.timeout)
        except subprocess.TimeoutExpired:
            stop(process)
            log.write(f"\nstress: stopped after {case.timeout} s\n")
            status = None
        finally:
            RUNNING.discard(process)
    seconds = time.monotonic() - started
    if status == 0:
        shutil.rmtree(folder)
    return status == 0, seconds


def stress(case, preset, count, parallel):
    """Runs passed, their times, and the failing run's folder or None."""
    # Under the preset too, so that the same test of two builds can go at once.
    top = os.path.join(ROOT, "build", "stress", preset, re.sub(r"[^\w.-]", "_", case.name))
    shutil.rmtree(top, ignore_errors=True)
    failed = threading.Event()
    lock = threading.Lock()
    times, failures = [], []
    next_run = iter(range(1, count + 1))

    def worker():
        while not failed.is_set() and not STOPPING.is_set():
            with lock:
                run = next(next_run, None)
            if run is None:
                return
            folder = os.path.join(top, f"run-{run}")
            passed, seconds = run_once(case, folder)
            with lock:
                if passed:
                    times.append(seconds)
                else:
                    failures.append(folder)
                    failed.set()

    with ThreadPoolExecutor(parallel) as pool:
        workers = [pool.submit(worker) for _ in range(parallel)]
    for done in workers:
        done.result()  # a worker's own fault stops the whole, never a run quietly lost
    return times, (failures[0] if failures else None)


def busy_loops(count):
    return [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("count", type=int)
    parser.add_argument("preset")
    parser.add_argument("pattern", nargs="?")
    parser.add_argument("--parallel", type=int, default=2)
    parser.add_argument("--load", type=int, default=0)
    args = parser.parse_args()
    if args.preset == "windows":
        cases = windows_cases()
    elif args.pattern:
        cases = ctest_cases(args.preset, args.pattern)
    else:
        parser.error("a ctest preset needs a test name pattern")
    if not cases:
        sys.exit(f"stress: no test matches {args.pattern!r} in build/{args.preset}")

    # Stopped, it ends its busy loops and the runs under way with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    loops = busy_loops(args.load)
    try:
        for case in cases:
            times, failure = stress(case, args.preset, args.count, args.parallel)
            spread = (f"{min(times):.1f} / {statistics.median(times):.1f} / {max(times):.1f} s"
                      if times else "no run passed")
            print(f"{case.name}: {len(times)} of {args.count} passed ({spread}, shortest / median / longest)",
                  flush=True)
            if failure:
                print(f"stress: {case.name} failed; its logs are in {failure}", flush=True)
                sys.exit(1)
    finally:
        STOPPING.set()
        for process in list(RUNNING):
            stop(process)
        for loop in loops:
            loop.kill()
            loop.wait()


main()
