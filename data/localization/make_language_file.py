#!/usr/bin/env python3
"""Builds a language file from the program's resources and a table of translated texts.

The table (UTF-8, one "English<TAB>translation" pair a line, '#' starts a comment line) is keyed
by a resource text exactly as the .rc files write it (escapes such as \\n and \\t included).
Every string-table entry, menu item and dialog text whose English text the table holds is
written in the target code page, percent-encoded, into the language file the program reads at
start-up. Menus are written whole (untranslated items keep their English text) because the
program relabels them by position.

The table is checked before anything is written: it must be valid UTF-8, each translation must
fit the target code page, must not be text that was already mis-decoded once (UTF-8 read as the
code page), and must keep the printf conversions and the accelerator text after a tab of its
English text. Any fault stops the script with a non-zero status.

Usage: make_language_file.py RC_FILE TABLE OUTPUT [--codepage cp1251] [--list-untranslated]
"""
import argparse
import os
import re
import sys

STRING_LITERAL = re.compile(r'"((?:[^"\\]|\\.|"")*)"')
CONVERSION = re.compile(r'%[-+ #0-9.]*[sdiuxXcf%]')
CONTROL_KEYWORDS = ('LTEXT', 'RTEXT', 'CTEXT', 'EDITTEXT', 'PUSHBUTTON', 'DEFPUSHBUTTON',
                    'GROUPBOX', 'AUTOCHECKBOX', 'CHECKBOX', 'AUTORADIOBUTTON', 'RADIOBUTTON',
                    'COMBOBOX', 'LISTBOX', 'CONTROL', 'SCROLLBAR', 'ICON', 'STATE3',
                    'AUTO3STATE', 'PUSHBOX')
CONTROL_START = re.compile(r'^\s*(' + '|'.join(CONTROL_KEYWORDS) + r')\b')
# Identifiers that the platform's headers define.
# Commands of popups that the program fills before it relabels the menu (the search scripts of
# "Services"): such a popup keeps its text translated but its items unlisted, since its items
# are no longer the resource's when the translation is applied by position.
FILLED_BEFORE_TRANSLATION = range(40800, 41000)
PLATFORM_IDS = {'IDOK': 1, 'IDCANCEL': 2, 'IDABORT': 3, 'IDRETRY': 4, 'IDIGNORE': 5,
                'IDYES': 6, 'IDNO': 7, 'IDCLOSE': 8, 'IDHELP': 9, 'IDC_STATIC': -1}


class Fault(Exception):
    pass


def unescape(literal):
    """The text an .rc string literal stands for."""
    out = []
    i = 0
    while i < len(literal):
        c = literal[i]
        if c == '"' and literal[i + 1:i + 2] == '"':
            out.append('"')
            i += 2
            continue
        if c == '\\' and i + 1 < len(literal):
            n = literal[i + 1]
            out.append({'n': '\n', 't': '\t', 'r': '\r', '\\': '\\', '"': '"', 'a': '\a'}.get(
                n, '\\' + n))
            i += 2
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def read_lines(path, seen):
    """The lines of an .rc file with the files it includes (our own .rc and .h) in place."""
    path = os.path.normpath(path)
    if path in seen:
        return []
    seen.add(path)
    lines = []
    folder = os.path.dirname(path)
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = re.match(r'\s*#include\s+"([^"]+)"', line)
            if m:
                included = os.path.join(folder, m.group(1))
                if os.path.exists(included):
                    lines.extend(read_lines(included, seen))
                continue
            lines.append(line.rstrip('\n'))
    return lines


