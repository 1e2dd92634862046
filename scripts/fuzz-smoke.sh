#!/usr/bin/env bash
# Runs every libFuzzer target in <directory>, one after the other, for <seconds> each from
# its seed corpus in fuzz/corpus/<name>, and fails when any of them finds something. New
# inputs go to a scratch corpus, never into the repository; a finding's input is kept in
# <directory>/findings/<name>/.
set -euo pipefail
dir=${1:?usage: fuzz-smoke.sh <directory of fuzz targets> <seconds>}
seconds=${2:-30}
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
ran=0
for target in "$dir"/fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  [ -d "$root/fuzz/corpus/$name" ] || { echo "no seed corpus for $name" >&2; exit 1; }
  mkdir -p "$scratch/$name" "$dir/findings/$name"
  ran=$((ran + 1))
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$name/" "$scratch/$name" "$root/fuzz/corpus/$name" \
      >"$scratch/$name.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
    echo "fuzz $name: no finding in ${seconds}s, $runs runs"
  else
    failed=1
    echo "fuzz $name: FINDING (input kept in $dir/findings/$name/)"
    grep -E 'violation|ERROR|SUMMARY|Test unit written' "$scratch/$name.log" || tail -20 "$scratch/$name.log"
  fi
done
[ "$ran" -gt 0 ] || { echo "no fuzz targets in $dir" >&2; exit 1; }
exit $failed
