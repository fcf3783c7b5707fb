#!/usr/bin/env bash
# Builds chengyao on Debian 12 and runs the program or the test suite.
#   ./build.sh run    build, then start the desktop program
#   ./build.sh test   build, then run every test; the core libraries and
#                     their tests are built twice more and run: with the
#                     address and undefined-behaviour sanitizers (build-asan/)
#                     and for arm64 under qemu-user (build-arm64/)
# Missing Debian packages are installed when run as root; otherwise the
# script names them and stops.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
if [[ $mode != run && $mode != test ]]; then
  echo "usage: $0 run|test" >&2
  exit 2
fi

packages=(g++ cmake make pkg-config qt6-base-dev qt6-svg-dev libgl-dev libjpeg62-turbo-dev libgtest-dev
          libgmock-dev libbenchmark-dev libhowardhinnant-date-dev tzdata dpkg-dev desktop-file-utils appstream man-db
          fonts-arphic-uming fonts-noto-cjk xvfb xauth fonts-dejavu-core groff-base xdotool python3-pyatspi
          at-spi2-core dbus-daemon imagemagick qt6-translations-l10n python3-pil poppler-utils)
# Only the test run needs these: the peer library chengyao-bench compares
# itself with (never linked into the program); the cross compiler, qemu-user
# and Debian's GoogleTest sources for the arm64 run of the core; and the tools
# that regenerate the tables (checked by command: node may come with its own npm).
if [[ $mode == test ]]; then
  packages+=(libswe-dev g++-aarch64-linux-gnu qemu-user googletest libjpeg62-turbo-dev:arm64
            libhowardhinnant-date-dev:arm64)
  command -v git >/dev/null || packages+=(git)
  command -v python3 >/dev/null || packages+=(python3)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The arm64 libraries come from Debian's multiarch archive.
need_arm64=0
if [[ " ${missing[*]}" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  need_arm64=1
fi
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "安装缺少的软件包 / installing: ${missing[*]}"
    if ((need_arm64)); then
      dpkg --add-architecture arm64
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "缺少软件包，请以 root 安装 / missing packages, install as root:" >&2
    if ((need_arm64)); then
      echo "  dpkg --add-architecture arm64 && apt-get update" >&2
    fi
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

build_type=${CHENGYAO_BUILD_TYPE:-Release}
cmake -S . -B build -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
cmake --build build -j"$(nproc)"

if [[ $mode == test ]]; then
  # The toolkit-free core libraries and their tests twice more: with the
  # address and undefined-behaviour sanitizers, and cross-compiled for arm64
  # (run under qemu-user).
  cmake -S . -B build-asan -DCHENGYAO_CORE_ONLY=ON -DCHENGYAO_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-asan -j"$(nproc)"
  cmake -S . -B build-arm64 -DCHENGYAO_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake >/dev/null
  cmake --build build-arm64 -j"$(nproc)"

  failed=()
  run_suite() {
    echo "== $1 =="
    (cd "$2" && QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ctest --output-on-failure -j"$(nproc)") ||
      failed+=("$1")
  }
  run_suite "native build" build
  run_suite "address,undefined sanitizers (core)" build-asan
  run_suite "arm64 under qemu-user (core)" build-arm64
  if ((${#failed[@]})); then
    echo "失败 / failed: ${failed[*]}" >&2
    exit 1
  fi
else
  if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    exec build/bin/chengyao
  fi
  echo "没有图形显示，改在虚拟显示中运行 / no display found, running under Xvfb"
  exec xvfb-run -a build/bin/chengyao
fi
