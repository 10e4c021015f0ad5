#!/usr/bin/env bash
# Installs the Debian packages Cratera needs to build, test and run. Safe to run again.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  tzdata locales                               # locales: a French one is made for a test
  qt6-base-dev qt6-base-dev-tools libgl-dev   # widgets, printing, QTest
  libturbojpeg0-dev                            # photographs
  fonts-liberation                             # a metric match for "Times New Roman"
  xvfb xauth                                   # a display for the atlas on headless machines
  openbox xdotool wmctrl x11-utils             # the session tests: a window manager, keys
  espeak-ng sox                                # the spoken names of the data build; sox to check them
  librsvg2-bin dpkg-dev file                   # the icon's sizes; the .deb package and its dependencies
  desktop-file-utils appstream                 # checks of the desktop entry and the software-centre entry
  poppler-utils                                # a chart test rasterises the PDF it wrote
  clang libclang-rt-14-dev                     # the parsers' fuzz targets under libFuzzer
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
