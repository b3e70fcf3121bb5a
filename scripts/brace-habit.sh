#!/usr/bin/env bash
# Braces every single-statement body of if, else, for, while and do in the
# given folders (the tree's one habit), then formats the files it changed:
#   scripts/brace-habit.sh <folder>...   e.g. scripts/brace-habit.sh drawing scene tests/scene
# The folders must have no uncommitted changes; files outside them are left
# alone. Sources are read through the compile databases at hand: build/release
# (configured when missing) and, when configured, build/win-mingw (cmake
# --preset windows) and build/win-tests; a header is fixed through the sources
# that include it. At the end it counts the bodies still unbraced and names
# the sources no database compiles (brace those by hand). PELK_JOBS sets the
# parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${PELK_JOBS:-$(nproc)}

if [ $# -eq 0 ]; then
  echo "usage: $0 <folder>..." >&2
  exit 2
fi
folders=()
for folder in "$@"; do
  folder=${folder%/}
  if [ ! -d "$folder" ]; then
    echo "brace-habit: no such folder: $folder" >&2
    exit 2
  fi
  folders+=("$folder")
done
if [ -n "$(git status --porcelain -- "${folders[@]}")" ]; then
  echo "brace-habit: commit or stash the changes in ${folders[*]} first" >&2
  exit 2
fi

[ -f build/release/compile_commands.json ] || cmake --preset release >/dev/null
databases=()
for build in build/release build/win-mingw build/win-tests; do
  [ -f "$build/compile_commands.json" ] && databases+=("$build")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The extra arguments clang needs for a database made by a cross compiler
# named <triple>-g++: the target, and that compiler's C++ headers.
cross_arguments() {
  local compiler
  compiler=$(python3 -c 'import json, shlex, sys
entry = json.load(open(sys.argv[1]))[0]
print((entry.get("arguments") or shlex.split(entry["command"]))[0])' "$1/compile_commands.json")
  local name=${compiler##*/}
  [[ $name == *-*-g++* ]] || return 0
  echo "-extra-arg-before=--target=${name%%-g++*}"
  echo "-extra-arg=-nostdinc++"
  echo | "$compiler" -E -x c++ - -v 2>&1 | sed -n '/^#include <...>/,/^End of search/p' |
    grep '/c++' | sed 's/^ */-extra-arg=-isystem/'
}

# tidy <round>: every database's fixes, from all its sources, in <round>/.
tidy() {
  mkdir -p "$work/$1"
  local database arguments
  for database in "${databases[@]}"; do
    mapfile -t arguments < <(cross_arguments "$database")
    run-clang-tidy -quiet -p "$database" -j "$jobs" -checks='-*,readability-braces-around-statements' \
      -header-filter="^$root/" "${arguments[@]}" -export-fixes "$work/$1/${database//\//-}.yaml" >"$work/$1.log" 2>&1 ||
      echo "brace-habit: clang-tidy could not read some sources of $database:" \
        "$(sed 's/\x1b\[[0-9;]*m//g' "$work/$1.log" | grep -m1 'error:')" >&2
  done
}

# keep <round>: the round's fixes to files in the folders, in <round>/kept/;
# prints how many places they brace.
keep() {
  python3 - "$root" "$work/$1" "${folders[@]}" <<'EOF'
import glob, os, sys, yaml
root, round_dir, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
inside = tuple(os.path.join(root, folder) + os.sep for folder in folders)
kept, places = [], set()
for name in sorted(glob.glob(os.path.join(round_dir, "*.yaml"))):
    for diagnostic in (yaml.safe_load(open(name)) or {}).get("Diagnostics") or []:
        replacements = diagnostic["DiagnosticMessage"].get("Replacements") or []
        for replacement in replacements:
            replacement["FilePath"] = os.path.normpath(replacement["FilePath"])
        # A header's fix comes once from each source that includes it.
        place = replacements and (replacements[0]["FilePath"], replacements[0]["Offset"])
        if place and place not in places and all(r["FilePath"].startswith(inside) for r in replacements):
            kept.append(diagnostic)
            places.add(place)
os.makedirs(os.path.join(round_dir, "kept"))
with open(os.path.join(round_dir, "kept", "fixes.yaml"), "w") as out:
    yaml.safe_dump({"MainSourceFile": "", "Diagnostics": kept}, out)
print(len(places))
EOF
}

tidy fix
echo "brace-habit: $(keep fix) places to brace"
clang-apply-replacements "$work/fix/kept"
mapfile -t changed < <(git diff --name-only -- "${folders[@]}" | grep -E '\.(cpp|h)$' || true)
if [ ${#changed[@]} -gt 0 ]; then
  clang-format -i "${changed[@]}"
fi
echo "brace-habit: ${#changed[@]} files changed"
tidy check
echo "brace-habit: $(keep check) places left unbraced"

python3 - "$root" "${databases[@]}" -- "${folders[@]}" <<'EOF'
import json, os, sys
root = sys.argv[1]
split = sys.argv.index("--")
compiled = set()
for build in sys.argv[2:split]:
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        compiled.add(os.path.normpath(os.path.join(entry["directory"], entry["file"])))
for folder in sys.argv[split + 1:]:
    for directory, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(directory, name)
            if name.endswith(".cpp") and os.path.normpath(os.path.join(root, path)) not in compiled:
                print(f"brace-habit: not compiled by any database, check by hand: {path}")
EOF
