#!/usr/bin/env bash
# Draws the desktop icons of every hicolor size with ImageMagick, the same
# drawing as linsys.svg scaled from its 32 by 32 design. Run it again after
# changing the drawing; the PNG files are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  scale="$(awk "BEGIN { print $size / 32 }")"
  convert -size "${size}x${size}" xc:none -draw "scale $scale,$scale
    fill #fdfdfd stroke #1f3d5c stroke-width 2 roundrectangle 1,1 31,31 5,5
    stroke #9aa7b8 stroke-width 1 line 16,4 16,28 line 4,16 28,16
    stroke-linecap round stroke-width 3
    stroke #1f5fbf line 16,16 26,6
    stroke #c0392b line 16,16 7,11
    stroke #2e7d32 line 16,16 20,27" -define png:exclude-chunks=date,time "linsys-$size.png"
done
