#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is missing.
# Where the Debian package tools are not there, it says so in one line and leaves the
# build to find out whether what it needs is installed.
set -euo pipefail
packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libmpfr-dev libgmp-dev libncurses-dev libsodium-dev tmux
          dpkg-dev file groff-base man-db
          lintian
          clang libclang-rt-14-dev)
if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: no dpkg-query here, the packages are not checked"
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: no apt-get here, not installed: ${missing[*]}"
  exit 0
fi
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
