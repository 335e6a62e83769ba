#!/usr/bin/env bash
# Installs what is missing, builds Lexigrid (Release) and starts it on the
# sample language. Without a display it runs on a virtual X server, saves a
# screenshot of the window and ends the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIGRID_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)" --target lexigrid
sample=samples/sample.vkl

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/src/lexigrid "$sample"
fi

shot="$PWD/lexigrid-screenshot.png"
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)."
echo "Starting Lexigrid on a virtual X server (Xvfb) to take a screenshot instead."
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb build/src/lexigrid "$sample" &
editor=$!
sleep 3
DISPLAY=$display import -window "$(basename "$sample") - Lexigrid 0.2" "$shot" 2>/dev/null || DISPLAY=$display import -window root "$shot"
kill "$editor" 2>/dev/null || true
wait "$editor" 2>/dev/null || true
echo "Screenshot of the editor's window written to: $shot"
