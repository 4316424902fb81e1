#!/usr/bin/env bash
# Builds the draftlux programs (only what running them needs) and opens the window on a drawing
# (default: the bundled plate). Without a display it writes the drawing's G-code to standard output
# instead, says on standard error how to open the window, and ends with status 0.
# Usage: scripts/run.sh [DRAWING.dxf]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
drawing=${1:-$top/examples/plate.dxf}
dir=$(bash "$top/scripts/build.sh" --run | tail -n 1)
if [ -n "${DISPLAY:-}" ]; then
  exec "$dir/app/draftlux" "$drawing"
fi
"$dir/app/draftlux" --gcode "$drawing"
cat >&2 <<TEXT
scripts/run.sh: above is the G-code of ${1:-examples/plate.dxf}. The draftlux window needs a display
(DISPLAY is not set). To open it, run scripts/run.sh
  - in a desktop session (a terminal of the desktop, or over ssh -X), or
  - on a virtual X server: xvfb-run -a scripts/run.sh (packages xvfb and xauth).
TEXT
