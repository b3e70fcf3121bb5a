#!/usr/bin/env bash
# Cross-builds pelk for 64-bit Windows with mingw-w64 and checks the result
# under Wine, in a fresh 64-bit prefix on an Xvfb display of its own:
#   - the demo, the examples and the tools import only system DLLs;
#   - the DirectDraw device against a scripted ddraw.dll (ctest, label windows);
#   - keys and clicks sent with xdotool in one burst reach the receivers
#     through the hooks, in the order sent;
#   - the demo shows the white frame with the sprite (screenshot kept as
#     build/win-tests/demo.png) and ends with exit code 0 on Escape, on alt+F4
#     and on a WM_CLOSE;
#   - without a virtual desktop every display mode fails, and the demo keeps
#     processing its window's messages until a WM_CLOSE ends it with code 0.
# Needs mingw-w64, wine, wine64, xvfb, xdotool and imagemagick. PELK_JOBS sets
# the build's parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${PELK_JOBS:-$(nproc)}
build=$root/build/win-mingw
stage=$build/stage
tests=$root/build/win-tests
title=":: P E L K ::"

fail() {
  echo "test-windows: FAILED: $*" >&2
  exit 1
}
step() { echo "== $*"; }

missing=()
for tool in cmake ninja x86_64-w64-mingw32-g++ x86_64-w64-mingw32-objdump wine wineserver Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  fail "missing ${missing[*]} (Debian: apt-get install mingw-w64 wine wine64 xvfb xdotool imagemagick)"
fi

# ---- build

step "cross build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
cmake --install "$build" --prefix "$stage" >/dev/null
cmake -S tests/windows -B "$tests" -G Ninja --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -Dpelk_DIR="$stage/lib/cmake/pelk" >/dev/null
cmake --build "$tests" -j "$jobs"

step "imported DLLs"
programs=$(find "$build" -name '*.exe' -not -path '*/CMakeFiles/*' -not -path "$stage/*" | sort)
[ -n "$programs" ] || fail "the cross build made no programs"
for program in $programs "$tests/hook_echo.exe"; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:lower:]' '[:upper:]' | sort -u)
  for dll in $dlls; do
    case $dll in
      KERNEL32.DLL | USER32.DLL | WINMM.DLL | MSVCRT.DLL) ;;
      *) fail "$(basename "$program") imports $dll" ;;
    esac
  done
  echo "$(basename "$program"):" $dlls
done

# ---- Wine

work=$(mktemp -d "${TMPDIR:-/tmp}/pelk-wine.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=""
cleanup() {
  # With this run's own WINEPREFIX, this ends this run's Wine processes only.
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# launch <folder> <program.exe> <output file>: runs it there in the background,
# its process id in $launched.
launch() {
  (cd "$1" && exec wine "$2") >"$3" 2>"$3.err" &
  launched=$!
}

# finish <pid> <what>: the program must end within 20 s with exit code 0.
finish() {
  for _ in $(seq 200); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "$2: still running"
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "$2: exit code $status"
  echo "$2: exit code 0"
}

window() { wine "$tests/window_tool.exe" "$@" 2>/dev/null; }

# The share of pure white pixels in the 400 x 300 frame at the desktop's top left.
white_share() {
  convert "$1" -crop 400x300+0+0 +repage -fill black +opaque white -format '%[fx:mean]' info:
}

step "fresh 64-bit prefix with an 800x600 virtual desktop"
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f >/dev/null 2>&1
wineserver -w

step "device against the scripted ddraw.dll"
ctest --test-dir "$tests" -L windows --output-on-failure

step "keys and clicks through the hooks"
launch "$tests" hook_echo.exe "$work/echo.txt"
echo_pid=$launched
window wait "pelk hook echo" 30 || fail "no hook echo window"
sleep 1
# Without a window manager the focus follows the pointer: keep it over the window.
xdotool mousemove 120 90
sleep 0.3
# The rest in one burst, without waits: several events reach every poll and
# must come out in the order sent.
xdotool click 1 click 3 keydown shift key a keyup shift key b key a key Escape
finish "$echo_pid" "hook echo"
tr -d '\r' <"$work/echo.txt" >"$work/echo.lines" # Windows line ends
grep -qx "move 120 90" "$work/echo.lines" || fail "the pointer position did not arrive: $(cat "$work/echo.lines")"
# The release of Escape may come in the same poll as its press.
received=$(grep -v '^move ' "$work/echo.lines" | sed '${/^key up 27$/d}')
expected=$'button down 0\nbutton up 0\nbutton down 1\nbutton up 1\nkey down 16\nkey down 65\nkey up 65\nkey up 16'
expected+=$'\nkey down 66\nkey up 66\nkey down 65\nkey up 65\nkey down 27'
[ "$received" = "$expected" ] || fail "hook echo received:"$'\n'"$(cat "$work/echo.lines")"
echo "hook echo received, as sent:" $(grep -v '^move ' "$work/echo.lines" | tr '\n' ',')

step "demo: frame, then Escape"
launch "$build/app" pelk_demo.exe "$work/demo.txt"
demo_pid=$launched
window wait "$title" 30 || fail "no demo window"
sleep 1.5
import -window root "$tests/demo.png"
share=$(white_share "$tests/demo.png")
awk -v s="$share" 'BEGIN { exit !(s > 0.95 && s < 0.999) }' ||
  fail "the screenshot is not a white frame with a sprite (white share $share, see $tests/demo.png)"
echo "screenshot: white frame with the sprite (white share $share)"
xdotool mousemove 200 150
sleep 0.3
xdotool key Escape
finish "$demo_pid" "demo, Escape"

step "demo: alt+F4"
launch "$build/app" pelk_demo.exe "$work/demo.txt"
demo_pid=$launched
window wait "$title" 30 || fail "no demo window"
sleep 0.5
xdotool mousemove 200 150
sleep 0.3
xdotool key alt+F4
finish "$demo_pid" "demo, alt+F4"

step "demo: WM_CLOSE"
launch "$build/app" pelk_demo.exe "$work/demo.txt"
demo_pid=$launched
window close "$title" 30 || fail "no demo window to close"
finish "$demo_pid" "demo, WM_CLOSE"

step "demo without a virtual desktop: no display mode, messages still processed"
wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
wineserver -w
launch "$build/app" pelk_demo.exe "$work/demo.txt"
demo_pid=$launched
window wait "$title" 30 || fail "no demo window"
sleep 2
kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended without a display"
import -window root "$tests/demo-no-desktop.png"
share=$(white_share "$tests/demo-no-desktop.png")
awk -v s="$share" 'BEGIN { exit !(s < 0.5) }' || fail "a frame was shown without a display mode (white share $share)"
echo "no frame shown, still running after 2 s"
window close "$title" 10 || fail "no demo window to close"
finish "$demo_pid" "demo without display, WM_CLOSE"

step "all Windows checks passed"
