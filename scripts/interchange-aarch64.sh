#!/usr/bin/env bash
# Containers made on x86-64 against those made on 64-bit ARM (under the emulator), byte for
# byte, and each machine's decoding of the other's:
# - the engine's table of passwords, sizes and modes: the x86-64 build writes its containers,
#   the aarch64 build writes its own and checks those, the x86-64 build checks the aarch64 ones;
# - wexpro's batch runs without a terminal: files of a few sizes encoded on each machine in
#   both formats, the Wexil 2.1 containers compared, each decoded on the other machine.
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
  # A Wexil 2.1 container is the same on both machines; a sealed one has a salt of its own.
  for format in --legacy sealed; do
    options=()
    [ "$format" = --legacy ] && options=(--legacy)
    "${x86[@]}" -ooriginal.bin -yx86.wex -p"$password" "${options[@]}" -c < /dev/null
    "${arm[@]}" -ooriginal.bin -yarm.wex -p"$password" "${options[@]}" -c < /dev/null
    [ "$format" = --legacy ] && cmp x86.wex arm.wex
    "${arm[@]}" -yx86.wex -efrom-x86.bin -p"$password" -d < /dev/null
    "${x86[@]}" -yarm.wex -efrom-arm.bin -p"$password" -d < /dev/null
    cmp original.bin from-x86.bin
    cmp original.bin from-arm.bin
    rm -f x86.wex arm.wex from-x86.bin from-arm.bin
  done
  rm -f original.bin
done
echo "interchange: Wexil 2.1 containers of x86-64 and aarch64 are the same, sealed and Wexil 2.1"\
     "containers decode on the other machine"
