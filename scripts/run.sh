#!/usr/bin/env bash
# Builds what is needed and opens the draftlux window on a drawing (default: the bundled plate).
# Usage: scripts/run.sh [DRAWING.dxf]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$(bash "$top/scripts/build.sh" | tail -n 1)
exec "$dir/app/draftlux" "${1:-$top/examples/plate.dxf}"
