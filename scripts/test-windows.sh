#!/usr/bin/env bash
# Cross-builds pelk for 64-bit Windows with mingw-w64 and checks the result
# under Wine, in a fresh 64-bit prefix on an Xvfb display of its own:
#   - the demo, the examples and the tools import only system DLLs;
#   - the DirectDraw device against a scripted ddraw.dll, and the fonts
#     example's frame against its reference picture (ctest, label windows);
#   - keys and clicks sent with xdotool in one burst reach the receivers
#     through the hooks, in the order sent; the middle click and the wheel
#     reach the pointer registry, and the characters typed the text registry;
#     with no pad attached, the gamepad registry receives nothing;
#   - the sound example runs 60 frames, heard through waveOut or mixed in
#     silence, ends with exit code 0 and writes its capture;
#   - the demo shows the white frame with the sprite (screenshot kept as
#     build/win-tests/demo.png) and ends with exit code 0 on Escape, on alt+F4
#     and on a WM_CLOSE;
#   - without a virtual desktop every display mode fails, and the demo keeps
#     processing its window's messages until a WM_CLOSE ends it with code 0;
#   - windowed (PELK_WINDOWED=1), there too: the demo's window, resized, shows
#     the frame at a whole factor centred between black bars (screenshot kept
#     as build/win-tests/demo-windowed.png) and ends with exit code 0 on Escape
#     and on a WM_CLOSE; pointer positions and clicks reach the receivers in
#     frame pixels;
#   - a windowed program's close handler declines a WM_CLOSE and answers
#     alt+F4 by ending its loop, and a resize reaches it with the new size.
# Needs mingw-w64, wine, wine64, xvfb, xdotool and imagemagick. PELK_JOBS sets
# the build's parallel jobs (all cores by default). --build-only stops after
# the build; --checks-only checks what was built, and several such runs can go
# at once (each has its own prefix and display). PELK_WINE_KEEP names the
# folder the screenshots are kept in (build/win-tests by default); on a
# failure the screen is kept there too, as at-failure.png, and what the
# programs wrote in at-failure/, Wine's errors included. PELK_WINEDEBUG gives
# the programs Wine's debug channels (its errors only by default).
set -euo pipefail
keep=${PELK_WINE_KEEP:+$(realpath -m "$PELK_WINE_KEEP")}
cd "$(dirname "$0")/.."
root=$PWD
jobs=${PELK_JOBS:-$(nproc)}
build=$root/build/win-mingw
stage=$build/stage
tests=$root/build/win-tests
keep=${keep:-$tests}
title=":: P E L K ::"
mode=${1:-}
case $mode in
  "" | --build-only | --checks-only) ;;
  *) echo "usage: $0 [--build-only | --checks-only]" >&2 && exit 2 ;;
esac

