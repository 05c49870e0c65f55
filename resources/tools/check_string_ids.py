#!/usr/bin/env python3
"""Checks that no string id is given twice across the resource scripts: the resource compiler
refuses a second text for an id, and a language file's text for an id would reach the wrong
place. Reads every resources/*.rc's STRINGTABLE entries and resolves their names through the
#defines of resources/*.h.

    check_string_ids.py resources        exits 1 and lists the collisions when there are any
"""
import glob
import os
import re
import sys

DEFINE = re.compile(r'^\s*#define\s+(\w+)\s+\(?\s*([\w+\- ]+?)\s*\)?\s*(?://.*)?$')
ENTRY = re.compile(r'^\s*([A-Za-z_]\w*|\d+)\s*,?\s*"')


def read_defines(folder):
    names = {}
    for header in sorted(glob.glob(os.path.join(folder, '*.h'))):
        for line in open(header, encoding='latin-1'):
            m = DEFINE.match(line)
            if m:
                names[m.group(1)] = m.group(2)
    return names


def resolve(token, names, depth=0):
    token = token.strip()
    if re.fullmatch(r'\d+', token):
        return int(token)
    if re.fullmatch(r'0x[0-9a-fA-F]+', token):
        return int(token, 16)
    if depth > 10:
        return None
    m = re.fullmatch(r'(\w+)\s*([+-])\s*(\w+)', token)
    if m:
        a, b = resolve(m.group(1), names, depth + 1), resolve(m.group(3), names, depth + 1)
        if a is None or b is None:
            return None
        return a + b if m.group(2) == '+' else a - b
    if token in names:
        return resolve(names[token], names, depth + 1)
    return None


def string_entries(path):
    inside = False
    for number, line in enumerate(open(path, encoding='latin-1'), 1):
        stripped = line.strip()
        if stripped.startswith('STRINGTABLE'):
            inside = True
            continue
        if inside and stripped == 'END':
            inside = False
            continue
        if inside and stripped not in ('BEGIN', '{') and not stripped.startswith('//'):
            m = ENTRY.match(line)
            if m:
                yield number, m.group(1)


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    names = read_defines(folder)
    seen = {}
    problems = []
    for rc in sorted(glob.glob(os.path.join(folder, '*.rc'))):
        for number, token in string_entries(rc):
            value = resolve(token, names)
            where = '%s:%d %s' % (os.path.basename(rc), number, token)
            if value is None:
                problems.append('unresolved id: ' + where)
            elif value in seen:
                problems.append('string %d twice: %s and %s' % (value, seen[value], where))
            else:
                seen[value] = where
    for p in problems:
        print(p)
    print('%d string ids, %d problems' % (len(seen), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
