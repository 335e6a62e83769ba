#!/usr/bin/env bash
# Installs the Debian packages Lexigrid needs to build, test or run.
# Usage: scripts/setup.sh [run|screenshot]   ("run" adds what the headless
# start needs, "screenshot" that and what scripts/screenshot.sh needs)
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev libicu-dev libgettextpo-dev gettext libbenchmark-dev
          desktop-file-utils)
if [ "${1:-}" = run ] || [ "${1:-}" = screenshot ]; then
  packages+=(xvfb xauth imagemagick)
fi
if [ "${1:-}" = screenshot ]; then
  packages+=(xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root (or sudo) to install ${missing[*]}" >&2; exit 1; }
  SUDO=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
