#!/usr/bin/env bash
# The check against real files (not part of `make test`): every .rtf, .docx,
# .doc, .htm and .html under the PATHs, in parallel, each step of each file
# within 20 s:
#   1. load: loaded, failed with a reason (the reason shown), crashed, hung;
#   2. round trip: saved in its own format (HTML as .htm) and read again, the
#      two model dumps with formatting (`zendrel-dump --model`) compared:
#      equal, or the first differing line of each;
#   3. text vs peer: our text (`zendrel-dump --text`) against LibreOffice's
#      text export, both normalised alike (byte-order mark, invisible marks,
#      no-break and other spaces, runs of white space, blank lines, and so a
#      list label's separator): equal, or the word similarity (0..1) and the
#      first differing line;
#   4. pages: our page count (`zendrel-dump --pages`) against the page count
#      of the peer's PDF (of an HTML file, the one its word processor exports:
#      its web editor's starts with a blank page), and the editor window's
#      (`zendrel-dump --view-pages`, laid out in the window's layout unit)
#      against ours: view_pages;
#   5. peer reads our save: the peer's text of the file saved in step 2
#      against its text of the original.
# One run of zendrel-dump per file loads it, dumps the model and saves it in
# its own format and as text (each step timed on its own), a second reads the
# save back, a third lays the pages out and a fourth lays them out as the window does. One TSV row per file (each step's
# verdict, times and first difference) goes to OUT/corpus-check.tsv, the
# files saved in step 2 to OUT/saved/ and our texts to OUT/text/ (both named
# by the original's content hash), and a summary line per format to standard
# output. The peer's outputs are kept by
# the content hash of the file they came from under the cache folder (which
# several checkouts may share), so a second run only runs Zendrel.
#
# usage: scripts/corpus-check.sh [--jobs N] [--out DIR] [--cache DIR] [--no-peer] PATH...
#        scripts/corpus-check.sh [--out DIR] --list FORMAT STEP
#   --jobs N     files (and peer processes, each with its own profile) at once;
#                default: the processors this process may use
#   --out DIR    the table, the saves and the peer profiles (build/corpus-check)
#   --cache DIR  the peer's outputs by content hash (build/corpus-check/cache)
#   --no-peer    the load and the round trip only, without the peer
#   --list FORMAT STEP  the files of the last run's table (FORMAT doc, docx,
#                html, rtf or all) that failed STEP (load, round-trip, text,
#                pages, peer-save), worst first, with their first difference
# ZENDREL_DUMP names the zendrel-dump to run; by default the optimised one of
# build/run is built (or brought up to date) first. The peer and the PDF tools
# are installed from Debian on first use.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build/corpus-check"
CACHE=""
ARGS=()
LISTING=0
PEER=1
while [ $# -gt 0 ]; do
  case "$1" in
    --out) OUT="$2"; shift 2 ;;
    --cache) CACHE="$2"; shift 2 ;;
    --jobs) ARGS+=(--jobs "$2"); shift 2 ;;
    --no-peer) ARGS+=(--no-peer); PEER=0; shift ;;
    --list) ARGS+=(--list "$2" "$3"); LISTING=1; shift 3 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    --) shift; ARGS+=("$@"); break ;;
    -*) echo "unknown switch $1 (--help shows the usage)" >&2; exit 2 ;;
    *) ARGS+=("$1"); shift ;;
  esac
done
CACHE="${CACHE:-$OUT/cache}"
mkdir -p "$OUT" "$CACHE"
OUT="$(cd "$OUT" && pwd)"
CACHE="$(cd "$CACHE" && pwd)"

# Debian's Python, which has the packages install-deps.sh installs.
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
if [ "$LISTING" -eq 1 ]; then
  exec "$PYTHON" "$ROOT/scripts/corpus-check.py" --out "$OUT" --cache "$CACHE" --dump none "${ARGS[@]}"
fi

install_missing() {
  local missing=()
  command -v python3 >/dev/null 2>&1 || missing+=(python3)
  "$PYTHON" -c 'import olefile' 2>/dev/null || missing+=(python3-olefile)
  if [ "$PEER" -eq 1 ]; then
    command -v soffice >/dev/null 2>&1 || missing+=(libreoffice-writer-nogui)
    command -v pdfinfo >/dev/null 2>&1 || missing+=(poppler-utils)
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing
if [ -n "${ZENDREL_DUMP:-}" ]; then
  DUMP="$ZENDREL_DUMP"
else
  # The optimised build of `make run`, which leaves out the sanitizers.
  RUN_DIR="$ROOT/build/run"
  # Its output only when it fails.
  if ! { [ -f "$RUN_DIR/build.ninja" ] || cmake -S "$ROOT" -B "$RUN_DIR" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release -DZENDREL_TESTS=OFF; } >"$OUT/build.log" 2>&1 ||
    ! cmake --build "$RUN_DIR" -j "${JOBS:-4}" --target zendrel-dump >>"$OUT/build.log" 2>&1; then
    cat "$OUT/build.log" >&2
    exit 1
  fi
  DUMP="$RUN_DIR/zendrel-dump"
fi
if [ ! -x "$DUMP" ]; then
  echo "no zendrel-dump at $DUMP" >&2
  exit 1
fi
# No window: pictures and pages are laid out offscreen.
export QT_QPA_PLATFORM=offscreen
exec "$PYTHON" "$ROOT/scripts/corpus-check.py" --out "$OUT" --cache "$CACHE" --dump "$DUMP" \
  "${ARGS[@]}"
