#!/usr/bin/env python3
"""The text part of scripts/compare-pages.sh: our words of each page (from
`zendrel-dump --pages`) against the peer's (`pdftotext` of each page), the
first difference per page to FOLDER/summary.txt and the first page that
differs to FOLDER/first-difference.

usage: compare-pages.py FOLDER PEER_PAGES
  FOLDER holds ours.pages.txt and theirs/page-N.txt"""

import os
import re
import sys

# Every box that shows text counts: a page number or page count is a
# layout-dependent box, a list's number and a line number have boxes of
# their own.
SHOWN = {"Text", "SpecialText", "Hyphen", "LayoutDependentText", "NumberingList", "LineNumber"}
BOX = re.compile(r'^\s+(\w+) \[[^]]*\](?: \d+:\d+\.\.\d+:\d+)? "(.*)"$')


def page_words(lines):
    """The words of each page of a page dump. Boxes side by side on a row
    make one word, as the peer's PDF text has them; a space, a tab, a row's
    end or any other box ends a word."""
    pages = []
    for line in lines:
        if line.startswith("page index "):
            pages.append([""])
        elif pages:
            m = BOX.search(line.rstrip("\n"))
            if m and m.group(1) in SHOWN:
                pages[-1][-1] += m.group(2)
            elif pages[-1][-1]:
                pages[-1].append("")
    return [" ".join(page).split() for page in pages]


def main():
    folder, theirs_pages = sys.argv[1], int(sys.argv[2])
    with open(os.path.join(folder, "ours.pages.txt"), encoding="utf-8") as dump:
        pages = page_words(dump)
    first = None
    lines = [f"pages: ours {len(pages)}, theirs {theirs_pages}"]
    for i in range(max(len(pages), theirs_pages)):
        ours = pages[i] if i < len(pages) else []
        theirs = []
        if i < theirs_pages:
            path = os.path.join(folder, "theirs", f"page-{i + 1}.txt")
            with open(path, encoding="utf-8", errors="replace") as text:
                theirs = text.read().split()
        n = next((k for k in range(max(len(ours), len(theirs)))
                  if k >= len(ours) or k >= len(theirs) or ours[k] != theirs[k]), None)
        if n is None:
            lines.append(f"page {i + 1}: same text ({len(ours)} words)")
            continue
        if first is None:
            first = i + 1
        lines.append(f"page {i + 1}: first difference at word {n + 1}: "
                     f"ours {' '.join(ours[n:n + 6])!r}, theirs {' '.join(theirs[n:n + 6])!r}")
    with open(os.path.join(folder, "summary.txt"), "w", encoding="utf-8") as summary:
        summary.write("\n".join(lines) + "\n")
    with open(os.path.join(folder, "first-difference"), "w") as out:
        out.write(str(first or 1))


if __name__ == "__main__":
    main()
