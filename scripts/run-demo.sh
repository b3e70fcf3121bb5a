#!/usr/bin/env bash
# Builds the release configuration and runs the demo from its build folder
# (it reads ico.tga from the working directory). Escape ends it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pelk_demo
cd build/release/app
exec ./pelk_demo
