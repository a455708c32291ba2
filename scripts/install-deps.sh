#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, only those
# that are missing. Runs as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  libpng-dev libjpeg62-turbo-dev libspng-dev libdeflate-dev
  rapidjson-dev libexpat1-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  openjdk-17-jdk-headless
  libcairo2-dev libpango1.0-dev librsvg2-dev
  openclipart-svg fonts-dejavu-core fonts-noto-cjk fonts-noto-color-emoji
  libmp3lame-dev libvorbis-dev libespeak-ng-dev espeak-ng-data libmpg123-dev
  libavformat-dev libavcodec-dev libavdevice-dev libswscale-dev libavutil-dev libswresample-dev
  xvfb xauth openbox
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: missing ${missing[*]}; run as root or install sudo" >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
