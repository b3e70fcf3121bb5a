#!/usr/bin/env bash
# Builds the web preset's benchmark page and runs it in headless Chromium:
# what the canvas display device costs to present one frame in the browser,
# for 400 x 300 and 1920 x 1080 (bench/web/canvas_present_bench.cpp). Compare
# the ratios of one run: absolute times follow the machine's load. PELK_JOBS
# sets the build's parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "${PELK_JOBS:-$(nproc)}" --target canvas_present_bench

# Debian's python3, which has selenium, even where another comes first on PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" bench/web/run_page.py build/web bench/web/canvas_present_bench.html
