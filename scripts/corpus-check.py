#!/usr/bin/env python3
"""The corpus check's work (scripts/corpus-check.sh runs it; its comment
describes the steps, the table and the summary)."""

import argparse
import concurrent.futures
import difflib
import hashlib
import os
import pathlib
import queue
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zipfile
from collections import Counter

try:
    import olefile
except ImportError:  # Saved .doc files are then told apart by their bytes.
    olefile = None

# Each step of each file, ours or the peer's, gets this long.
STEP_SECONDS = 20
FORMATS = {".rtf": "rtf", ".docx": "docx", ".doc": "doc", ".htm": "html", ".html": "html"}
FORMAT_ORDER = ["doc", "docx", "html", "rtf"]
# What a save in the file's own format writes.
OWN_EXTENSION = {"rtf": ".rtf", "docx": ".docx", "doc": ".doc", "html": ".htm"}
# The peer's page count is cached under the kind "pages", an HTML file's
# under its own: the peer's default opens HTML in its web editor, whose PDF
# export starts with a blank page and drops the first line, so an HTML file
# is opened in its word processor and exported from there, laid out on
# printed pages as ours is.
PAGES_KIND = {"html": "html-pages"}
PEER_FILTERS = {
    "txt": ["--convert-to", "txt:Text"],
    "pages": ["--convert-to", "pdf"],
    "html-pages": ["--infilter=HTML (StarWriter)", "--convert-to", "pdf:writer_pdf_Export"],
}
COLUMNS = [
    "file", "format", "bytes",
    "load", "load_detail", "load_s",
    "round_trip", "round_trip_detail", "round_trip_s",
    "text", "text_similarity", "text_detail", "text_s",
    "pages", "pages_ours", "pages_peer", "pages_s",
    "view_pages", "view_pages_ours",
    "peer_save", "peer_save_similarity", "peer_save_detail",
]
STEPS = {
    "load": "load", "roundtrip": "round_trip", "round-trip": "round_trip",
    "round_trip": "round_trip", "text": "text", "pages": "pages",
    "peer-save": "peer_save", "peer_save": "peer_save", "peersave": "peer_save", "save": "peer_save",
}
DIFF_WIDTH = 120


# ---- Running a program within the step's limit ---------------------------

class Result:
    def __init__(self, status, out, err, seconds):
        self.status, self.out, self.err, self.seconds = status, out, err, seconds


def run(command, seconds=STEP_SECONDS, env=None, cwd=None):
    """STATUS "ok", "failed", "crashed" or "hung" (its process group then
    killed)."""
    return run_steps(command, [], seconds, env, cwd)


def run_steps(command, steps, seconds=STEP_SECONDS, env=None, cwd=None):
    """Runs a command that does STEPS one after another, each within
    SECONDS (and what follows the last as well): STEPS are tests of the
    output so far (its last bytes) that say whether each step has ended. Its
    result's DONE counts the steps that ended, TIMES their durations; STATUS
    is that of the step that did not end ("hung" when its time ran out), or
    "ok"."""
    start = step_start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               stdin=subprocess.DEVNULL, env=env, cwd=cwd, start_new_session=True)
    out, err, tail = [], [], [b""]

    def read_out():
        for chunk in iter(lambda: process.stdout.read1(1 << 16), b""):
            out.append(chunk)
            tail[0] = (tail[0] + chunk)[-4096:]

    readers = [threading.Thread(target=read_out),
               threading.Thread(target=lambda: err.append(process.stderr.read()))]
    for reader in readers:
        reader.start()
    times, hung = [], False
    while not hung:
        try:
            process.wait(timeout=0.005)
            finished = True
            for reader in readers:
                reader.join()
        except subprocess.TimeoutExpired:
            finished = False
        now = time.monotonic()
        while len(times) < len(steps) and steps[len(times)](tail[0]):
            times.append(now - step_start)
            step_start = now
        if finished:
            break
        if now - step_start > seconds:
            os.killpg(process.pid, signal.SIGKILL)
            hung = True
    process.wait()
    for reader in readers:
        reader.join()
    code = process.returncode
    result = Result("hung" if hung else "ok" if code == 0 else "failed" if code == 1 else "crashed",
                    b"".join(out), b"".join(err), time.monotonic() - start)
    if result.status == "crashed" and code < 0:
        result.err += f"\nkilled by {signal.Signals(-code).name}".encode()
    if result.status == "ok" and len(times) < len(steps):
        result.status, result.err = "failed", result.err + b"\nended before its work was done"
    result.done, result.times = len(times), times
    return result


