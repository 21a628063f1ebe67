#!/usr/bin/env python3
"""The words scripts/compare-pages.sh reads from our page dump, against
the peer's PDF text, on small dumps.

usage: ComparePagesTest.py"""

import unittest

from ScriptModule import load_script

compare = load_script("compare_pages", "compare-pages.py")


def dump(*rows):
    """A one-page dump; each row a list of (kind, text or None)."""
    lines = ["page index 0 bounds [0,0,100,100] client [0,0,100,100]\n",
             "Page 1 [0,0,100,100]\n",
             "  PageArea [0,0,100,100]\n",
             "    Column [0,0,100,100]\n"]
    for row in rows:
        lines.append("      Row [0,0,100,10] baseline 8\n")
        for kind, text in row:
            if kind in ("NumberingList", "LineNumber"):
                lines.append(f'        {kind} [0,0,5,10] "{text}"\n')
            elif text is None:
                lines.append(f"        {kind} [0,0,5,10] 1:0..1:0\n")
            else:
                lines.append(f'        {kind} [0,0,5,10] 0:0..0:3 "{text}"\n')
        lines.append("        ParagraphMark [0,0,5,10] 2:0..2:0\n")
    return lines


class PageWordsTest(unittest.TestCase):
    def test_every_box_that_shows_text_counts_and_neighbours_make_one_word(self):
        space = ("SingleSpace", None)
        cases = [
            ("a header's page number and page count",
             [[("Text", "page"), space, ("LayoutDependentText", "2"), space, ("Text", "of"),
               space, ("LayoutDependentText", "30")]],
             ["page", "2", "of", "30"]),
            ("a page number glued to its text",
             [[("Text", "p"), ("LayoutDependentText", "1")]], ["p1"]),
            ("a word in two runs", [[("Text", "bo"), ("Text", "ld")]], ["bold"]),
            ("a hyphen at a row's end", [[("Text", "exam"), ("Hyphen", "-")], [("Text", "ple")]],
             ["exam-", "ple"]),
            ("a list number and a tab", [[("NumberingList", "1."), ("TabSpace", None),
                                          ("Text", "one")]], ["1.", "one"]),
            ("a line number", [[("LineNumber", "5")], [("Text", "text")]], ["5", "text"]),
            ("rows end words", [[("Text", "one")], [("Text", "two")]], ["one", "two"]),
        ]
        for name, rows, words in cases:
            with self.subTest(name):
                self.assertEqual(compare.page_words(dump(*rows)), [words])

    def test_each_page_has_its_own_words(self):
        lines = dump([("Text", "one")]) + dump([("Text", "two")])
        self.assertEqual(compare.page_words(lines), [["one"], ["two"]])


if __name__ == "__main__":
    unittest.main()
