#!/usr/bin/env bash
# Installs the Debian packages that building and testing Zendrel needs.
# Idempotent: when every package is already installed it only checks and exits.
set -euo pipefail

PACKAGES=(
  build-essential
  cmake
  ninja-build
  ccache
  clang-format
  clang-tidy # make lint: the exception-escape check (run-clang-tidy)
  pkg-config
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libicu-dev
  libpcre2-dev
  zlib1g-dev
  libdeflate-dev # the page pictures' checksums
  libssl-dev
  libcurl4-openssl-dev
  clang
  libclang-rt-14-dev
  lld # links the test and sanitizer builds
  jq # make build-cost sums the time traces of clang
  qt6-base-dev
  qt6-image-formats-plugins
  breeze-icon-theme # the command images of the ribbon and the menus
  libqt6svg6 # draws the icon theme's SVG images
  poppler-utils # the printing tests read back the PDFs they write (pdfinfo, pdftotext)
  libfontconfig-dev
  fonts-liberation2
  fonts-crosextra-carlito
  fonts-dejavu-core
  fonts-dejavu-extra # the oblique and condensed faces the page goldens draw
  unzip
  libxml2-utils # xmllint checks the XML the DOCX writer tests write
  fonts-crosextra-caladea
  fonts-opensymbol
  fonts-urw-base35 # desktops have it: the tests draw symbol fonts where it stands in for Symbol
  fonts-wqy-microhei # the tests measure and draw Chinese and Japanese with it
  python3 # the outside checks of compound files and encrypted packages (/usr/bin/python3)
  python3-olefile
  python3-cryptography
  python3-html5lib # the HTML reader tests compare the text of generated pages with it
  desktop-file-utils # the file-association tests validate the desktop entries the program writes
  hyphen-en-us # the hyphenation tests convert its patterns
  libhyphen-dev # the hyphenation tests and benchmark compare with it
  wamerican # the English word list the hyphenation benchmark hyphenates
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
