#!/usr/bin/env bash
# Builds the draftlux programs (only what running them needs) and opens the window on a drawing
# (default: the bundled plate). Without a display it says how to run instead, before building.
# Usage: scripts/run.sh [DRAWING.dxf]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
scripts/run.sh: no display (DISPLAY is not set), so the draftlux window cannot open. Either
  - run it in a desktop session (a terminal of the desktop, or ssh -X), or
  - run it on a virtual X server: xvfb-run -a scripts/run.sh (packages xvfb and xauth), or
  - take the G-code without a window: scripts/build.sh --run, then
    build/app/draftlux --gcode examples/plate.dxf
TEXT
  exit 1
fi
dir=$(bash "$top/scripts/build.sh" --run | tail -n 1)
exec "$dir/app/draftlux" "${1:-$top/examples/plate.dxf}"
