#!/usr/bin/env bash
# Seed folders of real documents for the fuzz targets' whole-file modes,
# made from a corpus folder of documents by format (rtf/, docx/, doc/,
# html/): one folder per target under OUT, each file as the target's
# whole-file mode takes it. The doc and html targets pick their mode by the
# first byte (11 of 13 and 3 of 5: a whole file read into a document), the
# paste target its format by the first byte (5 of 7: HTML, 0: RTF, the two
# whole documents a paste reads) and the selection by the second; docx and
# rtf read the bytes as they are. Files above 1 MiB
# are left out: libFuzzer cuts its inputs to that length. The folders are
# made afresh each run and never committed. TARGETs narrow the run to those
# targets (the others of the list below have no whole-file mode and are
# passed over).
#
#   scripts/fuzz-real-seeds.sh CORPUS OUT [TARGET...]
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 CORPUS OUT [TARGET...]" >&2
  exit 2
fi
corpus=$1
out=$2
shift 2
max_size=$((1 << 20))

# target, the corpus folder it reads, the bytes in front of each file (as
# printf escapes).
modes=(
  "doc doc \\013"
  "docx docx "
  "rtf rtf "
  "html html \\003"
  "paste html \\005\\000"
  "paste rtf \\000\\000"
)

made=" "
for mode in "${modes[@]}"; do
  read -r target folder prefix <<<"$mode"
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$target"; then
    continue
  fi
  # A target of two formats takes both into one folder.
  if [[ $made != *" $target "* ]]; then
    rm -rf "${out:?}/$target"
    mkdir -p "$out/$target"
    made+="$target "
  fi
  count=0
  for file in "$corpus/$folder"/*; do
    [ -f "$file" ] || continue
    [ "$(stat -c %s "$file")" -le "$max_size" ] || continue
    # The name carries the file's folder and content hash: two copies of a
    # document under different names seed once.
    name=$folder-$(sha1sum "$file" | cut -c1-16)
    { printf "${prefix:-}"; cat "$file"; } >"$out/$target/$name"
    count=$((count + 1))
  done
  echo "$target: $count $folder seeds in $out/$target"
done
