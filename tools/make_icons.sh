#!/usr/bin/env bash
# Makes the program icon's PNG sizes from its SVG (packaging/icons), for the
# desktop's icon theme. Run by hand when the SVG changes; the PNGs are
# committed. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 48 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" it.zov.ZOV.svg -o "${size}x${size}/it.zov.ZOV.png"
done
