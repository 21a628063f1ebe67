#!/usr/bin/env python3
"""The corpus check over the project's own fixtures, without the peer (the
load and round-trip steps, so the tool does not rot), and its comparing
rules on small cases.

usage: CorpusCheckTest.py ZENDREL_DUMP"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

from ScriptModule import load_script

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "corpus-check.py")
FIXTURES = [os.path.join(ROOT, "tests", "tools", "zendrel-dump", "fixtures"),
            os.path.join(ROOT, "tests", "formats", "rtf", "files"),
            os.path.join(ROOT, "fuzz", "docx", "seeds"),
            os.path.join(ROOT, "fuzz", "html", "seeds")]
DUMP = None

check = load_script("corpus_check", "corpus-check.py")


class FixturesTest(unittest.TestCase):
    """Every fixture loads and gets a round-trip verdict; the table, the
    summary and the list read as the check's users expect."""

    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="corpus-check-test-")
        cls.check = subprocess.run(
            [sys.executable, SCRIPT, "--no-peer", "--jobs", "4", "--out", cls.out,
             "--cache", os.path.join(cls.out, "cache"), "--dump", DUMP] + FIXTURES,
            capture_output=True, text=True, timeout=600)
        cls.rows = check.read_table(os.path.join(cls.out, "corpus-check.tsv"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def test_every_fixture_loads_and_round_trips_to_a_verdict(self):
        self.assertEqual(self.check.returncode, 0, self.check.stderr)
        self.assertEqual(len(self.rows), len(check.gather(FIXTURES)))
        for row in self.rows:
            with self.subTest(row["file"]):
                self.assertEqual(row["load"], "ok", row["load_detail"])
                self.assertIn(row["round_trip"], ("equal", "differs"), row["round_trip_detail"])
                self.assertTrue(os.path.exists(os.path.join(
                    self.out, "saved", check.digest_of(row["file"]) +
                    check.OWN_EXTENSION[row["format"]])))

    def test_the_summary_has_a_line_per_format_in_the_issues_shape(self):
        lines = self.check.stdout.splitlines()
        self.assertEqual([line.split(":")[0] for line in lines], ["doc", "docx", "html", "rtf"])
        for line in lines:
            self.assertRegex(line, r"^\w+: \d+ files; load \d+ ok, \d+ failed with a reason, "
                                   r"\d+ crashed, \d+ hung; round trip \d+/\d+ equal$")

    def test_the_list_names_the_files_that_failed_a_step(self):
        listing = subprocess.run(
            [sys.executable, SCRIPT, "--out", self.out, "--cache", self.out, "--dump", "none",
             "--list", "html", "round-trip"], capture_output=True, text=True, timeout=60)
        self.assertEqual(listing.returncode, 0, listing.stderr)
        differing = sorted(r["file"] for r in self.rows
                           if r["format"] == "html" and r["round_trip"] != "equal")
        self.assertEqual(sorted(line.split("\t")[1] for line in listing.stdout.splitlines()),
                         differing)


class StepsTest(unittest.TestCase):
    def test_a_step_ends_as_ok_failed_crashed_or_hung(self):
        cases = [
            (["sh", "-c", "exit 0"], "ok", ""),
            (["sh", "-c", "echo 'f.doc: Invalid Doc file' >&2; exit 1"], "failed", "Invalid Doc file"),
            (["sh", "-c", "kill -SEGV $$"], "crashed", "killed by SIGSEGV"),
            (["sh", "-c", "echo '==1==ERROR: AddressSanitizer: heap-use-after-free' >&2; exit 134"],
             "crashed", "AddressSanitizer"),
            (["sleep", "5"], "hung", "no result within"),
        ]
        for command, status, why in cases:
            with self.subTest(command[-1]):
                result = check.run(command, seconds=0.5)
                self.assertEqual(result.status, status)
                self.assertIn(why, check.reason(result, "f.doc") if status != "ok" else "")
                self.assertNotIn("f.doc:", check.reason(result, "f.doc"))


    def test_a_run_of_several_steps_names_the_step_that_did_not_end(self):
        def printed(word):
            return lambda tail: word.encode() in tail
        steps = [printed("loaded"), printed("saved")]
        cases = [
            ("echo loaded; echo saved", "ok", 2),
            ("echo loaded; sleep 5", "hung", 1),
            ("sleep 5", "hung", 0),
            ("echo loaded; kill -SEGV $$", "crashed", 1),
            ("echo loaded; echo 'x.rtf: Cannot write' >&2; exit 1", "failed", 1),
            ("echo loaded", "failed", 1),
        ]
        for script, status, done in cases:
            with self.subTest(script):
                result = check.run_steps(["sh", "-c", script], steps, seconds=0.5)
                self.assertEqual((result.status, result.done), (status, done))
                self.assertEqual(len(result.times), done)
        # Each step has its own time: two steps of 0.3 s pass a limit of 0.5 s.
        result = check.run_steps(["sh", "-c", "sleep 0.3; echo loaded; sleep 0.3; echo saved"],
                                 steps, seconds=0.5)
        self.assertEqual((result.status, result.done), ("ok", 2))


class TextsTest(unittest.TestCase):
    def test_both_texts_are_normalised_alike(self):
        # Each pair differs only in what the normalisation removes.
        cases = [
            ("byte-order mark", "\ufeffOne\r\nTwo\r\n", "One\nTwo\n"),
            ("no-break spaces", "a\u00a0b\u202fc", "a b c"),
            ("runs of white space", "a  \t b   ", " a b"),
            ("blank lines", "a\n\n\n\nb\n\n", "a\nb"),
            ("a list label's separator", "1.\tFirst\n\u2022\tSecond", "1. First\n\u2022 Second"),
            ("line breaks and page breaks", "a\vb\fc", "a\nb\nc"),
            ("soft hyphens and zero-width spaces", "hy\u00adphen\u200b", "hyphen"),
        ]
        for name, ours, theirs in cases:
            with self.subTest(name):
                self.assertEqual(check.normalise(ours.encode()), check.normalise(theirs.encode()))
        self.assertNotEqual(check.normalise(b"a b"), check.normalise(b"ab"))
        self.assertNotEqual(check.normalise(b"a\nb"), check.normalise(b"a b"))

    def test_the_first_difference_and_the_similarity(self):
        ours, theirs = ["same", "the quick brown fox"], ["same", "the quick red fox"]
        at, detail = check.first_difference(ours, theirs)
        self.assertEqual(at, 1)
        self.assertEqual(detail, "line 2: ours 'the quick brown fox' | peer 'the quick red fox'")
        self.assertEqual(check.first_difference(ours, ours), (None, ""))
        self.assertEqual(check.first_difference(["a"], [])[1], "line 1: ours 'a' | peer '(end)'")
        self.assertEqual(check.similarity(ours, ours), 1.0)
        self.assertAlmostEqual(check.similarity(ours, theirs), 8 / 10)
        self.assertEqual(check.similarity(["x"], []), 0.0)


class SaveDigestTest(unittest.TestCase):
    """Two saves of one document share the peer's text although the clock
    went into them; saves of other text do not."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="corpus-check-digest-")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def package(self, name, relation_id, list_id, text):
        path = os.path.join(self.folder, name)
        with zipfile.ZipFile(path, "w") as package:
            package.writestr("_rels/.rels", f'<Relationship Id="{relation_id}" Target="/word/document.xml"/>')
            package.writestr("word/numbering.xml", f'<w:abstractNum><w:nsid w:val="{list_id}" />'
                                                   f'<w:lvl w:ilvl="0" w:tplc="{list_id}">')
            package.writestr("word/document.xml", f"<w:t>{text}</w:t>")
        return path

    def test_docx_saves_differing_in_the_clocks_relation_id_and_random_list_ids(self):
        first = self.package("a.docx", "R00116863", "43442F5F", "text")
        second = self.package("b.docx", "R00116D54", "35415067", "text")
        other = self.package("c.docx", "R00116D54", "35415067", "other")
        self.assertEqual(check.save_digest(first), check.save_digest(second))
        self.assertNotEqual(check.save_digest(first), check.save_digest(other))

    def test_rtf_saves_differing_in_random_list_ids(self):
        paths = []
        for name, level, text in (("a.rtf", "1986949777", "text"), ("b.rtf", "-604989707", "text"),
                                  ("c.rtf", "604989707", "other")):
            paths.append(os.path.join(self.folder, name))
            with open(paths[-1], "w") as f:
                f.write(f"{{\\rtf1{{\\listtemplateid{level}{{\\leveltext\\leveltemplateid{level} }}}} {text}}}")
        self.assertEqual(check.save_digest(paths[0]), check.save_digest(paths[1]))
        self.assertNotEqual(check.save_digest(paths[0]), check.save_digest(paths[2]))

    @unittest.skipUnless(check.olefile, "olefile is missing")
    def test_doc_saves_differing_in_their_dates(self):
        source = os.path.join(ROOT, "tests", "tools", "zendrel-dump", "fixtures", "field-and-note.doc")
        saved = os.path.join(self.folder, "a.doc")
        result = check.run([DUMP, "--save", saved, source])
        self.assertEqual(result.status, "ok", result.err)
        later = os.path.join(self.folder, "b.doc")
        shutil.copyfile(saved, later)
        with check.olefile.OleFileIO(later, write_mode=True) as compound:
            word = compound.openstream("WordDocument").read()
            table = "1Table" if struct.unpack_from("<H", word, 0x0A)[0] & 0x0200 else "0Table"
            dop = struct.unpack_from("<I", word, 0x192)[0]
            data = bytearray(compound.openstream(table).read())
            data[dop + 20] ^= 1  # a minute later
            compound.write_stream(table, bytes(data))
            data[dop + 40] ^= 1  # and something else
            changed = bytes(data)
        self.assertNotEqual(check.digest_of(saved), check.digest_of(later))
        self.assertEqual(check.save_digest(saved), check.save_digest(later))
        with check.olefile.OleFileIO(later, write_mode=True) as compound:
            compound.write_stream(table, changed)
        self.assertNotEqual(check.save_digest(saved), check.save_digest(later))


class PeerPagesTest(unittest.TestCase):
    """An HTML file's pages come from the peer's word processor (its web
    editor's PDF starts with a blank page), any other file's from its
    default; the two are cached apart."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="corpus-check-peer-")
        tools = os.path.join(self.folder, "bin")
        os.makedirs(tools)
        # The fake peer writes, as each PDF, the page count a real one would
        # give: one page by the word processor's filters, two by its default.
        fakes = {
            "soffice": "#!/bin/sh\npages=2\nfor a; do case $a in --infilter=*) pages=1;; esac; done\n"
                       "while [ $# -gt 0 ]; do case $1 in --outdir) out=$2; shift;; *.html|*.docx) "
                       "files=\"$files $1\";; esac; shift; done\nmkdir -p \"$out\"\n"
                       "for f in $files; do b=${f##*/}; echo \"Pages: $pages\" > \"$out/${b%.*}.pdf\"; done\n",
            "pdfinfo": "#!/bin/sh\ncat \"$1\"\n",
        }
        for name, script in fakes.items():
            with open(os.path.join(tools, name), "w") as f:
                f.write(script)
            os.chmod(os.path.join(tools, name), 0o755)
        self.path = os.environ["PATH"]
        os.environ["PATH"] = tools + os.pathsep + self.path

    def tearDown(self):
        os.environ["PATH"] = self.path
        shutil.rmtree(self.folder)

    def test_html_pages_come_from_the_word_processor(self):
        peer = check.Peer(os.path.join(self.folder, "cache"), os.path.join(self.folder, "profiles"), 1)
        rows = []
        for name in ("a.html", "b.docx"):
            path = os.path.join(self.folder, name)
            with open(path, "w") as f:
                f.write(name)
            fmt = check.FORMATS[os.path.splitext(name)[1]]
            rows.append(({"file": path, "format": fmt, "load": "ok", "text": "equal", "pages": "",
                          "pages_ours": "1", "round_trip_detail": ""}, check.digest_of(path)))
        peer.fill([(digest, row["file"], (check.PAGES_KIND.get(row["format"], "pages"),))
                   for row, digest in rows])
        for row, digest in rows:
            with self.subTest(row["format"]):
                compared = check.compare_with_peer(dict(row), digest, None, None, peer)
                expected = "1" if row["format"] == "html" else "2"
                self.assertEqual(compared["pages_peer"], expected)


class SummaryTest(unittest.TestCase):
    def test_the_summary_line_counts_each_step_of_the_loaded_files(self):
        def row(load="ok", rt="equal", text="equal", sim="1", pages="equal", save="equal",
                view="equal"):
            return {"format": "docx", "load": load, "round_trip": rt, "text": text,
                    "text_similarity": sim, "pages": pages, "peer_save": save,
                    "view_pages": view}
        rows = [row(), row(rt="differs", text="differs", sim="0.9950", view="differs"),
                row(text="differs", sim="0.5", pages="differs", save="differs"),
                row(load="failed", rt="", text="", sim="", pages="", save=""),
                row(load="crashed", rt="", text="", sim="", pages="", save="")]
        self.assertEqual(check.summary(rows), [
            "docx: 5 files; load 3 ok, 1 failed with a reason, 1 crashed, 0 hung; "
            "round trip 2/3 equal; text vs peer 1/3 equal, 2 >= 0.99; pages 2/3 equal; "
            "window pages = print pages 2/3; peer reads our save 2/3 equal"])


if __name__ == "__main__":
    DUMP = os.path.abspath(sys.argv.pop(1))
    unittest.main()
