#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the client need, when they are missing;
# with "fuzz", also the compiler and runtime of the reply fuzzer (`make fuzz`), which nothing else needs;
# with "gallery", also Python, which assembles the gallery's page (`make gallery`).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git lld
  nlohmann-json3-dev libcpp-httplib-dev libcurl4-openssl-dev libssl-dev
  libsqlite3-dev libicu-dev tzdata
  libcairo2-dev libpng-dev libjpeg62-turbo-dev libwebp-dev libzxing-dev
  fonts-noto-cjk fonts-noto-color-emoji
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev
  liblitehtml-dev
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
elif [ "${1:-}" = gallery ]; then
  packages+=(python3)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
