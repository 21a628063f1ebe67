#!/usr/bin/env bash
# Inputs a second of each fuzz target, per CPU-second (user + system), so
# that the figure holds on a busy machine: each target runs for SECONDS on a
# fresh copy of its seeds with the options of `make fuzz`, one at a time
# (several with --jobs), and the executed inputs are divided by the CPU time
# the process took. Prints one line per target: name, inputs, CPU seconds,
# inputs per CPU-second, features ("ft:"), and the covered places ("cov:")
# of a build that keeps libFuzzer's table of them (ZENDREL_FUZZ_PC_TABLE).
#
#   scripts/fuzz-rate.sh [--seconds N] [--jobs N] [--fuzz-dir DIR] [TARGET...]
set -euo pipefail

seconds=30
jobs=1
fuzz_dir=build/fuzz
while [ $# -gt 0 ]; do
  case "$1" in
  --seconds) seconds=$2; shift 2 ;;
  --jobs) jobs=$2; shift 2 ;;
  --fuzz-dir) fuzz_dir=$2; shift 2 ;;
  *) break ;;
  esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  set -- $(cd "$root/fuzz" && ls -d */ | tr -d /)
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-rate.XXXXXX")
found=${TMPDIR:-/tmp}/fuzz-rate-found
trap 'rm -rf "$work"' EXIT

measure() {
  local area=$1 dir="$root/fuzz/$1" out="$work/$1"
  mkdir -p "$out/corpus"
  local args=(-entropic=0 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
    -max_total_time="$seconds" -artifact_prefix="$out/")
  [ -f "$dir/dictionary" ] && args+=(-dict="$dir/dictionary")
  [ -f "$dir/options" ] && args+=($(cat "$dir/options"))
  local seeds=("$dir/seeds")
  if [ -f "$dir/seed-folders" ]; then
    while read -r folder; do seeds+=("$root/$folder"); done <"$dir/seed-folders"
  fi
  LSAN_OPTIONS=suppressions=$root/tests/LeakSuppressions.txt \
    /usr/bin/time -f '%U %S' -o "$out/time" \
    "$fuzz_dir/zendrel_${area}_fuzzer" "${args[@]}" "$out/corpus" "${seeds[@]}" \
    >"$out/log" 2>&1 || true
  local units cov ft cpu
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$out/log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$out/log" | tail -1 | cut -d' ' -f2)
  cpu=$(awk '{print $1 + $2}' "$out/time" | tail -1)
  awk -v a="$area" -v u="${units:-0}" -v c="$cpu" -v f="${ft:-0}" -v v="${cov:-}" \
    'BEGIN { printf "%-14s %9d inputs %7.1f cpu-s %9.0f /cpu-s ft %d%s\n", a, u, c, (c > 0 ? u / c : 0), f, (v != "" ? " cov " v : "") }'
  if grep -q '^==[0-9]*==ERROR\|^SUMMARY: \|Test unit written' "$out/log"; then
    echo "  $area found something:" && grep -m3 'ERROR\|SUMMARY\|Test unit written' "$out/log" | sed 's/^/  /'
    # The work folder goes at the end: what was found, and the log, stay.
    local kept="$found/$area-$(date +%Y%m%d-%H%M%S)-$$"
    mkdir -p "$kept" && cp "$out/log" "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-* \
      "$kept/" 2>/dev/null || true
    echo "  kept in $kept"
  fi
}

export -f measure
export root work found seconds fuzz_dir
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'measure {}'