fail() {
  echo "test-windows: FAILED: $*" >&2
  if [ -n "${own_display:-}" ]; then
    mkdir -p "$keep" && import -window root "$keep/at-failure.png" 2>/dev/null || true
  fi
  if [ -n "${work:-}" ]; then
    mkdir -p "$keep/at-failure" && cp "$work"/*.txt* "$keep/at-failure/" 2>/dev/null || true
  fi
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

if [ "$mode" != --checks-only ]; then
  step "cross build"
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$jobs"
  cmake --install "$build" --prefix "$stage" >/dev/null
  cmake -S tests/windows -B "$tests" -G Ninja --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -Dpelk_DIR="$stage/lib/cmake/pelk" >/dev/null
  cmake --build "$tests" -j "$jobs"
fi
if [ "$mode" = --build-only ]; then
  exit 0
fi

step "imported DLLs"
mapfile -t programs < <(find "$build" -name '*.exe' -not -path '*/CMakeFiles/*' -not -path "$stage/*" | sort)
[ ${#programs[@]} -gt 0 ] || fail "the cross build made no programs"
programs+=("$tests/hook_echo.exe")
for program in "${programs[@]}"; do
  mapfile -t dlls < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    tr '[:lower:]' '[:upper:]' | sort -u)
  for dll in "${dlls[@]}"; do
    case $dll in
      KERNEL32.DLL | USER32.DLL | GDI32.DLL | WINMM.DLL | MSVCRT.DLL) ;;
      *) fail "$(basename "$program") imports $dll" ;;
    esac
  done
  echo "$(basename "$program"): ${dlls[*]}"
done

# ---- Wine

work=$(mktemp -d "${TMPDIR:-/tmp}/pelk-wine.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's server keeps its socket in a folder of its own, named in the prefix's
# "wineserver" file, under /run/user/<uid> where that exists and else under
# TMPDIR: here that is inside this run's folder, which goes with the rest.
mkdir "$work/tmp"
export TMPDIR=$work/tmp
xvfb_pid=""
cleanup() {
  # With this run's own WINEPREFIX, this ends this run's Wine processes only;
  # the server saves the registry on its way out, so the folder goes after it.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  local server_folder
  server_folder=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) || true
  case $server_folder in
    wine-??????) rm -rf "/run/user/$(id -u)/$server_folder" ;;
  esac
  rm -rf "$work"
}
trap cleanup EXIT
# Stopped by a signal, the run still cleans up on its way out.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# wait_until <seconds> <command>...: runs the command every 0.1 s until it
# succeeds; fails when it has not within the time.
wait_until() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
own_display=1

# A program's exit code is the one its Windows side ended with, which the
# window tool writes to a file: once a process has ended there, Wine kills its
# Unix process if that takes long to exit (over half a second on a loaded
# machine), so the status the shell sees can be SIGKILL (137) after a clean end.
# windows_status <file>: the exit code written there, or nothing.
windows_status() { { tr -d '\r' <"$1"; } 2>/dev/null || true; }

window() {
  rm -f "$work/window.status"
  wine "$tests/window_tool.exe" --status "Z:$work/window.status" "$@" 2>/dev/null || true
  [ "$(windows_status "$work/window.status")" = 0 ]
}

# launch <folder> <program.exe> <output file> [arguments...]: runs it there in
# the background through the window tool, its process id in $launched and its
# exit code written to <output file>.status when it ends.
launch() {
  local folder=$1 program=$2 output=$3
  shift 3
  rm -f "$output.status"
  (cd "$folder" && WINEDEBUG=${PELK_WINEDEBUG:--all,err+all} exec wine "$tests/window_tool.exe" \
    --status "Z:$output.status" run "$program" "$@") >"$output" 2>"$output.err" &
  launched=$!
}

ended() { ! kill -0 "$1"; }

# how_is <pid> <output file>: whether the program still runs, else how it
# ended, and the end of what it wrote to its standard error.
how_is() {
  local state="still running"
  if ended "$1" 2>/dev/null; then
    local code unix_status=0
    wait "$1" || unix_status=$?
    code=$(windows_status "$2.status")
    state="ended with exit code $code"
    [ -n "$code" ] || state="ended without an exit code (status $unix_status)"
  fi
  echo "$state; its window: $(window state "$title" 0 | tr -d '\r' || echo none); standard error: $(tail -c 400 "$2.err" 2>/dev/null | tr '\n' ' ')"
  echo "top-level windows: $(window list | tr -d '\r' | tr '\n' ';')"
  echo "the prefix's processes: $(wine_processes | tr '\n' ';')"
}

# The processes of this run's prefix (its server, Wine's own programs and
# ours): process id, state, seconds since started, command.
wine_processes() {
  local process
  for process in /proc/[0-9]*; do
    if grep -qzxF "WINEPREFIX=$WINEPREFIX" "$process/environ" 2>/dev/null; then
      ps -o pid=,stat=,etimes=,args= -p "${process#/proc/}" || true
    fi
  done
}

# finish <pid> <output file> <what>: the program launched so must end within
# 20 s with exit code 0.
finish() {
  wait_until 20 ended "$1" || fail "$3: still running"
  local unix_status=0 status
  wait "$1" || unix_status=$?
  status=$(windows_status "$2.status")
  [ -n "$status" ] || fail "$3: ended without an exit code (status $unix_status)"
  [ "$status" = 0 ] || fail "$3: exit code $status"
  if [ "$unix_status" -ne 0 ]; then
    echo "$3: exit code 0 (its Unix process then ended with status $unix_status)"
  else
    echo "$3: exit code 0"
  fi
}

# Screenshots are taken in this run's own folder; kept <name> moves one in
# whole to the folder they are kept in and prints where it is.
kept() {
  mkdir -p "$keep"
  cp "$work/$1" "$keep/.$1.$$" 2>/dev/null && mv -f "$keep/.$1.$$" "$keep/$1"
  echo "$keep/$1"
}

# The share of pure white pixels in the 400 x 300 frame at the desktop's top
# left, or in the screenshot's part given as <width>x<height>+<left>+<top>.
white_share() {
  convert "$1" -crop "${2:-400x300+0+0}" +repage -fill black +opaque white -format '%[fx:mean]' info:
}

# A screenshot as <file>, true once it shows the white frame with the sprite.
demo_frame_shown() {
  import -window root "$1" && awk -v s="$(white_share "$1")" 'BEGIN { exit !(s > 0.95 && s < 0.999) }'
}

# The echo's lines from the keyboard and mouse registries, without the moves.
keys_and_buttons() {
  tr -d '\r' <"$1" | grep -v '^move \|^pointer \|^wheel \|^motion \|^text \|^typed '
}

# The pointer's move through the mouse hook shows the hooks are in place;
# without a window manager the keyboard focus follows the pointer.
pointer_echoed() {
  xdotool mousemove 121 91 mousemove 120 90
  tr -d '\r' <"$work/echo.txt" | grep -qx "move 120 90"
}

# press_until_ended <keys> <pid>: keeps the pointer over the demo and presses
# the keys until the demo has ended, for up to 20 s.
pressed_and_ended() { xdotool mousemove 200 150 key "$1" && ended "$2"; }
press_until_ended() { wait_until 20 pressed_and_ended "$1" "$2" || true; }

# run_demo <what> <how it ends: Escape, alt+F4 or close> [screenshot or
# windowed-screenshot]: starts
# the demo, waits for its window (with "screenshot", for its frame too), ends
# it so, and checks that it ends with exit code 0.
run_demo() {
  launch "$build/app" pelk_demo.exe "$work/demo.txt"
  local pid=$launched
  window wait "$title" 30 || fail "$1: no demo window ($(how_is "$pid" "$work/demo.txt"))"
  if [ "${3:-}" = screenshot ]; then
    local screenshot=$work/demo.png
    wait_until 20 demo_frame_shown "$screenshot" ||
      fail "the screenshot is not a white frame with a sprite (white share $(white_share "$screenshot"), see $(kept demo.png); the demo $(how_is "$pid" "$work/demo.txt"))"
    echo "screenshot: white frame with the sprite (white share $(white_share "$screenshot")), kept as $(kept demo.png)"
  fi
  if [ "${3:-}" = windowed-screenshot ]; then
    check_windowed_demo
  fi
  case $2 in
    close) window close "$title" 30 || fail "$1: no demo window to close" ;;
    *) press_until_ended "$2" "$pid" ;;
  esac
  finish "$pid" "$work/demo.txt" "$1"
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
wait_until 30 pointer_echoed || fail "the pointer's moves do not reach the hook echo"
# The rest in one burst, without waits: several events reach every poll and
# must come out in the order sent.
# The middle click and the wheel reach only the pointer registry.
xdotool click 2 click 4 click 1 click 3 keydown shift key a keyup shift key b key a key Escape
finish "$echo_pid" "$work/echo.txt" "hook echo"
tr -d '\r' <"$work/echo.txt" >"$work/echo.lines" # Windows line ends
# The release of Escape may come in the same poll as its press.
received=$(keys_and_buttons "$work/echo.lines" | sed '${/^key up 27$/d}')
expected=$'button down 0\nbutton up 0\nbutton down 1\nbutton up 1\nkey down 16\nkey down 65\nkey up 65\nkey up 16'
expected+=$'\nkey down 66\nkey up 66\nkey down 65\nkey up 65\nkey down 27'
[ "$received" = "$expected" ] || fail "hook echo received:"$'\n'"$(cat "$work/echo.lines")"
echo "hook echo received, as sent: $(keys_and_buttons "$work/echo.lines" | tr '\n' ',')"
pointer=$(grep '^pointer \|^wheel ' "$work/echo.lines" | head -3)
expected=$'pointer down 2 at 120 90\npointer up 2 at 120 90\nwheel 0 120 notches 0 1'
[ "$pointer" = "$expected" ] || fail "the pointer registry received:"$'\n'"$(cat "$work/echo.lines")"
typed=$(grep '^text ' "$work/echo.lines")
[ "$typed" = $'text A\ntext b\ntext a' ] || fail "the text registry received:"$'\n'"$(cat "$work/echo.lines")"
echo "the pointer and text registries received: $(grep '^pointer \|^wheel \|^text ' "$work/echo.lines" | tr '\n' ',')"
# No pad is attached: XInput, loaded at run time, reports none and the echo runs on.
! grep -q '^connected \|^pad ' "$work/echo.lines" || fail "the gamepad registry received:"$'\n'"$(cat "$work/echo.lines")"
echo "no pad attached: the hook echo ran through XInput's polls and the gamepad registry received nothing"

step "demo: frame, then Escape"
run_demo "demo, Escape" Escape screenshot
step "demo: alt+F4"
run_demo "demo, alt+F4" alt+F4
step "demo: WM_CLOSE"
run_demo "demo, WM_CLOSE" close

step "sound example: 60 frames, heard through waveOut or mixed in silence"
# The capture goes to this run's own folder: runs at once share the program's.
PELK_DATA_DIR="Z:$root/assets" launch "$build/examples/sound" pelk_sound.exe "$work/sound.txt" 60 "Z:$work/mix.wav"
finish "$launched" "$work/sound.txt" "sound example"
[ -s "$work/mix.wav" ] || fail "the sound example wrote no capture: $(cat "$work/sound.txt.err")"
echo "sound example: $(tr -d '\r' <"$work/sound.txt.err" | grep '^pelk' || echo 'played through waveOut')," \
  "captured $(stat -c %s "$work/mix.wav") bytes"

step "demo without a virtual desktop: no display mode, messages still processed"
wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
wineserver -w
launch "$build/app" pelk_demo.exe "$work/demo.txt"
demo_pid=$launched
window wait "$title" 30 || fail "no demo window ($(how_is "$demo_pid" "$work/demo.txt"))"
# What is checked is that nothing happens: watch the demo for 2 s.
sleep 2
kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended without a display"
import -window root "$work/demo-no-desktop.png"
share=$(white_share "$work/demo-no-desktop.png")
awk -v s="$share" 'BEGIN { exit !(s < 0.5) }' ||
  fail "a frame was shown without a display mode (white share $share, see $(kept demo-no-desktop.png))"
kept demo-no-desktop.png >/dev/null
echo "no frame shown, still running after 2 s"
window close "$title" 10 || fail "no demo window to close"
finish "$demo_pid" "$work/demo.txt" "demo without display, WM_CLOSE"

step "windowed, without a virtual desktop: a plain window, no display mode"
export PELK_WINDOWED=1
# A client area of 900 x 700 takes the 400 x 300 frame at 2, as 800 x 600 with
# bars of 50 all round.
FRAME_AT_2="800x600"
read_client() {
  window resize "$1" 900 700 || fail "$1: cannot resize the window"
  read -r left top client_width client_height < <(window client "$1" | tr -d '\r')
  [ "$client_width x $client_height" = "900 x 700" ] ||
    fail "$1: client area $client_width x $client_height after resizing to 900 x 700"
}

# True once the screenshot <file> shows the frame at 2 centred in the client
# area: the white frame with the sprite inside, nothing but black around it.
windowed_frame_shown() {
  import -window root "$1" &&
    awk -v s="$(white_share "$1" "$FRAME_AT_2+$((left + 50))+$((top + 50))")" 'BEGIN { exit !(s > 0.95 && s < 0.999) }' &&
    [ "$(convert "$1" -crop "900x700+$left+$top" +repage -fill black -draw 'rectangle 50,50 849,649' \
      -format '%[fx:maxima]' info:)" = 0 ]
}

check_windowed_demo() {
  read_client "$title"
  local screenshot=$work/demo-windowed.png
  wait_until 20 windowed_frame_shown "$screenshot" ||
    fail "windowed: no white frame at 2 between black bars in the client area at $left,$top (see $(kept demo-windowed.png))"
  echo "windowed screenshot: frame at 2 centred in the 900 x 700 client area at $left,$top" \
    "(white share $(white_share "$screenshot" "$FRAME_AT_2+$((left + 50))+$((top + 50))")), kept as $(kept demo-windowed.png)"
}

run_demo "windowed demo, Escape" Escape windowed-screenshot
run_demo "windowed demo, WM_CLOSE" close

# echoed <line>: the hook echo has printed it.
echoed() { tr -d '\r' <"$work/echo.txt" | grep -qx "$1"; }
# at_client <x> <y>: moves the pointer there in the client area (moving off
# it first, so that the move is reported even where the pointer already is).
at_client() { xdotool mousemove $((left + $1 + 1)) $((top + $2)) mousemove $((left + $1)) $((top + $2)); }
pointer_mapped() { at_client "$1" "$2" && echoed "move $3 $4"; }

launch "$tests" hook_echo.exe "$work/echo.txt"
echo_pid=$launched
read_client "pelk hook echo"
# Client pixel 50 + 2x shows frame pixel x; the bars clamp to the edges.
wait_until 30 pointer_mapped 290 230 120 90 || fail "windowed: client (290, 230) is not frame (120, 90)"
wait_until 10 pointer_mapped 51 51 0 0 || fail "windowed: client (51, 51) is not frame (0, 0)"
wait_until 10 pointer_mapped 849 649 399 299 || fail "windowed: client (849, 649) is not frame (399, 299)"
wait_until 10 pointer_mapped 20 690 0 299 || fail "windowed: the bottom left bar is not frame (0, 299)"
wait_until 10 pointer_mapped 895 10 399 0 || fail "windowed: the top right bar is not frame (399, 0)"
xdotool click 1
wait_until 10 echoed "button up 0" || fail "windowed: the click did not reach the hook echo"
press_until_ended Escape "$echo_pid"
finish "$echo_pid" "$work/echo.txt" "windowed hook echo"
received=$(keys_and_buttons "$work/echo.txt" | sed '${/^key up 27$/d}')
[ "$received" = $'button down 0\nbutton up 0\nkey down 27' ] ||
  fail "windowed hook echo received:"$'\n'"$(cat "$work/echo.txt")"
echo "windowed hook echo: pointer in frame pixels, bars on the edges, click and Escape received"
unset PELK_WINDOWED

step "windowed close requests and resizes reach the program"
answerer="pelk close answer"
launch "$tests" close_answer.exe "$work/close.txt" decline
answer_pid=$launched
# said <line>: the close answerer has printed it.
said() { tr -d '\r' <"$work/close.txt" | grep -qx "$1"; }
wait_until 30 said "abierto 1" || fail "the close answerer did not open ($(how_is "$answer_pid" "$work/close.txt"))"
window resize "$answerer" 900 700 || fail "cannot resize the close answerer's window"
wait_until 20 said "medida 900 700" || fail "the resize did not reach the program: $(tr -d '\r' <"$work/close.txt" | tr '\n' ',')"
window close "$answerer" 10 || fail "no close answerer window to close"
wait_until 20 said "sigue" || fail "the declined WM_CLOSE: $(tr -d '\r' <"$work/close.txt" | tr '\n' ',')"
ended "$answer_pid" 2>/dev/null && fail "the close answerer ended on a close it declined"
read -r left top _ < <(window client "$answerer" | tr -d '\r')
# Alt+F4 with the pointer over the window, which then has the focus.
alt_f4_answered() { xdotool mousemove $((left + 20)) $((top + 20)) key alt+F4 && said "cierre 2: fin del bucle"; }
wait_until 20 alt_f4_answered || fail "alt+F4 did not reach the program: $(tr -d '\r' <"$work/close.txt" | tr '\n' ',')"
finish "$answer_pid" "$work/close.txt" "close answerer"
said "guardado" || fail "the close answerer did not save after its loop"
echo "close answerer: $(tr -d '\r' <"$work/close.txt" | tr '\n' ',')"

step "all Windows checks passed"
