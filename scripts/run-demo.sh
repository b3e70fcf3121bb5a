#!/usr/bin/env bash
# Builds the release configuration and runs the demo from its build folder
# (it reads ico.tga from the working directory): full screen, Escape ends it.
# Without a display (no DISPLAY, no WAYLAND_DISPLAY) it runs the demo on a
# virtual one instead until it shows its frame, saves a screenshot, ends it
# with Escape and says where the screenshot is. PELK_JOBS sets the build's
# parallel jobs (all cores by default).
# shellcheck disable=SC2317 # functions run only by the trap and by wait_for
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${PELK_JOBS:-$(nproc)}" --target pelk_demo
cd build/release/app

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
  exec ./pelk_demo
fi

echo "No display here (DISPLAY and WAYLAND_DISPLAY are unset): running the demo on Xvfb."
screenshot="$PWD/demo-screenshot.png"
work=$(mktemp -d)
# The background processes, by name.
declare -A pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 30 s for a command to succeed.
wait_for() {
  for _ in $(seq 300); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Gave up waiting for: $*" >&2
  return 1
}

# The demo clears its frame to white, and the frame fills most of the screen.
frame_shown() {
  import -window root "$screenshot" &&
    [ "$(convert "$screenshot" -fill black +opaque white -format '%[fx:mean>0.4]' info:)" = 1 ]
}

demo_ended() { ! kill -0 "${pids[demo]}"; }

# Xvfb picks a free display and writes its number once it takes clients.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x720x24 3>"$work/display" 2>"$work/xvfb.log" &
pids[xvfb]=$!
wait_for grep -q . "$work/display"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
# Without a window manager a full-screen window keeps its initial size.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids[openbox]=$!
wait_for wmctrl -m
# It manages new windows only once it has published its client list.
wait_for bash -c "xprop -root _NET_CLIENT_LIST | grep -q 'WINDOW'"

./pelk_demo &
pids[demo]=$!
wait_for xdotool search --onlyvisible --name ':: P E L K ::'
wait_for frame_shown
xdotool key Escape
if ! wait_for demo_ended; then
  echo "The demo did not end on Escape." >&2
  exit 1
fi
status=0
wait "${pids[demo]}" || status=$?
unset 'pids[demo]'
echo "The demo ended with status $status. Screenshot: $screenshot"
exit "$status"
