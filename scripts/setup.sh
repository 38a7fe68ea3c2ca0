#!/usr/bin/env bash
# Installs the Debian packages the build needs that this machine lacks. Quiet when all are there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libglm-dev libbullet-dev libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth libgl1-mesa-dri
)

# `setup.sh --web`: also the browser build's compiler, the browser its checks run in, and dpkg-dev
# (apt's source command unpacks Bullet's source package with it).
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=(emscripten chromium dpkg-dev python3)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "These Debian packages are missing and I am not root and have no sudo: ${missing[*]}" >&2
  echo "Install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
