#!/usr/bin/env bash
# Regenerates docs/screenshots/: builds, then runs the screenshot tests of
# the windows on a virtual X display.
#   scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j6 --target ui_tests chengyao chengyao-cli chengyao_help >/dev/null
out=$PWD/docs/screenshots
mkdir -p "$out"
# DialogScreenshots: the chart, place and tool dialogs; CaseScreenshots: the
# case tree and the case dialogs, with the table import's category dialog
# (table-import-category) and the table export's question while a search is
# shown (table-export-scope); TextPageScreenshots: the text page.
CHENGYAO_SOURCE_DIR=$PWD CHENGYAO_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x900x24" build/bin/ui_tests \
  --gtest_filter='DialogScreenshots.*:CaseScreenshots.*:TextPageScreenshots.*'
# The main window with the perpetual calendar opened from its menu.
app/e2e/calendar_e2e.sh build/bin/chengyao "$out/e2e-calendar.png"
# A case saved, the program started again and the case viewed from the tree.
app/e2e/case_records_e2e.sh build/bin/chengyao build/bin/chengyao-cli "$out/e2e-case-records.png"
# The print outputs: the SVG chart drawn at twice the picture's size, and
# pages of the PDF reading (title, chart, tables, a page of text).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bin/chengyao-cli natal --name 张三 --date 1990-05-17 --time 14:30 --lon 119:18 --lat 26:05 --blood AB \
  --home "$work" --picture "$work/chart.svg" --report "$work/reading.pdf" >/dev/null 2>&1
rsvg-convert -w 1330 -h 1136 -b white "$work/chart.svg" -o "$out/chart-svg.png"
pdftoppm -r 72 -png -f 1 -l 4 "$work/reading.pdf" "$work/page"
for n in 1 2 3 4; do
  name=(title chart tables text)
  mv "$work"/page-*"$n".png "$out/report-${name[n-1]}.png"
done
# The main window after a chart: the chart page, the text page, and the
# chart at a device pixel ratio of 2.
app/e2e/run_e2e.sh app/e2e/main_window_screenshots.py build/bin "$out"
ls -l "$out"
