#!/usr/bin/env python3
"""Every code name that docs/design.md and docs/naming.md write in backticks still exists.

Usage: code_names.py REPOSITORY [--pretend-renamed OLD=NEW]

Each span in backticks is taken as the first of these that fits:

  skipped  inside a fenced block; without an ASCII letter (`_`); with any character beyond ASCII
           (a text in Japanese); a command or an option (begins with '-'); a place on the system
           (begins with '/'); a setting of the environment or a place in the player's home
           (holds '=', '$' or '~'); a settings key (Section/Key: a capital letter begins it); in
           naming.md's glossary, the first column: the game's own names, which the code need not
           carry.
  a path   holds '/': a file or folder of the repository, from its root; with a '*' wildcard it
           must match at least one file.
  a file   a name with the extension of a source file (.cpp .h .py .sh .md .txt .json .in): a
           file of that name somewhere in the repository. A name with another extension is a file
           the game writes (`kelvadro.ini`), skipped.
  a name   everything else: an identifier, perhaps qualified (`A::B`, a leading '::' for the
           global namespace) and perhaps followed by a call's parentheses, whose arguments are
           prose and not checked. Each part must be a whole word of the C++ sources or of the
           CMake files (comments left out; string literals kept, as object names are code names,
           and so are the build's targets), and `A::B` needs either the text `A::B` or a source
           that declares A (class, struct, enum or namespace) and holds the word B.

A span that is none of these fails, so that a new kind of span is given a rule here rather than
passed unseen.

--pretend-renamed OLD=NEW reads the sources as if the identifier OLD were NEW everywhere: the
check's own test that a renamed function is caught.
"""

import fnmatch
import os
import re
import sys

DOCS = ("docs/design.md", "docs/naming.md")
SOURCE_EXTENSIONS = (".cpp", ".h", ".h.in")
BUILD_FILES = ("CMakeLists.txt", ".cmake")
FILE_EXTENSIONS = (".cpp", ".h", ".py", ".sh", ".md", ".txt", ".json", ".in")
SKIPPED_FOLDERS = {".git", "build"}
IDENTIFIER = r"[A-Za-z_][A-Za-z0-9_]*"
NAME = re.compile(rf"^(::)?{IDENTIFIER}(::{IDENTIFIER})*$")


def repository_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [name for name in subfolders if name not in SKIPPED_FOLDERS]
        for name in files:
            yield os.path.relpath(os.path.join(folder, name), root)


def without_build_comments(text):
    """CMake text without its comments (a '#' inside a quoted text cuts it short, which can only
    leave a name out)."""
    return re.sub(r"#.*", "", text)


def without_comments(text):
    """C++ text with its comments blanked; string and character literals stay."""
    out = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = len(text) if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif text[i] in "\"'":
            quote, start = text[i], i
            i += 1
            while i < len(text) and text[i] != quote and text[i] != "\n":
                i += 2 if text[i] == "\\" else 1
            i += 1
            out.append(text[start:i])
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


class Sources:
    def __init__(self, root, files, renamed):
        self.texts = []
        for path in files:
            if path.endswith(SOURCE_EXTENSIONS):
                strip = without_comments
            elif path.endswith(BUILD_FILES):
                strip = without_build_comments
            else:
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                text = strip(f.read())
            for old, new in renamed:
                text = re.sub(rf"\b{re.escape(old)}\b", new, text)
            self.texts.append(text)
        self.joined = "\n".join(self.texts)

    def has_word(self, word):
        return re.search(rf"(?<![A-Za-z0-9_]){re.escape(word)}(?![A-Za-z0-9_])", self.joined)

    def has_member(self, scope, member):
        if self.has_word(f"{scope}::{member}"):
            return True
        declares = re.compile(rf"\b(class|struct|enum|namespace)\s+(\w+::)*{scope}\b")
        word = re.compile(rf"(?<![A-Za-z0-9_]){re.escape(member)}(?![A-Za-z0-9_])")
        return any(declares.search(text) and word.search(text) for text in self.texts)


def spans(doc_text, is_naming_page):
    """(line number, span) of every span to look at, fenced blocks and skipped columns left out."""
    fenced = False
    glossary = False
    for number, line in enumerate(doc_text.splitlines(), start=1):
        if line.startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            continue
        if line.startswith("## "):
            glossary = is_naming_page and line.strip() == "## Glossary"
        if glossary and line.startswith("|"):
            line = "|".join(line.split("|")[2:])  # the game's own names stay out
        for span in re.findall(r"`([^`]+)`", line):
            yield number, span


def skipped(span):
    return (
        not re.search(r"[A-Za-z]", span)
        or not span.isascii()
        or span.startswith(("-", "/"))
        or any(mark in span for mark in "=$~")
        or re.match(r"^[A-Z][A-Za-z]*/[A-Za-z]+$", span)
    )


def missing_path(span, root, files):
    path = span.rstrip("/")
    if "*" in span:
        return not any(fnmatch.fnmatch(name, path) for name in files)
    return not os.path.exists(os.path.join(root, path))


def missing_name(span, sources):
    """Why the name is not in the sources, or None when it is."""
    name = span.split("(", 1)[0].strip()
    if not NAME.match(name):
        return "is no path, file or code name: give it a rule in tests/docs/code_names.py"
    parts = name.lstrip(":").split("::")
    for part in parts:
        if not sources.has_word(part):
            return f"{part} is not in the code"
    if len(parts) > 1 and not sources.has_member(parts[-2], parts[-1]):
        return f"{parts[-1]} is not in {parts[-2]}"
    return None


def check(root, renamed):
    files = list(repository_files(root))
    file_names = {os.path.basename(name) for name in files}
    sources = Sources(root, files, renamed)
    failures = []
    for doc in DOCS:
        with open(os.path.join(root, doc), encoding="utf-8") as f:
            text = f.read()
        for number, span in spans(text, doc.endswith("naming.md")):
            if skipped(span):
                continue
            if "/" in span:
                why = "no such path" if missing_path(span, root, files) else None
            elif re.search(r"\.[a-z]+$", span) and not span.endswith("()"):
                if not span.endswith(FILE_EXTENSIONS):
                    continue  # a file the game writes
                why = "no such file" if span not in file_names else None
            else:
                why = missing_name(span, sources)
            if why:
                failures.append(f"{doc}:{number}: `{span}`: {why}")
    return failures


def main(argv):
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--pretend-renamed"):
        sys.exit(__doc__.split("\n\n")[1])
    renamed = [tuple(argv[3].split("=", 1))] if len(argv) == 4 else []
    failures = check(argv[1], renamed)
    for failure in failures:
        print(failure)
    print(f"{len(failures)} code names of the design and naming pages are missing from the code")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