class Resources:
    def __init__(self, lines):
        self.defines = dict(PLATFORM_IDS)
        raw = {}
        for line in lines:
            m = re.match(r'\s*#define\s+(\w+)\s+\(?\s*([-\w]+)\s*\)?', line)
            if m:
                raw[m.group(1)] = m.group(2)
        for name in raw:
            value = self._resolve(raw, name, 0)
            if value is not None:
                self.defines[name] = value
        self.strings = []   # (id, literal)
        self.menus = []     # (id, [items]); item: ('command', id, literal) | ('separator',)
                            # | ('popup', literal, [items])
        self.dialogs = []   # (id, caption literal or None, [(control id, literal)])
        self._parse([l for l in lines if not l.lstrip().startswith('#')])

    def _resolve(self, raw, name, depth):
        value = raw.get(name)
        if value is None or depth > 20:
            return PLATFORM_IDS.get(name)
        try:
            return int(value, 0)
        except ValueError:
            return self._resolve(raw, value, depth + 1)

    def ident(self, token):
        token = token.strip()
        try:
            return int(token, 0)
        except ValueError:
            pass
        if token not in self.defines:
            raise Fault('unknown resource id %s' % token)
        return self.defines[token]

    def _parse(self, lines):
        i = 0
        while i < len(lines):
            words = lines[i].split()
            if len(words) >= 1 and words[0] == 'STRINGTABLE':
                i = self._strings(lines, i + 1)
            elif len(words) >= 2 and words[1] == 'MENU':
                items, i = self._menu(lines, i + 1)
                self.menus.append((self.ident(words[0]), items))
            elif len(words) >= 2 and words[1] in ('DIALOG', 'DIALOGEX'):
                i = self._dialog(lines, i + 1, self.ident(words[0]))
            else:
                i += 1

    def _block(self, lines, i):
        """Lines between BEGIN and its END (first line index after END)."""
        while lines[i].strip() not in ('BEGIN', '{'):
            i += 1
        depth = 0
        body = []
        while i < len(lines):
            s = lines[i].strip()
            if s in ('BEGIN', '{'):
                depth += 1
                if depth > 1:
                    body.append(lines[i])
            elif s in ('END', '}'):
                depth -= 1
                if depth == 0:
                    return body, i + 1
                body.append(lines[i])
            else:
                body.append(lines[i])
            i += 1
        raise Fault('block without END')

    def _strings(self, lines, i):
        body, i = self._block(lines, i)
        for line in body:
            m = re.match(r'\s*(\w+)\s*,?\s*' + STRING_LITERAL.pattern, line)
            if m:
                self.strings.append((self.ident(m.group(1)), m.group(2)))
        return i

    def _menu(self, lines, i):
        body, i = self._block(lines, i)
        return self._menu_items(body), i

    def _menu_items(self, body):
        items = []
        j = 0
        while j < len(body):
            s = body[j].strip()
            if s.startswith('POPUP'):
                literal = STRING_LITERAL.search(s).group(1)
                sub, j = self._block(body, j + 1)
                items.append(('popup', literal, self._menu_items(sub)))
                continue
            if s.startswith('MENUITEM'):
                if 'SEPARATOR' in s.split():
                    items.append(('separator',))
                else:
                    m = STRING_LITERAL.search(s)
                    rest = s[m.end():].lstrip(' ,').split(',')[0]
                    items.append(('command', self.ident(rest), m.group(1)))
            j += 1
        return items

    def _dialog(self, lines, i, dialog_id):
        caption = None
        while lines[i].strip() not in ('BEGIN', '{'):
            m = re.match(r'\s*CAPTION\s+' + STRING_LITERAL.pattern, lines[i])
            if m:
                caption = m.group(1)
            i += 1
        body, i = self._block(lines, i)
        statements = []
        for line in body:
            if CONTROL_START.match(line) or not statements:
                statements.append(line.strip())
            else:
                statements[-1] += ' ' + line.strip()
        controls = []
        for s in statements:
            keyword = CONTROL_START.match(s)
            if not keyword:
                continue
            rest = s[keyword.end():].strip()
            m = STRING_LITERAL.match(rest)
            if not m:
                continue  # edit boxes, lists: no text of their own
            literal = m.group(1)
            control = self.ident(rest[m.end():].lstrip(' ,').split(',')[0])
            if control != -1 and literal:
                controls.append((control, literal))
        self.dialogs.append((dialog_id, caption, controls))
        return i


def read_table(path, codepage):
    with open(path, 'rb') as f:
        data = f.read()
    if data.startswith(b'\xef\xbb\xbf'):
        data = data[3:]
    try:
        text = data.decode('utf-8', errors='strict')
    except UnicodeDecodeError as e:
        raise Fault('%s: not UTF-8 at byte %d' % (path, e.start))
    table = {}
    for number, line in enumerate(text.split('\n'), 1):
        line = line.rstrip('\r')
        if not line.strip() or line.lstrip().startswith('#'):
            continue
        parts = line.split('\t')
        if len(parts) != 2 or not parts[0] or not parts[1]:
            raise Fault('%s:%d: expected "English<TAB>translation"' % (path, number))
        english, translated = parts
        where = '%s:%d' % (path, number)
        check_translation(english, translated, codepage, where)
        if english in table and table[english] != translated:
            raise Fault('%s: "%s" translated twice' % (where, english))
        table[english] = translated
    return table


