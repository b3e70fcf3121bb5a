#!/usr/bin/env bash
# Checks that every C++ file git tracks is as clang-format leaves it with the
# committed .clang-format, and names the files that are not. Format them with
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."

if ! output=$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>&1); then
  echo "Not formatted as .clang-format says:"
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$output" | cut -d: -f1 | sort -u | sed 's/^/  /'
  exit 1
fi
