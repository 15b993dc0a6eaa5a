#!/usr/bin/env python3
"""Every message the program can print has its row in the message tables.

Collects the message texts from the sources that write them: the formats
of say() and of snprintf() in messages.cpp (the parts of a message), the
fixed texts of an open failure, one for each file, and the texts a
program writes straight to a console or a handle, its function's static
const char arrays (Windows). A message of a -win32 source belongs in
README.txt, of a -posix source in README.md, of any other in both. Each
must match a row of its table: a line of README.md, a paragraph of
README.txt, with white space folded and a conversion (%s, %lu, PRIu64)
standing for whatever the row puts there (REASON, LINE, ...).

  message_rows.py SOURCE_DIR
"""
import pathlib
import re
import sys

source = pathlib.Path(sys.argv[1])
literal = r'"(?:[^"\\]|\\.)*"'
conversion = r"%[-#0-9*.]*(?:l|ll|z)?[sdu]"


def unescape(text):
    return (text.replace(r"\r", "").replace(r"\n", "\n").replace(r"\"", '"')
            .replace("\\\\", "\\"))


def arguments(code, start):
    """The text of the call's arguments whose '(' stands at start."""
    depth, i, in_string = 0, start, False
    while i < len(code):
        c = code[i]
        if in_string:
            if c == "\\":
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return code[start + 1:i]
        i += 1
    raise SystemExit(f"unbalanced call at {start}")


def formats(args):
    """The runs of adjacent string literals among the arguments, each with
    the macros between its pieces (PRIu64) as conversions."""
    runs = []
    for run in re.finditer(rf'{literal}(?:\s*(?:[A-Z][A-Za-z0-9_]*\s*)?{literal})*', args):
        pieces = re.split(rf'({literal})', run.group(0))
        text = ""
        for piece in pieces:
            if piece.startswith('"'):
                text += unescape(piece[1:-1])
            elif piece.strip():
                text += "llu"  # PRIu64, after its '%'
        runs.append(text)
    return runs


messages = []  # (text, where, systems)
for path in sorted(source.glob("src/*.cpp")):
    code = path.read_text()
    systems = {"win32": ["README.txt"], "posix": ["README.md"]}.get(
        path.stem.rsplit("-", 1)[-1] if "-" in path.stem else "", ["README.md", "README.txt"])
    for call in re.finditer(r"\b(say|std::snprintf)\s*\(", code):
        name, args = call.group(1), arguments(code, call.end() - 1)
        found = formats(args)
        if name == "say" and found:
            first, *rest = found[0].split("\n")
            for line in ["digit_census: " + first, *rest]:
                messages.append((line, path.name, systems))
        elif name == "std::snprintf" and path.name == "messages.cpp" and found:
            if re.search(r"[a-z]{2}", re.sub(conversion, "", found[0])):
                messages.append((found[0].strip(), path.name, systems))
    # The fixed text, "Open " << name << " ERROR", for each file.
    if re.search(r'"Open " << [\w.]+ << " ERROR"', code):
        for file in ("in.txt", "out.txt"):
            messages.append((f"Open {file} ERROR", path.name, systems))
    for text in re.finditer(rf"static const char \w+\[\]\s*=\s*((?:{literal}\s*)+);", code):
        body = "".join(unescape(p[1:-1]) for p in re.findall(literal, text.group(1)))
        for line in body.split("\n"):
            if line.strip():
                messages.append((line.strip(), path.name, systems))


def fold(text):
    return re.sub(r"\s+", " ", text.replace("`", "")).strip()


def units_of(text):
    """The paragraphs of text, white space folded; a table's rows each."""
    units = []
    for block in re.split(r"\n\s*\n", text):
        if block.lstrip().startswith("|"):
            units += [fold(row) for row in block.splitlines()]
        else:
            units.append(fold(block))
    return units


units = {
    "README.md": units_of((source / "README.md").read_text()),
    "README.txt": units_of((source / "docs/README-windows.txt").read_text()),
}


def pattern(message):
    parts = re.split(conversion, fold(message))
    return re.compile(".+?".join(re.escape(p) for p in parts))


missing = []
seen = set()
for text, where, systems in messages:
    for table in systems:
        if (text, table) in seen:
            continue
        seen.add((text, table))
        if not any(pattern(text).search(unit) for unit in units[table]):
            missing.append(f"{table} has no row for \"{text}\" ({where})")
count = len({text for text, _, _ in messages})
print(f"{count} message texts found in src/")
for line in missing:
    print(line)
sys.exit(1 if missing else 0)
