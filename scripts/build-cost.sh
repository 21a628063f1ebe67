#!/usr/bin/env bash
# The cost of a cold build of the `make test` configuration: builds it in a
# folder of its own with the compiler cache off and prints the wall time, the
# CPU seconds (user + system, which other work on the machine changes little),
# the compile units, the ten costliest units and the ten headers whose parsing
# costs most across the build (clang's time trace of every unit: written by
# the build itself when it compiles with clang, as `make test` does, else by
# a second pass of clang, syntax only).
#
#   scripts/build-cost.sh [--check] -- CMAKE_ARGUMENTS...
#
# --check builds without unity batches instead, so that a file that compiles
# only inside its batch fails, and skips the header report.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

unity=ON
dir=build/cost
if [ "${1:-}" = "--check" ]; then
  unity=OFF
  dir=build/cost-check
  shift
fi
[ "${1:-}" = "--" ] && shift
jobs=${JOBS:-$(nproc)}

rm -rf "$dir"
mkdir -p "$dir"
export CCACHE_DISABLE=1
export ZENDREL_UNIT_LOG="$root/$dir/units.tsv"
export ZENDREL_LINK_LOG="$root/$dir/links.tsv"
: >"$ZENDREL_UNIT_LOG"
: >"$ZENDREL_LINK_LOG"

# Sets CPU to the seconds of CPU the shell's finished children have used so
# far; `times` must run in the script's own shell, not a subshell, to see them.
record="$root/$dir/times"
cpu_now() {
  times >"$record"
  CPU=$(sed -n 2p "$record" | awk '{ n = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); n += p[1] * 60 + p[2] } printf "%.1f", n }')
}

configure() {
  cmake -S . -B "$dir" -G Ninja "$@" -DZENDREL_UNITY=$unity \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$root/scripts/timed-compile.sh" \
    -DCMAKE_CXX_LINKER_LAUNCHER="$root/scripts/timed-compile.sh" >>"$dir/configure.log"
}
configure "$@"
# A clang build writes each unit's time trace beside its object, which costs
# little, instead of a second pass.
traced=no
if [ $unity = ON ] && grep -q '^set(CMAKE_CXX_COMPILER_ID "Clang")' "$dir"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
  traced=yes
  configure "$@" -DCMAKE_CXX_FLAGS=-ftime-trace
fi

start=$(date +%s)
cpu_now
cpu_start=$CPU
check_cpu=0
status=0
# The other compiler's syntax check (g++ of a clang build, clang of a g++
# build), when the configuration has one, is timed on its own first.
check=$(sed -n 's/^build \(zendrel_[a-z]*_check\): phony.*/\1/p' "$dir/build.ninja" | head -1)
if [ $unity = ON ] && [ -n "$check" ]; then
  cmake --build "$dir" -j "$jobs" --target "$check" -- -k 0 >"$dir/check.log" ||
    status=$?
  cpu_now
  check_cpu=$(awk -v a="$CPU" -v b="$cpu_start" 'BEGIN { printf "%.1f", a - b }')
fi
# A failing unit does not stop the measurement; the report says so at its end.
cmake --build "$dir" -j "$jobs" -- -k 0 >"$dir/build.log" || status=$?
wall=$(($(date +%s) - start))
cpu_now
cpu=$(awk -v a="$CPU" -v b="$cpu_start" 'BEGIN { printf "%.1f", a - b }')

units=$(wc -l <"$ZENDREL_UNIT_LOG")
# Seconds summed over a log's lines, all or those whose object matches.
sum_log() {
  awk -F'\t' -v pattern="${2:-.}" '$2 ~ pattern { n += $1 } END { printf "%.1f", n }' "$1"
}
lines=$(git ls-files '*.cpp' '*.h' '*.def' | grep -v '^bench/' | xargs cat | wc -l)
echo "== cold build of $dir (unity $unity, $jobs jobs, cache off)"
echo "wall time:      ${wall} s"
echo "CPU time:       ${cpu} s (user + system, linking and any syntax check included)"
[ -n "$check" ] && echo "syntax check:   ${check_cpu} s of it (${check})"
echo "compile units:  ${units}, $(sum_log "$ZENDREL_UNIT_LOG") s (of it the tests, the fuzz"
echo "                replays and the precompiled header: $(sum_log "$ZENDREL_UNIT_LOG" \
  '_tests\.dir|_fuzz_replay\.dir|_test_pch\.dir') s)"
