#!/usr/bin/env bash
# Installs what the build needs when it is missing (Debian), then configures and builds.
#   scripts/setup.sh BUILD_DIR [extra cmake arguments...]
#   scripts/setup.sh --packages   installs what is missing, and nothing more
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift

packages=(g++ cmake ninja-build libgtest-dev gputils gpsim)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
[ "$build" != "--packages" ] || exit 0

cmake -S "$root" -B "$root/$build" -G Ninja "$@"
cmake --build "$root/$build"
