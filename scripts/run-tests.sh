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
# The leak checker's own stop-the-world step can die ("LeakSanitizer has
# encountered a fatal error") after every case of the executable passed: that
# is the tool failing, not a finding. The one cause seen (its guess of a
# thread-local block's bounds) is turned off in every program
# (tests/SanitizerOptions.cpp); for any other, when each failed test ended
# that way and no other way, those tests run once more and the summary says
# so; any other failure stands as it is. A test that fails that way every
# time (dynamic_tls_leak_check, should the cause come back) fails the rerun
# too.
failed_list="$dir/Testing/Temporary/LastTestsFailed.log"
tool_crashes=$(grep -c 'LeakSanitizer has encountered a fatal error' "$log")
if [ "$status" -ne 0 ] && [ -f "$failed_list" ] && [ "$tool_crashes" -gt 0 ] &&
  [ "$(wc -l <"$failed_list")" -eq "$tool_crashes" ] &&
  ! grep -q '\[  FAILED  \]' "$log"; then
  rerun=$(cut -d: -f2 "$failed_list" | tr '\n' ' ')
  echo "The leak checker itself failed in: $rerun; running them once more"
  (cd "$dir" && ctest --output-on-failure --rerun-failed) 2>&1 | tee "$log.rerun"
  if [ "${PIPESTATUS[0]}" -eq 0 ]; then
    status=0
    sed -i 's/, [0-9]* tests\{0,1\} failed out of/, 0 tests failed out of/' "$log"
    echo "make test: rerun after the leak checker's own failure: $rerun"
  fi
fi
seconds=$(($(date +%s) - start))
total=$(sed -n 's/.* tests\{0,1\} failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
failed=$(sed -n 's/.*, \([0-9]*\) tests\{0,1\} failed out of.*/\1/p' "$log" | tail -1)
if [ -n "$total" ] && [ -n "$failed" ]; then
  echo "make test: $((total - failed)) of $total tests passed, $failed failed, in $((seconds / 60)) min $((seconds % 60)) s"
else
  echo "make test: the tests did not run to the end (ctest exit status $status), after $seconds s"
fi
exit "$status"
