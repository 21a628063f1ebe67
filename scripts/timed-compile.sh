#!/usr/bin/env bash
# Compiler launcher of `make build-cost`: runs one compile (its arguments) and
# appends the CPU seconds it took and the object it wrote to the file
# ZENDREL_UNIT_LOG names.
"$@"
status=$?
if [ -n "${ZENDREL_UNIT_LOG:-}" ]; then
  object=""
  previous=""
  for argument in "$@"; do
    [ "$previous" = "-o" ] && object=$argument
    previous=$argument
  done
  # The second line of `times` is what the children used: "XmY.YYYs XmY.YYYs".
  # It must run in this shell, not in a pipe's subshell, to see the compile.
  record=$(mktemp)
  times >"$record"
  seconds=$(sed -n 2p "$record" | awk '{ n = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); n += p[1] * 60 + p[2] } printf "%.2f", n }')
  rm -f "$record"
  printf '%s\t%s\n' "$seconds" "$object" >>"$ZENDREL_UNIT_LOG"
fi
exit $status
