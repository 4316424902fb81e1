#!/usr/bin/env bash
# Draws draftlux.png, the 48 x 48 icon, from draftlux.svg. Needs rsvg-convert (librsvg2-bin). Run it
# from anywhere; it writes next to itself.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rsvg-convert --width 48 --height 48 --format png "$here/draftlux.svg" --output "$here/draftlux.png"
