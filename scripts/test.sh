#!/usr/bin/env bash
# Checks the C++ files' format, builds the release and the ASan+UBSan
# configurations and runs every test on both, runs the renderer's and the mixer's tests under ThreadSanitizer (the tsan preset builds
# only them), gives the fuzz targets a short bounded run, builds the web pages and
# tests them in headless Chromium, then cross-builds for Windows and checks
# that build under Wine. PELK_JOBS sets the parallel jobs of every build and
# test run (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

echo "== format"
scripts/check-format.sh

jobs=${PELK_JOBS:-$(nproc)}
for preset in release asan tsan fuzz web; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== windows"
PELK_JOBS=$jobs scripts/test-windows.sh
