#!/usr/bin/env bash
# Builds chengyao on Debian 12 and runs the program or the test suite.
#   ./build.sh run    build, then start the desktop program
#   ./build.sh test   build, then run every test
# Missing Debian packages are installed when run as root; otherwise the
# script names them and stops.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
if [[ $mode != run && $mode != test ]]; then
  echo "usage: $0 run|test" >&2
  exit 2
fi

packages=(g++ cmake make pkg-config qt6-base-dev libgl-dev libjpeg62-turbo-dev libgtest-dev
          libgmock-dev libbenchmark-dev libhowardhinnant-date-dev tzdata dpkg-dev desktop-file-utils appstream man-db libswe-dev fonts-arphic-uming fonts-noto-cjk xvfb xauth fonts-dejavu-core
          groff-base xdotool python3-pyatspi at-spi2-core dbus-daemon imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "安装缺少的软件包 / installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "缺少软件包，请以 root 安装 / missing packages, install as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

build_type=${CHENGYAO_BUILD_TYPE:-Release}
cmake -S . -B build -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
cmake --build build -j"$(nproc)"

if [[ $mode == test ]]; then
  cd build
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ctest --output-on-failure -j"$(nproc)"
else
  if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    exec build/bin/chengyao
  fi
  echo "没有图形显示，改在虚拟显示中运行 / no display found, running under Xvfb"
  exec xvfb-run -a build/bin/chengyao
fi
