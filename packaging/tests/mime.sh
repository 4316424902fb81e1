#!/bin/sh
# The DXF type on a system that has none: a MIME database made of our entry alone gives *.dxf the
# type image/vnd.dxf and takes application/dxf for it.
# Usage: mime.sh ENTRY.xml WORK-FOLDER
set -eu
rm -rf "$2"
mkdir -p "$2/packages"
cp "$1" "$2/packages/draftlux.xml"
# The database's parent stands in for the system's data folder (update-mime-database warns otherwise).
said=$(XDG_DATA_DIRS=$(cd "$2/.." && pwd) update-mime-database "$2" 2>&1)
[ -z "$said" ] || { printf '%s\n' "$said"; exit 1; }
grep -q ':image/vnd\.dxf:\*\.dxf$' "$2/globs2" || { echo "no glob *.dxf for image/vnd.dxf" >&2; exit 1; }
grep -qx 'application/dxf image/vnd\.dxf' "$2/aliases" || { echo "application/dxf is no alias" >&2; exit 1; }