echo "links:          $(wc -l <"$ZENDREL_LINK_LOG"), $(sum_log "$ZENDREL_LINK_LOG") s"
echo "lines of code:  ${lines} (sources and headers outside bench/)"
echo
echo "== the ten costliest compile units (CPU seconds)"
# awk rather than head: head's early exit would end sort with SIGPIPE, which
# pipefail turns into the script's failure after a good build.
sort -rn "$ZENDREL_UNIT_LOG" | awk 'NR <= 10' | while IFS=$'\t' read -r seconds object; do
  unit=${object%.o}
  unit=${unit#CMakeFiles/*.dir/}
  files=""
  if [[ $unit == batches/* ]] && [ -f "$dir/$unit" ]; then
    files=$(grep -o '[^/]*\.cpp"' "$dir/$unit" | tr -d '"' | tr '\n' ' ')
  fi
  printf '%8s  %s\n' "$seconds" "${object}"
  [ -n "$files" ] && printf '          %s\n' "$files" | fold -s -w 100 | sed '2,$s/^/          /'
  true
done

finish() {
  if [ $status -ne 0 ]; then
    echo
    echo "THE BUILD FAILED: see $dir/build.log and $dir/check.log"
  fi
  exit $status
}
[ $unity = OFF ] && finish

# A header's figure is the time spent in it and what it includes, summed over
# the units' time traces.
echo
echo "== the ten headers whose parsing costs most in total (clang, seconds; the tests'"
echo "   precompiled header left out)"
traces="$dir/traces"
mkdir -p "$traces"
if [ $traced = yes ]; then
  find "$dir/CMakeFiles" -name '*.cpp.json' -o -name '*.hxx.json' >"$traces/list"
else
  # Each unit again with clang, syntax only, with a time trace.
  jq -r '.[] | .command' "$dir/compile_commands.json" | awk '{ print NR "\t" $0 }' >"$traces/commands"
  export root traces
  trace_unit() {
    local number=$1
    shift
    eval "set -- $*"
    local arguments=(clang++ -fsyntax-only -ftime-trace -w)
    shift
    while [ $# -gt 0 ]; do
      case $1 in
        -o) shift ;;
        -c | -Werror | -Winvalid-pch) ;;
        -include)
          shift
          # The tests' precompiled header is g++'s; clang parses what it holds.
          [[ $1 == *cmake_pch.hxx ]] && arguments+=(-include "$root/tests/TestPch.h") ||
            arguments+=(-include "$1")
          ;;
        *) arguments+=("$1") ;;
      esac
      shift
    done
    mkdir -p "$traces/$number"
    (cd "$traces/$number" && "${arguments[@]}" >/dev/null 2>&1) || true
  }
  export -f trace_unit
  cut -f1 "$traces/commands" | while read -r number; do
    printf '%s\0' "$number"
  done | xargs -0 -P "$jobs" -I{} bash -c \
    'trace_unit {} "$(sed -n "{}p" "$traces/commands" | cut -f2-)"'
  ls "$traces"/*/.json >"$traces/list"
fi
# What the tests' precompiled header includes is left out: it is parsed once.
while read -r trace; do
  jq -r '[.traceEvents[] | select(.name == "Source")] as $sources
    | [$sources[] | select(.args.detail | endswith("tests/TestPch.h")) | [.ts, .ts + .dur]] as $pch
    | $sources[] | select(. as $e | all($pch[]; $e.ts < .[0] or $e.ts >= .[1]))
    | "\(.dur)\t\(.args.detail)"' "$trace"
done <"$traces/list" | awk -F'\t' -v root="$root/" '
  { sum[$2] += $1; count[$2]++ }
  END {
    for (h in sum) {
      name = h
      sub(/.*\/include\/c\+\+\/[0-9]+\//, "<", name)
      if (name != h) name = name ">"
      if (index(name, root) == 1) name = substr(name, length(root) + 1)
      printf "%.1f\t%d\t%s\n", sum[h] / 1e6, count[h], name
    }
  }' | sort -rn | awk 'NR <= 10' | awk -F'\t' '{ printf "%8s  %s (in %d units)\n", $1, $3, $2 }'
finish
