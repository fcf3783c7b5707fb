#!/bin/sh
# Regenerates calendar/CalendarTables.cpp from the pinned calendar library.
# The library is installed (without its install scripts) into a scratch folder
# that git ignores; the generator checks every table before replacing the file.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
package=lunar-javascript
version=1.7.7
scratch="$here/.scratch/$package-$version"
if [ ! -f "$scratch/node_modules/$package/package.json" ]; then
  mkdir -p "$scratch"
  npm install --prefix "$scratch" --ignore-scripts --no-save --no-audit --no-fund \
    "$package@$version" >/dev/null
fi
installed=$(node -p "require('$scratch/node_modules/$package/package.json').version")
if [ "$installed" != "$version" ]; then
  echo "expected $package $version, found $installed" >&2
  exit 1
fi
node "$here/generate_calendar_tables.js" "$scratch/node_modules/$package" \
  "$root/calendar/CalendarTables.cpp"
