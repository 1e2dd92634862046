#!/usr/bin/env bash
# Installs what the aarch64 cross build and its test run need, when anything is missing:
# Debian's cross compiler, the arm64 libraries the programs and tests link, and the user-mode
# emulator that runs them.
set -euo pipefail
packages=(g++-aarch64-linux-gnu qemu-user-static
          libncurses-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64 libsodium-dev:arm64
          libgtest-dev:arm64 libgmock-dev:arm64)
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
  "${sudo_cmd[@]}" apt-get update -qq
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