def check_translation(english, translated, codepage, where):
    if '\ufffd' in translated or '\ufeff' in translated:
        raise Fault('%s: replacement or byte-order character in the translation' % where)
    if any(ord(c) < 32 for c in translated):
        raise Fault('%s: control character in the translation (write \\n, \\t)' % where)
    try:
        encoded = unescape(translated).encode(codepage)
    except UnicodeEncodeError as e:
        raise Fault('%s: "%s" has no %s form' % (where, translated[e.start:e.end], codepage))
    # Text already mis-decoded once (UTF-8 bytes read as the code page) encodes back to valid
    # UTF-8 with letters beyond ASCII.
    if any(b >= 0x80 for b in encoded):
        try:
            encoded.decode('utf-8')
            raise Fault('%s: "%s" looks like UTF-8 read as %s' % (where, translated, codepage))
        except UnicodeDecodeError:
            pass
    if not re.search('[\u0400-\u04ff]', translated):
        raise Fault('%s: the translation of "%s" has no Cyrillic letter' % (where, english))
    if CONVERSION.findall(english) != CONVERSION.findall(translated):
        raise Fault('%s: printf conversions differ from "%s"' % (where, english))
    if '\\t' in english and english.split('\\t', 1)[1] != translated.split('\\t', 1)[-1]:
        raise Fault('%s: the accelerator text after \\t must stay as in "%s"' % (where, english))
    if translated.replace('&&', '').count('&') > 1:
        raise Fault('%s: more than one accelerator mark' % where)


def encode(literal, table, codepage):
    """A text as the language file holds it: code-page bytes, percent-encoded."""
    text = unescape(table.get(literal, literal))
    out = []
    for b in text.encode(codepage):
        if 0x20 <= b < 0x7f and chr(b) not in '%"<>&\'':
            out.append(chr(b))
        else:
            out.append('%%%02X' % b)
    return ''.join(out)


def write_menu_items(out, items, table, codepage, indent, used):
    for item in items:
        pad = '  ' * indent
        if item[0] == 'separator':
            out.append('%s<separator/>' % pad)
        elif item[0] == 'command':
            used.add(item[2])
            out.append('%s<command value="%d" text="%s"/>' % (pad, item[1],
                                                            encode(item[2], table, codepage)))
        else:
            used.add(item[1])
            text = encode(item[1], table, codepage)
            if any(sub[0] == 'command' and sub[1] in FILLED_BEFORE_TRANSLATION
                   for sub in item[2]):
                out.append('%s<popup text="%s"/>' % (pad, text))
                continue
            out.append('%s<popup text="%s">' % (pad, text))
            write_menu_items(out, item[2], table, codepage, indent + 1, used)
            out.append('%s</popup>' % pad)


def build(resources, table, codepage):
    used = set()
    out = ['<?xml version="1.0" encoding="windows-1251"?>',
           '<!-- Made by data/localization/make_language_file.py; edit the table, not this. -->',
           '<language>', '  <strings>']
    for string_id, literal in resources.strings:
        if literal in table:
            used.add(literal)
            out.append('    <string value="%d" text="%s"/>' % (string_id,
                                                              encode(literal, table, codepage)))
    out.append('  </strings>')
    for menu_id, items in resources.menus:
        out.append('  <menu value="%d">' % menu_id)
        write_menu_items(out, items, table, codepage, 2, used)
        out.append('  </menu>')
    for dialog_id, caption, controls in resources.dialogs:
        translated = [(c, l) for c, l in controls if l in table]
        if not translated and caption not in table:
            continue
        used.update(l for _, l in translated)
        head = '  <dialog value="%d"' % dialog_id
        if caption is not None:
            used.add(caption)
            head += ' text="%s"' % encode(caption, table, codepage)
        out.append(head + '>')
        for control, literal in translated:
            out.append('    <control value="%d" text="%s"/>' % (control,
                                                               encode(literal, table, codepage)))
        out.append('  </dialog>')
    out.append('</language>')
    return '\r\n'.join(out) + '\r\n', used


def all_texts(resources):
    texts = [l for _, l in resources.strings]

    def walk(items):
        for item in items:
            if item[0] == 'command':
                texts.append(item[2])
            elif item[0] == 'popup':
                texts.append(item[1])
                walk(item[2])
    for _, items in resources.menus:
        walk(items)
    for _, caption, controls in resources.dialogs:
        if caption is not None:
            texts.append(caption)
        texts.extend(l for _, l in controls)
    return texts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('rc')
    parser.add_argument('table')
    parser.add_argument('output')
    parser.add_argument('--codepage', default='cp1251')
    parser.add_argument('--list-untranslated', action='store_true')
    args = parser.parse_args()
    try:
        resources = Resources(read_lines(args.rc, set()))
        table = read_table(args.table, args.codepage)
        text, used = build(resources, table, args.codepage)
    except Fault as e:
        print('make_language_file: %s' % e, file=sys.stderr)
        return 1
    if args.list_untranslated:
        seen = set()
        for literal in all_texts(resources):
            if literal not in table and literal not in seen and re.search('[A-Za-z]', literal):
                seen.add(literal)
                print(literal)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, 'w', encoding='ascii', newline='') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
