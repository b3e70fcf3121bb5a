#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Does nothing when all of them are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  libsdl2-image-dev libstb-dev libtinyobjloader-dev libdeflate-dev libjpeg62-turbo-dev libpng-dev
  libvorbis-dev sox
  libsdl2-dev xvfb xauth xdotool imagemagick x11-utils
  openbox wmctrl x11-xkb-utils xkb-data libgl1-mesa-dri python3 xserver-xephyr x11-xserver-utils
  libosmesa6-dev fonts-dejavu-core libfreetype-dev libsdl2-ttf-dev
  mingw-w64 wine wine64
  emscripten chromium chromium-driver python3-selenium python3-pil
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Missing packages (${missing[*]}) and no root rights to install them." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q "${missing[@]}"
