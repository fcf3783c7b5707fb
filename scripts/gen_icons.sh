#!/usr/bin/env bash
# Renders the program icon (data/desktop/icons/chengyao.svg, our own design)
# at the usual hicolor sizes. Needs rsvg-convert (Debian's librsvg2-bin).
# Regenerating leaves git clean: the PNGs are committed beside the SVG.
set -euo pipefail
cd "$(dirname "$0")/.."
svg=data/desktop/icons/chengyao.svg
out=data/desktop/icons/hicolor
rm -rf "$out.partial"
for size in 16 22 24 32 48 64 128 256 512; do
  dir="$out.partial/${size}x${size}/apps"
  mkdir -p "$dir"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$dir/chengyao.png"
  test -s "$dir/chengyao.png"
done
rm -rf "$out"
mv "$out.partial" "$out"
echo "icons: $(find "$out" -name '*.png' | wc -l) sizes in $out"
