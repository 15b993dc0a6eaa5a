#!/usr/bin/env python3
"""Lines and branches that no build's run reached.

    unreached.py SOURCE REPORT...

Each REPORT is `llvm-cov show -show-instantiations=false
-show-branches=count` of SOURCE from one build. A line is reached if any
build ran it, a branch's way if any build took it; lines that a build
does not compile (another processor's paths) count in the builds that do.
Two kinds of zero are the tool's, not the code's, and are listed apart: a
line just after an assert, whose counter the macro's expansion takes, and
the lines of a constexpr function, which the compiler runs and the
program never does. Exit status 1 if anything else is unreached.
"""
import re
import sys

LINE = re.compile(r"^\s*(\d+)\|\s*([0-9.]+[kMGT]?)?\|(.*)$")
BRANCH = re.compile(r"Branch \((\d+):(\d+)\): \[True: ([0-9.]+[kMGT]?), "
                    r"False: ([0-9.]+[kMGT]?)\]")


def read_report(path):
    lines, branches, text = {}, {}, {}
    with open(path, encoding="utf-8") as f:
        for row in f:
            m = LINE.match(row)
            if m:
                number = int(m.group(1))
                text[number] = m.group(3)
                if m.group(2) is not None:
                    lines[number] = m.group(2) != "0"
                continue
            m = BRANCH.search(row)
            if m:
                key = (int(m.group(1)), int(m.group(2)))
                branches[key] = (m.group(3) != "0", m.group(4) != "0")
    return lines, branches, text


def main():
    source, reports = sys.argv[1], sys.argv[2:]
    reached, taken, text = {}, {}, {}
    for path in reports:
        lines, branches, words = read_report(path)
        text.update(words)
        for number, ran in lines.items():
            reached[number] = reached.get(number, False) or ran
        for key, (true, false) in branches.items():
            was = taken.get(key, (False, False))
            taken[key] = (was[0] or true, was[1] or false)

    def code(number):
        line = text.get(number, "").strip()
        return line != "" and not line.startswith(("//", "#"))

    def after_assert(number):
        # Past blank lines, comments and the preprocessor's lines; and the
        # code after it was run, so that the zero is the macro's alone.
        before = number - 1
        while before in text and not code(before):
            before -= 1
        after = number + 1
        while after in text and not code(after):
            after += 1
        return (text.get(before, "").strip().startswith("assert(") and
                reached.get(after, False))

    def in_constexpr_function(number):
        # The function's first line is the last one before that starts in
        # the first column, its closing brace aside.
        for before in range(number, 0, -1):
            line = text.get(before, "")
            if re.match(r"^\S", line) and not line.startswith("}"):
                return line.startswith("constexpr ")
        return False

    faults, tools = [], []
    # A comment's or the preprocessor's line takes the count of the code
    # around it, which is told on its own.
    for number in sorted(n for n, ran in reached.items()
                         if not ran and code(n)):
        row = f"{source}:{number}: {text.get(number, '').strip()}"
        if after_assert(number):
            tools.append(row + "  (after an assert)")
        elif in_constexpr_function(number):
            tools.append(row + "  (a constexpr function)")
        else:
            faults.append(row)
    for (number, column), (true, false) in sorted(taken.items()):
        for way, was in (("true", true), ("false", false)):
            if not was:
                row = f"{source}:{number}:{column}: a branch never {way}"
                if in_constexpr_function(number):
                    tools.append(row + "  (a constexpr function)")
                else:
                    faults.append(row)
    for row in tools:
        print("zero by the tool:", row)
    for row in faults:
        print("never run:", row)
    print(f"{source}: {len(reached)} lines, {len(taken)} branches, "
          f"{len(faults)} never run")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
