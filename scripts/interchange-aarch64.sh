#!/usr/bin/env bash
# Containers made on x86-64 against those made on 64-bit ARM (under the emulator), byte for
# byte, and each machine's decoding of the other's:
# - the engine's table of passwords, sizes and modes: the x86-64 build writes its containers,
#   the aarch64 build writes its own and checks those, the x86-64 build checks the aarch64 ones;
# - wexpro's batch runs without a terminal: files of a few sizes encoded on each machine as
#   Wexil 2.1 containers, compared, each decoded on the other machine; and a sealed container
#   of each machine (random, so not compared) decoded on the other.
# Usage: interchange-aarch64.sh X86_BUILD_DIR AARCH64_BUILD_DIR
set -euo pipefail
x86_build="$(cd "$1" && pwd)"
arm_build="$(cd "$2" && pwd)"
emulator=(qemu-aarch64-static -L /usr/aarch64-linux-gnu)
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

export WEX_INTERCHANGE_DIR="$dir/engine"
"$x86_build/tests/engine_interchange_test" --gtest_brief=1
"${emulator[@]}" "$arm_build/tests/engine_interchange_test" --gtest_brief=1
"$x86_build/tests/engine_interchange_test" --gtest_brief=1

cd "$dir"
x86=("$x86_build/bin/wexpro")
arm=("${emulator[@]}" "$arm_build/bin/wexpro")
for size in 0 1 100000; do
  head -c "$size" /dev/urandom > original.bin
  password="batch $size"
  "${x86[@]}" --legacy -ooriginal.bin -yx86.wex -p"$password" -c < /dev/null
  "${arm[@]}" --legacy -ooriginal.bin -yarm.wex -p"$password" -c < /dev/null
  cmp x86.wex arm.wex
  "${arm[@]}" -yx86.wex -efrom-x86.bin -p"$password" -d < /dev/null
  "${x86[@]}" -yarm.wex -efrom-arm.bin -p"$password" -d < /dev/null
  cmp original.bin from-x86.bin
  cmp original.bin from-arm.bin
  rm -f original.bin x86.wex arm.wex from-x86.bin from-arm.bin
done
head -c 100000 /dev/urandom > original.bin
"${x86[@]}" -ooriginal.bin -yx86.wex -p"sealed" -c < /dev/null
"${arm[@]}" -ooriginal.bin -yarm.wex -p"sealed" -c < /dev/null
"${arm[@]}" -yx86.wex -efrom-x86.bin -p"sealed" -d < /dev/null
"${x86[@]}" -yarm.wex -efrom-arm.bin -p"sealed" -d < /dev/null
cmp original.bin from-x86.bin
cmp original.bin from-arm.bin
echo "interchange: containers of x86-64 and aarch64 are the same and decode on the other machine"
echo "interchange: sealed containers of each machine decode on the other"
