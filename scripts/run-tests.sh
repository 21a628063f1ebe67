#!/usr/bin/env bash
# Runs the tests of a build folder and ends with one line a person reads
# first: how many tests passed and failed, and how long they took.
#
#   scripts/run-tests.sh BUILD_DIR JOBS
set -uo pipefail
dir=$1
jobs=$2
log="$dir/Testing/last-run.log"
mkdir -p "$dir/Testing"
start=$(date +%s)
(cd "$dir" && ctest --output-on-failure -j "$jobs") 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
seconds=$(($(date +%s) - start))
total=$(sed -n 's/.* tests\{0,1\} failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
failed=$(sed -n 's/.*, \([0-9]*\) tests\{0,1\} failed out of.*/\1/p' "$log" | tail -1)
if [ -n "$total" ] && [ -n "$failed" ]; then
  echo "make test: $((total - failed)) of $total tests passed, $failed failed, in $((seconds / 60)) min $((seconds % 60)) s"
else
  echo "make test: the tests did not run to the end (ctest exit status $status), after $seconds s"
fi
exit "$status"
