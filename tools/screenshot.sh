#!/bin/sh
# Builds the screenshot program, opens the real main window under a display
# (a private Xvfb when there is none), enters a few lines and saves the picture.
# Usage: tools/screenshot.sh [OUTPUT.png [view-menu]]   (default docs/screenshot.png)
#        tools/screenshot.sh docs/view-menu.png view-menu   (with the View menu open)
#        GTK_THEME=Adwaita:dark tools/screenshot.sh docs/dark-theme.png system-style
#                                                   (Style System in a dark theme)
set -e
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot.png}"
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j2 --target quorvel_screenshot
mkdir -p "$(dirname "$out")"
tools/with-display "$build/quorvel_screenshot" "$out" ${2:+"$2"}
echo "saved $out"
