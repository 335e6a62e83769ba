#!/usr/bin/env bash
# Screenshots of the editor in a dark palette on a virtual X server (Xvfb),
# at scale 1 and at scale 2: docs/screenshot-dark.png and
# docs/screenshot-dark-2x.png, with the sample reference language above
# and its Russian translation below, moved to its first word with a problem;
# and docs/screenshot-workbench.png, the Words panel and the Replace window.
#
# The palette reaches the editor as a desktop's would: Qt's own KDE
# platform theme (QT_QPA_PLATFORMTHEME=kde) reads the colour scheme in
# kdeglobals from the settings folder, here one of the script's own, which
# keeps the editor's remembered settings apart from yours as well.
#
# Usage: scripts/screenshot.sh [OUTDIR]   (docs unless given)
# BUILD names a build folder to use (built, not configured, if it has been
# configured already); JOBS the parallel build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
build=${BUILD:-build}
scripts/setup.sh screenshot
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIGRID_BUILD_TESTS=OFF
fi
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target lexigrid
mkdir -p "$out"

config=$(mktemp -d)
xvfb=
editor=
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$config"
}
trap cleanup EXIT

# A dark colour scheme in KDE's format.
cat >"$config/kdeglobals" <<'EOF'
[KDE]
widgetStyle=Fusion

[Colors:Window]
BackgroundNormal=42,46,50
ForegroundNormal=230,230,230
ForegroundInactive=150,150,150

[Colors:View]
BackgroundNormal=30,32,35
BackgroundAlternate=38,41,44
ForegroundNormal=230,230,230
ForegroundInactive=150,150,150
ForegroundLink=110,170,240
ForegroundVisited=170,140,220

[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=230,230,230

[Colors:Selection]
BackgroundNormal=40,110,180
ForegroundNormal=255,255,255

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=230,230,230
EOF

# shoot SCALE SCREEN FILE
shoot() {
  local scale=$1 screen=$2 file=$3
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  DISPLAY=$display QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 \
    XDG_CONFIG_HOME=$config QT_SCALE_FACTOR=$scale \
    "$build/src/lexigrid" -style Fusion --default samples/sample.vkl \
    --codepage Windows-1251 samples/sample-ru.vkl >/dev/null 2>&1 &
  editor=$!
  local window
  window=$(DISPLAY=$display xdotool search --sync --onlyvisible --name ' - Lexigrid ' | head -1)
  # Without a window manager the window is given the keyboard here; F8
  # goes to the first word with a problem.
  DISPLAY=$display xdotool windowfocus --sync "$window"
  sleep 1
  DISPLAY=$display xdotool key F8
  sleep 1
  DISPLAY=$display import -window "$window" "$file"
  kill "$editor" 2>/dev/null || true
  wait "$editor" 2>/dev/null || true
  editor=
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
  echo "Screenshot at scale $scale written to: $file"
}

# shoot_workbench FILE: the Words panel with the untranslated words and a
# text, and the Replace window over the window, the whole screen taken.
shoot_workbench() {
  local file=$1
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  DISPLAY=$display QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 \
    XDG_CONFIG_HOME=$config "$build/src/lexigrid" -style Fusion --default samples/sample.vkl \
    --codepage Windows-1251 samples/sample-ru.vkl >/dev/null 2>&1 &
  editor=$!
  local window
  window=$(DISPLAY=$display xdotool search --sync --onlyvisible --name ' - Lexigrid ' | head -1)
  DISPLAY=$display xdotool windowfocus --sync "$window"
  sleep 1
  DISPLAY=$display xdotool key ctrl+shift+w
  sleep 1
  DISPLAY=$display xdotool key ctrl+h
  sleep 1
  DISPLAY=$display xdotool type --delay 50 'Play'
  DISPLAY=$display xdotool key Tab
  DISPLAY=$display xdotool type --delay 50 'Toista'
  sleep 1
  # The whole screen, both windows, cut to them.
  DISPLAY=$display import -window root "$file"
  convert "$file" -trim +repage "$file"
  kill "$editor" 2>/dev/null || true
  wait "$editor" 2>/dev/null || true
  editor=
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
  echo "Screenshot of the Words panel and the Replace window written to: $file"
}

shoot 1 1024x768 "$out/screenshot-dark.png"
shoot 2 2048x1536 "$out/screenshot-dark-2x.png"
shoot_workbench "$out/screenshot-workbench.png"
