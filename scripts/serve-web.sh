#!/usr/bin/env bash
# Builds the web pages (the web preset, with Emscripten) and serves them on
# localhost until interrupted, printing their addresses.
#   scripts/serve-web.sh [port]     (default 8080, or PELK_WEB_PORT)
#   PELK_JOBS=<n>                   parallel build jobs (all cores by default)
set -euo pipefail
cd "$(dirname "$0")/.."

port=${1:-${PELK_WEB_PORT:-8080}}
scripts/setup.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "${PELK_JOBS:-$(nproc)}" --target pelk_demo pelk_widgets pelk_scene_example pelk_sprites

address="http://127.0.0.1:$port"
echo "Serving build/web on $address (Ctrl+C stops):"
echo "  demo:    $address/app/pelk_demo.html"
echo "  widgets: $address/examples/widgets/pelk_widgets.html"
echo "  scene:   $address/examples/scene/pelk_scene_example.html"
echo "  sprites: $address/examples/sprites/pelk_sprites.html"
echo "  fonts: $address/examples/fonts/pelk_fonts.html"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
