#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and runs the
# installed programs there as a user would: the data must land in the user's
# own data folder, seeded from the shipped defaults, and nothing may be
# written under the installation prefix.
#   scripts/test_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null 2>&1) || fail "cpack"
deb=$(ls "$work"/pkg/chengyao_*_amd64.deb 2>/dev/null | head -1)
[[ -n $deb ]] || fail "no chengyao_<version>_amd64.deb"
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries"
if dpkg-deb --field "$deb" Depends | grep -Eq -- '-dev|googletest|libbenchmark|libswe'; then
  fail "Depends names a build-only package"
fi

root="$work/root"
dpkg -x "$deb" "$root"
prefix="$root/usr"
for f in bin/chengyao bin/chengyao-cli share/chengyao/skydat/dili.ini share/applications/chengyao.desktop \
         share/icons/hicolor/scalable/apps/chengyao.svg share/icons/hicolor/48x48/apps/chengyao.png \
         share/chengyao/help/index.html share/chengyao/help/about.html; do
  [[ -e $prefix/$f ]] || fail "package lacks $f"
done
ls "$prefix"/share/metainfo/*.metainfo.xml >/dev/null || fail "package lacks the metainfo"

desktop-file-validate "$prefix/share/applications/chengyao.desktop" | grep -E 'error|warning' && fail "desktop entry"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null || fail "metainfo"
[[ -e $prefix/share/man/man1/chengyao-cli.1.gz ]] || fail "package lacks the manual page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/chengyao-cli.1.gz" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "manual page warnings: $warnings"

before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
export XDG_DATA_HOME="$work/xdg" HOME="$work/home"
unset CHENGYAO_HOME
mkdir -p "$HOME"
"$prefix/bin/chengyao-cli" natal --name 测试 --date 1990-05-17 --time 14:30 --lon 119:18 --lat 26:05 \
    --picture "$work/chart.png" >"$work/natal.txt" || fail "installed chengyao-cli natal"
grep -q '太阳' "$work/natal.txt" || fail "natal printed no bodies"
[[ -s $work/chart.png ]] || fail "no picture"
[[ -s $XDG_DATA_HOME/chengyao/skydat/dili.ini ]] || fail "user folder not seeded with dili.ini"
QT_QPA_PLATFORM=offscreen "$prefix/bin/chengyao" --close-after 200 2>/dev/null || fail "installed chengyao"
after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[[ $before == "$after" ]] || fail "something was written under the prefix: $(diff <(echo "$before") <(echo "$after"))"
echo "package $(basename "$deb"): $(stat -c %s "$deb") bytes, installed $(du -sk "$root" | cut -f1) KiB; all checks passed"
