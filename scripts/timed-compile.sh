#!/usr/bin/env bash
# Compiler and linker launcher of `make build-cost`: runs one compile or link
# (its arguments) and appends the CPU seconds it took and the file it wrote to
# the file ZENDREL_UNIT_LOG names, or for a link (no -c) ZENDREL_LINK_LOG.
"$@"
status=$?
log=${ZENDREL_LINK_LOG:-}
for argument in "$@"; do
  [ "$argument" = "-c" ] && log=${ZENDREL_UNIT_LOG:-}
done
if [ -n "$log" ]; then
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
  printf '%s\t%s\n' "$seconds" "$object" >>"$log"
fi
exit $status
