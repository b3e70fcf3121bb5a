#!/usr/bin/env bash
# Builds the release and the ASan+UBSan configurations and runs every test on
# both, then gives the fuzz targets a short bounded run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
for preset in release asan fuzz; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
