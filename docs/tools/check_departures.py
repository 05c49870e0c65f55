#!/usr/bin/env python3
"""Checks docs/departures.md: one table, and every test a row names exists in tests/.

A row's last cell names suites (words ending in Test or Suite, found as a test file or a
fixture) and, in backticks, test cases ("Suite.Case", "Case", or "Suite.*"), found among the
TEST, TEST_F and TEST_P lines and the case tables' names of the test sources.
Usage: check_departures.py ROOT; exit status 1 with the missing names listed.
"""
import os
import re
import sys


def test_sources(root):
    for folder, _, files in os.walk(os.path.join(root, "tests")):
        for name in files:
            if name.endswith((".cpp", ".h", ".py", ".cmake", ".sh")):
                yield os.path.join(folder, name)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    path = os.path.join(root, "docs", "departures.md")
    lines = open(path, encoding="utf-8").read().splitlines()
    problems = []

    # The table: from its header to its last row, with nothing but rows between.
    start = next(i for i, l in enumerate(lines) if l.startswith("| Case |"))
    end = start
    while end + 1 < len(lines) and lines[end + 1].startswith("|"):
        end += 1
    for i in range(end + 1, len(lines)):
        if lines[i].startswith("|"):
            problems.append("line %d: a row stands outside the table (the table ends at line %d)"
                            % (i + 1, end + 1))

    files = set()
    text = []
    for source in test_sources(root):
        files.add(os.path.splitext(os.path.basename(source))[0])
        text.append(open(source, encoding="utf-8", errors="replace").read())
    text = "\n".join(text)
    suites = set(re.findall(r"\bTEST(?:_F|_P)?\(\s*(\w+)\s*,", text))
    suites |= set(re.findall(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:", text))
    suites |= set(re.findall(r"INSTANTIATE_TEST_SUITE_P\(\s*\w+\s*,\s*(\w+)", text))
    cases = set(re.findall(r"\bTEST(?:_F|_P)?\(\s*\w+\s*,\s*(\w+)\s*\)", text))
    known = files | suites | set(re.findall(r"\b\w+\b", text))

    for number in range(start + 2, end + 1):
        cells = [c.strip() for c in lines[number].strip().strip("|").split("|")]
        if len(cells) < 5:
            problems.append("line %d: a row of %d cells" % (number + 1, len(cells)))
            continue
        tests = cells[-1]
        named = re.findall(r"`([^`]+)`", tests)
        bare = re.sub(r"`[^`]+`", " ", tests)
        for word in re.findall(r"\b[A-Z]\w*(?:Test|Suite)\b", bare):
            if word not in files and word not in suites:
                problems.append("line %d: no test file or suite %s" % (number + 1, word))
        for name in named:
            for one in re.split(r",\s*", name):
                suite, _, case = one.rpartition(".")
                if case == "*":
                    if suite not in suites:
                        problems.append("line %d: no suite %s" % (number + 1, suite))
                elif case not in cases and case not in known:
                    problems.append("line %d: no test %s" % (number + 1, one))
                elif suite and suite not in suites and suite not in files:
                    problems.append("line %d: no suite %s" % (number + 1, suite))

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
