#!/usr/bin/env bash
# Containers made on x86-64 against those made on 64-bit ARM (under the emulator), byte for
# byte, and each machine's decoding of the other's: the x86-64 build writes its containers,
# the aarch64 build writes its own and checks those, the x86-64 build checks the aarch64 ones.
# Usage: interchange-aarch64.sh X86_BUILD_DIR AARCH64_BUILD_DIR
set -euo pipefail
x86="$1/tests/engine_interchange_test"
arm="$2/tests/engine_interchange_test"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export WEX_INTERCHANGE_DIR="$dir"
"$x86" --gtest_brief=1
qemu-aarch64-static -L /usr/aarch64-linux-gnu "$arm" --gtest_brief=1
"$x86" --gtest_brief=1