def reason(result, subject=None):
    """The message a failure ends with, on one line, without the name of
    the file it concerns."""
    lines = [line for line in result.err.decode("utf-8", "replace").splitlines() if line.strip()]
    if subject and lines and lines[-1].startswith(subject + ": "):
        lines[-1] = lines[-1][len(subject) + 2:]
    if result.status == "hung":
        return f"no result within {STEP_SECONDS} s"
    if result.status == "crashed":
        # A sanitizer's or the runtime's own words, else the signal.
        for line in lines:
            if "ERROR:" in line or "terminate" in line or "killed by" in line:
                return clip(line)
    return clip(lines[-1]) if lines else f"status {result.status}"


def clip(text, width=DIFF_WIDTH):
    text = text.replace("\t", " ").replace("\r", "").replace("\n", " ")
    return text if len(text) <= width else text[:width - 3] + "..."


# ---- Texts ----------------------------------------------------------------

# Within a line: every kind of space (no-break, thin, ideographic...) and tab.
SPACES = re.compile(r"\s+")
LINE_BREAKS = re.compile(r"\r\n|[\r\n\v\f\u2028\u2029\x85]")
# Characters one side writes and the other leaves out: the soft hyphen, the
# zero-width space and joiners, the byte-order mark anywhere.
INVISIBLE = re.compile("[\u00ad\u200b\u200c\u200d\u2060\ufeff]")
# A list label at the start of a line (a bullet, "1.", "1.2", "(a)", "iv)")
# and the separator after it, which one side writes as a tab, the other as
# a space or not at all.
LIST_LABEL = re.compile(
    r"^(["
    "\u2022\u00b7\u25e6\u25aa\u25ab\u25cf\u25cb\u25a0\u25a1\u25ba\u25b6\u27a2\u27a4"
    "\u2713\u2714\u2756\u25c6\u25c7\u2013\u2014\u00a7*\\-\uf000-\uf0ff"
    r"]|\(?\d+(?:[.-]\d+)*[.)]?|\(?[A-Za-z][.)]|\(?[ivxlcdmIVXLCDM]+[.)]) (?=\S)")


def normalise(data):
    """The lines of a text export, compared the same way on both sides."""
    text = data.decode("utf-8", "replace")
    text = INVISIBLE.sub("", text)
    lines = []
    for line in LINE_BREAKS.split(text):
        line = LIST_LABEL.sub(r"\1", SPACES.sub(" ", line).strip())
        if line:
            lines.append(line)
    return lines


