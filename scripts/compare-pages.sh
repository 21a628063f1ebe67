#!/usr/bin/env bash
# Compares our pages of each FILE with the pages the open-source word
# processor LibreOffice draws for it, for checking layout by hand (not part
# of `make test`). Per file it writes under build/compare/<name>/:
#   summary.txt   the two page counts, and for each page the first word where
#                 the texts differ (ours from `zendrel-dump --pages`, theirs
#                 from `pdftotext`);
#   ours-N.png, theirs-N.png and side-by-side-N.png (ours on the left) for
#                 the first page whose text differs, or page 1.
# Both sides are drawn at 96 dpi. The other word processor and the PDF tools
# are installed from Debian on first use.
#
# usage: scripts/compare-pages.sh FILE...
# ZENDREL_DUMP names the zendrel-dump to use (default: the newest built one).
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 FILE..." >&2
  exit 2
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build/compare"

install_missing() {
  local missing=()
  command -v soffice >/dev/null 2>&1 || missing+=(libreoffice-writer-nogui)
  command -v pdftotext >/dev/null 2>&1 || missing+=(poppler-utils)
  command -v python3 >/dev/null 2>&1 || missing+=(python3)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

find_dump() {
  if [ -n "${ZENDREL_DUMP:-}" ]; then
    echo "$ZENDREL_DUMP"
    return
  fi
  ls -t "$ROOT"/build/*/zendrel-dump 2>/dev/null | head -1
}

install_missing
DUMP="$(find_dump)"
if [ -z "$DUMP" ] || [ ! -x "$DUMP" ]; then
  echo "no zendrel-dump built: run 'make build' or set ZENDREL_DUMP" >&2
  exit 1
fi

status=0
for file in "$@"; do
  name="$(basename "$file")"
  dir="$OUT/${name%.*}"
  rm -rf "$dir"
  mkdir -p "$dir/ours" "$dir/theirs"
  echo "== $file"
  if ! "$DUMP" --pages "$file" >"$dir/ours.pages.txt" 2>"$dir/ours.err"; then
    echo "   zendrel-dump failed: $(head -1 "$dir/ours.err")"
    status=1
    continue
  fi
  # As in scripts/corpus-check.py: HTML goes through the peer's word
  # processor, whose PDF is laid out on printed pages (its web editor's
  # starts with a blank page and leaves the first line out).
  filters=(--convert-to pdf)
  case "${name,,}" in
    *.htm | *.html) filters=(--infilter="HTML (StarWriter)" --convert-to pdf:writer_pdf_Export) ;;
  esac
  # A profile of its own, so a running instance or a first-start dialog
  # does not get in the way.
  if ! soffice -env:UserInstallation="file://$OUT/.profile" --headless "${filters[@]}" \
      --outdir "$dir" "$file" >"$dir/theirs.log" 2>&1; then
    echo "   the conversion to PDF failed: $(tail -1 "$dir/theirs.log")"
    status=1
    continue
  fi
  pdf="$dir/${name%.*}.pdf"
  theirs_pages="$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
  for ((i = 1; i <= theirs_pages; ++i)); do
    pdftotext -f "$i" -l "$i" -layout "$pdf" "$dir/theirs/page-$i.txt"
  done
  python3 "$ROOT/scripts/compare-pages.py" "$dir" "$theirs_pages"
  page="$(cat "$dir/first-difference")"
  "$DUMP" --png "$dir/ours" "$file" >/dev/null 2>&1 || true
  pdftoppm -r 96 -png -f "$page" -l "$page" "$pdf" "$dir/theirs/page"
  cp "$(printf '%s/ours/page-%04d.png' "$dir" "$page")" "$dir/ours-$page.png" 2>/dev/null || true
  cp "$(ls "$dir"/theirs/page-*"$page".png | head -1)" "$dir/theirs-$page.png" 2>/dev/null || true
  if [ -f "$dir/ours-$page.png" ] && [ -f "$dir/theirs-$page.png" ]; then
    python3 - "$dir/ours-$page.png" "$dir/theirs-$page.png" "$dir/side-by-side-$page.png" <<'PY'
# Both pictures in one, ours on the left: 8-bit RGB or RGBA PNGs only.
import struct, sys, zlib
def read(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in (2, 6):
        sys.exit(0)
    bpp = 3 if colour == 2 else 4
    raw, stride, rows, prior = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prior[i], prior[i - bpp] if i >= bpp else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prior = line
        rows.append(bytes(line) if bpp == 3 else bytes(x for j, x in enumerate(line) if j % 4 != 3))
    return width, height, rows
(w1, h1, r1), (w2, h2, r2) = read(sys.argv[1]), read(sys.argv[2])
height, gap = max(h1, h2), 8
def row(rows, width, y): return rows[y] if y < len(rows) else b"\xff" * (width * 3)
raw = b"".join(b"\0" + row(r1, w1, y) + b"\x80" * (gap * 3) + row(r2, w2, y) for y in range(height))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
open(sys.argv[3], "wb").write(b"\x89PNG\r\n\x1a\n" +
    chunk(b"IHDR", struct.pack(">IIBBBBB", w1 + gap + w2, height, 8, 2, 0, 0, 0)) +
    chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))
PY
  fi
  sed 's/^/   /' "$dir/summary.txt" | head -20
done
exit $status