def around(a, b):
    """The two lines from a little before where they part."""
    common = 0
    while common < min(len(a), len(b)) and a[common] == b[common]:
        common += 1
    start = max(0, common - 20)
    prefix = "..." if start else ""
    return (clip(prefix + a[start:], DIFF_WIDTH // 2), clip(prefix + b[start:], DIFF_WIDTH // 2))


def first_difference(ours, theirs, names=("ours", "peer")):
    """The index of the first line where the two differ, and both lines."""
    for i in range(max(len(ours), len(theirs))):
        a = ours[i] if i < len(ours) else "(end)"
        b = theirs[i] if i < len(theirs) else "(end)"
        if a != b:
            a, b = around(a, b)
            return i, f"line {i + 1}: {names[0]} {a!r} | {names[1]} {b!r}"
    return None, ""


def similarity(ours, theirs):
    """How much of the two texts' words match in order, 0 to 1."""
    a, b = " ".join(ours).split(), " ".join(theirs).split()
    if a == b:
        return 1.0
    if not a or not b:
        return 0.0
    matcher = difflib.SequenceMatcher(None, a, b)
    # The exact ratio costs the product of the lengths; beyond that the
    # multiset of words stands in.
    if len(a) * len(b) > 4_000_000:
        return matcher.quick_ratio()
    return matcher.ratio()


# ---- The peer's outputs, cached by content ------------------------------

class Peer:
    """LibreOffice's text and page count of files, kept under CACHE/<hash>."""

    def __init__(self, cache, profiles, jobs):
        self.cache, self.profiles, self.jobs = cache, profiles, jobs
        # Failures of this run that the next may not repeat (a full disk, a
        # peer that stopped without saying why), kept out of the cache.
        self.failures = {}
        os.makedirs(cache, exist_ok=True)

    def path(self, digest, kind):
        return os.path.join(self.cache, digest[:2], f"{digest}.{kind}")

    def have(self, digest, kind):
        return os.path.exists(self.path(digest, kind))

    def read(self, digest, kind):
        """(status, bytes): status "ok" or the conversion's failure."""
        if (digest, kind) in self.failures:
            return self.failures[(digest, kind)], b""
        path = self.path(digest, kind)
        if not os.path.exists(path):
            return "missing", b""
        if os.path.exists(path + ".failed"):
            with open(path + ".failed", encoding="utf-8") as f:
                return f.read().strip() or "failed", b""
        with open(path, "rb") as f:
            return "ok", f.read()

    def store(self, digest, kind, data, failure=None):
        path = self.path(digest, kind)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if failure:
            with open(path + ".failed", "w", encoding="utf-8") as f:
                f.write(failure + "\n")
        elif os.path.exists(path + ".failed"):
            os.remove(path + ".failed")
        temporary = f"{path}.{os.getpid()}.tmp"
        with open(temporary, "wb") as f:
            f.write(data)
        os.replace(temporary, path)

    def fill(self, wanted):
        """Converts what the cache lacks of WANTED, (digest, path, kinds)
        with kinds of PEER_FILTERS: "txt" (the text) or a page count."""
        batches = {}
        for digest, path, kinds in wanted:
            for kind in kinds:
                if not self.have(digest, kind):
                    batches.setdefault(kind, {})[digest] = path
        total = sum(len(items) for items in batches.values())
        if not total:
            return
        print(f"peer: {total} conversions, {self.jobs} at a time", file=sys.stderr)
        work = []
        for kind, items in batches.items():
            items = list(items.items())
            # Batches share a process start, yet leave every job some.
            size = max(1, min(8, len(items) // (self.jobs * 2)))
            work += [(kind, items[i:i + size]) for i in range(0, len(items), size)]
        slots = queue.SimpleQueue()
        for slot in range(self.jobs):
            slots.put(slot)

        def convert(job):
            slot = slots.get()
            try:
                self.convert_batch(slot, *job)
            finally:
                slots.put(slot)

        with concurrent.futures.ThreadPoolExecutor(self.jobs) as pool:
            list(pool.map(convert, work))

    def convert_batch(self, slot, kind, items):
        """One peer process for the batch, with the job's own profile (peers
        sharing a profile wait for each other); a file it left without a
        result is tried alone, and what fails alone is kept as the peer's
        failure."""
        profile = os.path.join(self.profiles, f"job{slot}")
        with tempfile.TemporaryDirectory(prefix="corpus-peer-") as folder:
            inputs = []
            for digest, path in items:
                target = os.path.join(folder, digest + os.path.splitext(path)[1].lower())
                shutil.copyfile(path, target)
                inputs.append((digest, target))
            result = self.soffice(profile, kind, folder, [t for _, t in inputs],
                                  STEP_SECONDS * len(inputs))
            for digest, target in inputs:
                if self.collect(digest, kind, folder):
                    continue
                if len(inputs) > 1:
                    result = self.soffice(profile, kind, folder, [target], STEP_SECONDS)
                    if self.collect(digest, kind, folder):
                        continue
                failure = "peer " + peer_failure(result)
                if PEER_LASTING_FAILURE.search(failure):
                    self.store(digest, kind, b"", failure)
                else:
                    self.failures[(digest, kind)] = failure

    def soffice(self, profile, kind, folder, files, seconds):
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        out = os.path.join(folder, "out")
        # In the batch's folder, where the files it leaves behind go too.
        return run(["soffice", "-env:UserInstallation=" + pathlib.Path(profile).as_uri(), "--headless",
                    "--norestore"] + PEER_FILTERS[kind] + ["--outdir", out] + files,
                   seconds, env, cwd=folder)

    def collect(self, digest, kind, folder):
        out = os.path.join(folder, "out")
        if kind == "txt":
            produced = os.path.join(out, digest + ".txt")
            if not os.path.exists(produced):
                return False
            with open(produced, "rb") as f:
                self.store(digest, "txt", f.read())
            return True
        produced = os.path.join(out, digest + ".pdf")
        if not os.path.exists(produced):
            return False
        info = run(["pdfinfo", produced], STEP_SECONDS)
        match = re.search(rb"^Pages:\s+(\d+)", info.out, re.M)
        if match:
            self.store(digest, kind, match.group(1))
        else:
            self.store(digest, kind, b"", "peer wrote an unreadable PDF")
        os.remove(produced)
        return True


# What the peer does again with the same file: refuse it, or take too long.
PEER_LASTING_FAILURE = re.compile(r"^peer (hung|failed: Error: source file could not be loaded)")


def peer_failure(result):
    """Why the peer left a file without a result: its own error line where
    it printed one (its status says nothing)."""
    if result.status == "hung":
        return "hung"
    for line in (result.out + result.err).decode("utf-8", "replace").splitlines():
        if line.startswith("Error"):
            return "failed: " + clip(line)
    return "failed: no output"


def save_digest(path):
    """The content hash of a file we saved, blind to what changes from one
    save of the same document to the next: the dates a .doc file keeps of
    its creation and last save, the document relation's id of a .docx
    package (made from the clock) and the random ids of lists and their
    levels in .docx and .rtf. Equal saves then share the peer's text."""
    extension = os.path.splitext(path)[1].lower()
    h = hashlib.sha256(extension.encode())
    try:
        if extension == ".docx":
            with zipfile.ZipFile(path) as package:
                for name in sorted(package.namelist()):
                    h.update(name.encode() + b"\0")
                    data = re.sub(rb'Id="R[0-9A-F]{8}"', b'Id="R"', package.read(name))
                    h.update(re.sub(rb'(w:tplc|w:nsid w:val)="[0-9A-Fa-f]{8}"', rb'\1=""', data))
            return h.hexdigest()
        if extension == ".rtf":
            with open(path, "rb") as f:
                h.update(re.sub(rb"\\(level|list)templateid-?\d+", rb"\\\1templateid", f.read()))
            return h.hexdigest()
        if extension == ".doc" and olefile:
            with olefile.OleFileIO(path) as compound:
                word = compound.openstream("WordDocument").read()
                table_name = "1Table" if struct.unpack_from("<H", word, 0x0A)[0] & 0x0200 else "0Table"
                dop, size = struct.unpack_from("<II", word, 0x192)
                for entry in sorted(compound.listdir()):
                    name = "/".join(entry)
                    data = bytearray(compound.openstream(entry).read())
                    # The DOP's dates of creation, revision and printing.
                    if name == table_name and size >= 32 and dop + 32 <= len(data):
                        data[dop + 20:dop + 32] = bytes(12)
                    h.update(name.encode() + b"\0" + bytes(data))
            return h.hexdigest()
    except (zipfile.BadZipFile, OSError, struct.error, KeyError):
        pass
    return digest_of(path)


def digest_of(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


# ---- Our side of one file -----------------------------------------------

def model_dump(data):
    """A model dump without its last lines, the caret and the selection,
    which a load places where it likes."""
    text = data.decode("utf-8", "replace")
    at = text.rfind("\nselection:")
    return (text[:at] if at >= 0 else text).splitlines()


# The end of a model dump: its selection line.
DUMP_END = re.compile(rb"(^|\n)selection: [^\n]*\n$")


def check_ours(dump, path, out_folder, peer_steps=True):
    """Steps 1 to 4 on our side (only 1 and 2 without PEER_STEPS); the
    row's fields so far, the file's digest and our save. One run loads the
    file, dumps the model, saves it in its own format and as text; each
    step has its own time."""
    fmt = FORMATS[os.path.splitext(path)[1].lower()]
    row = {c: "" for c in COLUMNS}
    row.update(file=path, format=fmt, bytes=str(os.path.getsize(path)))
    digest = digest_of(path)
    saved = os.path.join(out_folder, "saved", digest + OWN_EXTENSION[fmt])
    text_file = os.path.join(out_folder, "text", digest + ".txt")
    command = [dump, "--model", "--save", saved]
    steps = [lambda tail: DUMP_END.search(tail) is not None, lambda _: os.path.exists(saved)]
    if peer_steps:
        command += ["--save", text_file]
        steps.append(lambda _: os.path.exists(text_file))
    first_run = run_steps(command + [path], steps)
    row.update(load=first_run.status if first_run.done == 0 else "ok",
               load_s=f"{first_run.times[0] if first_run.done else first_run.seconds:.2f}")
    if first_run.done == 0:
        row["load_detail"] = reason(first_run, path)
        return row, digest, None
    first = model_dump(first_run.out)

    if first_run.done == 1:
        row.update(round_trip="not saved",
                   round_trip_detail=f"save {first_run.status}: {reason(first_run, saved)}",
                   round_trip_s=f"{first_run.seconds - first_run.times[0]:.2f}")
        saved = None
    else:
        again = run([dump, "--model", saved])
        row["round_trip_s"] = f"{first_run.times[1] + again.seconds:.2f}"
        if again.status != "ok":
            row.update(round_trip="not read",
                       round_trip_detail=f"reading the save {again.status}: {reason(again, saved)}")
        else:
            second = model_dump(again.out)
            at, detail = first_difference(first, second, ("first", "saved"))
            if at is None:
                row["round_trip"] = "equal"
            else:
                row.update(round_trip="differs", round_trip_detail=detail.replace(
                    f"line {at + 1}:", f"dump line {at + 1} of {len(first)}:", 1))
    if not peer_steps:
        return row, digest, saved

    if first_run.done == 3:
        row["text_s"] = f"{first_run.times[2]:.2f}"
        with open(text_file, "rb") as f:
            row["_text"] = f.read()
    else:
        # The own format's save stopped the run: the text on its own.
        text = run([dump, "--text", path]) if first_run.done == 1 else first_run
        row["text_s"] = f"{text.seconds:.2f}"
        if text.status == "ok":
            row["_text"] = text.out
        else:
            row.update(text=f"text {text.status}", text_similarity="0",
                       text_detail=reason(text, text_file))

    pages = run([dump, "--pages", path])
    row["pages_s"] = f"{pages.seconds:.2f}"
    if pages.status == "ok":
        row["pages_ours"] = str(pages.out.count(b"\npage index ") + pages.out.startswith(b"page index "))
    else:
        row.update(pages=f"pages {pages.status}", pages_ours=reason(pages, path))
    # The editor window's pages (laid out in its layout unit) against the
    # print layout's: one document should have one pagination.
    view = run([dump, "--view-pages", path])
    if view.status == "ok":
        row["view_pages_ours"] = str(view.out.count(b"\npage index ") +
                                     view.out.startswith(b"page index "))
        row["view_pages"] = "equal" if row["view_pages_ours"] == row["pages_ours"] else "differs"
    else:
        row.update(view_pages=f"view pages {view.status}", view_pages_ours=reason(view, path))
    return row, digest, saved


def compare_with_peer(row, digest, saved, saved_digest, peer):
    """Steps 3 to 5 against the peer's cached outputs."""
    ours = row.pop("_text", None)
    if row["load"] != "ok":
        return row
    status, theirs = peer.read(digest, "txt")
    if not row["text"]:
        if status != "ok":
            row.update(text="no peer text", text_similarity="", text_detail=status)
        else:
            a, b = normalise(ours), normalise(theirs)
            at, detail = first_difference(a, b)
            if at is None:
                row.update(text="equal", text_similarity="1")
            else:
                row.update(text="differs", text_similarity=f"{similarity(a, b):.4f}", text_detail=detail)
    pages_status, pages = peer.read(digest, PAGES_KIND.get(row["format"], "pages"))
    row["pages_peer"] = pages.decode() if pages_status == "ok" else pages_status
    if not row["pages"]:
        row["pages"] = "equal" if pages_status == "ok" and row["pages_peer"] == row["pages_ours"] else "differs"
    if not saved:
        row.update(peer_save="not saved", peer_save_detail=row["round_trip_detail"])
        return row
    saved_status, from_save = peer.read(saved_digest, "txt")
    if status != "ok" or saved_status != "ok":
        row.update(peer_save="no peer text",
                   peer_save_detail=status if status != "ok" else "of our save: " + saved_status)
        return row
    a, b = normalise(from_save), normalise(theirs)
    at, detail = first_difference(a, b, ("from our save", "from the file"))
    if at is None:
        row.update(peer_save="equal", peer_save_similarity="1")
    else:
        row.update(peer_save="differs", peer_save_similarity=f"{similarity(a, b):.4f}",
                   peer_save_detail=detail)
    return row


# ---- The table, the summary and the list --------------------------------

def write_table(rows, path):
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write("\t".join(COLUMNS) + "\n")
        for row in rows:
            f.write("\t".join(str(row.get(c, "")).replace("\t", " ") for c in COLUMNS) + "\n")
    os.replace(temporary, path)


def read_table(path):
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        return [dict(zip(header, line.rstrip("\n").split("\t"))) for line in f]


def summary(rows, peer_steps=True):
    """A line per format; without PEER_STEPS it ends after the round trip."""
    lines = []
    for fmt in FORMAT_ORDER:
        mine = [r for r in rows if r["format"] == fmt]
        if not mine:
            continue
        load = Counter(r["load"] for r in mine)
        loaded = load["ok"]

        def count(step, value="equal"):
            return sum(1 for r in mine if r["load"] == "ok" and r.get(step) == value)

        close = sum(1 for r in mine if r["load"] == "ok" and r["text_similarity"]
                    and float(r["text_similarity"]) >= 0.99)
        line = (f"{fmt}: {len(mine)} files; load {loaded} ok, {load['failed']} failed with a reason, "
                f"{load['crashed']} crashed, {load['hung']} hung; "
                f"round trip {count('round_trip')}/{loaded} equal")
        if peer_steps:
            line += (f"; text vs peer {count('text')}/{loaded} equal, {close} >= 0.99; "
                     f"pages {count('pages')}/{loaded} equal; "
                     f"window pages = print pages {count('view_pages')}/{loaded}; "
                     f"peer reads our save {count('peer_save')}/{loaded} equal")
        lines.append(line)
    return lines


LOAD_ORDER = {"crashed": 0, "hung": 1, "failed": 2}


def list_failures(rows, fmt, step):
    """The files of FORMAT that failed STEP, worst first, with the first difference."""
    column = STEPS.get(step)
    if not column:
        sys.exit(f"unknown step {step!r}: one of load, round-trip, text, pages, peer-save")
    if fmt in FORMATS:
        fmt = FORMATS[fmt]
    mine = [r for r in rows if r["format"] == fmt or fmt == "all"]
    if column == "load":
        failed = [r for r in mine if r["load"] != "ok"]
        failed.sort(key=lambda r: (LOAD_ORDER.get(r["load"], 3), r["file"]))
        return [f"{r['load']}\t{r['file']}\t{r['load_detail']}" for r in failed]
    failed = [r for r in mine if r["load"] == "ok" and r[column] != "equal"]
    if column == "round_trip":
        def where(r):
            m = re.match(r"dump line (\d+) of (\d+)", r["round_trip_detail"])
            return int(m.group(1)) / max(1, int(m.group(2))) if m else -1.0
        failed.sort(key=lambda r: (where(r), r["file"]))
        return [f"{r['round_trip']}\t{r['file']}\t{r['round_trip_detail']}" for r in failed]
    if column == "pages":
        def gap(r):
            try:
                return -abs(int(r["pages_ours"]) - int(r["pages_peer"]))
            except ValueError:
                return -10 ** 9
        failed.sort(key=lambda r: (gap(r), r["file"]))
        return [f"ours {r['pages_ours']}, peer {re.sub('^peer ', '', r['pages_peer'])}\t{r['file']}"
                for r in failed]
    similarity_column = column + "_similarity"
    failed.sort(key=lambda r: (float(r[similarity_column] or 0), r["file"]))
    return [f"{r[similarity_column] or r[column]}\t{r['file']}\t{r[column + '_detail']}"
            for r in failed]


# ---- The run ------------------------------------------------------------

def gather(paths):
    files = []
    for path in paths:
        if os.path.isdir(path):
            for folder, _, names in os.walk(path):
                files += [os.path.join(folder, n) for n in names
                          if os.path.splitext(n)[1].lower() in FORMATS]
        elif os.path.splitext(path)[1].lower() in FORMATS:
            files.append(path)
        else:
            print(f"skipped (not .rtf, .docx, .doc, .htm or .html): {path}", file=sys.stderr)
    return sorted(set(os.path.abspath(f) for f in files))


def main():
    parser = argparse.ArgumentParser(prog="corpus-check.sh")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--out", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--no-peer", action="store_true")
    parser.add_argument("--list", nargs=2, metavar=("FORMAT", "STEP"))
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args()
    table = os.path.join(args.out, "corpus-check.tsv")
    if args.list:
        if not os.path.exists(table):
            sys.exit(f"no table at {table}: run the check first")
        for line in list_failures(read_table(table), *args.list):
            print(line)
        return 0
    files = gather(args.paths)
    if not files:
        sys.exit("no .rtf, .docx, .doc, .htm or .html files under the paths given")
    for folder in ("saved", "text"):
        shutil.rmtree(os.path.join(args.out, folder), ignore_errors=True)
        os.makedirs(os.path.join(args.out, folder))
    start = time.monotonic()
    peer_steps = not args.no_peer
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda f: check_ours(args.dump, f, args.out, peer_steps), files))
        ours_seconds = time.monotonic() - start
        if peer_steps:
            saves = [saved for _, _, saved in results if saved]
            saved_digests = dict(zip(saves, pool.map(save_digest, saves)))
            peer = Peer(args.cache, os.path.join(args.out, "profiles"), args.jobs)
            wanted = [(digest, row["file"], ("txt", PAGES_KIND.get(row["format"], "pages")))
                      for row, digest, _ in results]
            wanted += [(d, s, ("txt",)) for s, d in saved_digests.items()]
            peer.fill(wanted)
            rows = list(pool.map(lambda r: compare_with_peer(
                r[0], r[1], r[2], saved_digests.get(r[2]), peer), results))
        else:
            rows = [row for row, _, _ in results]
    write_table(rows, table)
    for line in summary(rows, peer_steps):
        print(line)
    print(f"{len(rows)} files in {time.monotonic() - start:.0f} s (ours {ours_seconds:.0f} s); "
          f"table: {table}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
