#!/usr/bin/env python3
"""Writes keyboard.html, the keyboard help page, from the program's accelerator tables.

Every key of the main window's table (128) and of the blog editor's table (415) is listed with
the command it runs. The keys are read from the .rc files (with the files they include), so the
page always shows the keys the program has; each row also carries the table, the command id,
the virtual key and the modifier flags so that a test can check it against the built program.

Usage: make_keyboard_page.py RC_FILE OUTPUT
"""
import html
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'localization'))
from make_language_file import Fault, read_lines, Resources  # noqa: E402

# Flags of an ACCEL entry (FVIRTKEY, FSHIFT, FCONTROL, FALT).
FLAGS = {'VIRTKEY': 0x01, 'SHIFT': 0x04, 'CONTROL': 0x08, 'ALT': 0x10}
VIRTUAL_KEYS = {
    'VK_BACK': 0x08, 'VK_TAB': 0x09, 'VK_RETURN': 0x0D, 'VK_ESCAPE': 0x1B, 'VK_SPACE': 0x20,
    'VK_PRIOR': 0x21, 'VK_NEXT': 0x22, 'VK_END': 0x23, 'VK_HOME': 0x24, 'VK_LEFT': 0x25,
    'VK_UP': 0x26, 'VK_RIGHT': 0x27, 'VK_DOWN': 0x28, 'VK_INSERT': 0x2D, 'VK_DELETE': 0x2E,
    'VK_MULTIPLY': 0x6A, 'VK_ADD': 0x6B, 'VK_SUBTRACT': 0x6D, 'VK_DECIMAL': 0x6E,
    'VK_DIVIDE': 0x6F, 'VK_OEM_PLUS': 0xBB, 'VK_OEM_COMMA': 0xBC, 'VK_OEM_MINUS': 0xBD,
    'VK_OEM_PERIOD': 0xBE}
VIRTUAL_KEYS.update({'VK_F%d' % n: 0x6F + n for n in range(1, 25)})
KEY_NAMES = {0x08: 'Backspace', 0x09: 'Tab', 0x0D: 'Enter', 0x1B: 'Esc', 0x20: 'Space',
             0x21: 'Page Up', 0x22: 'Page Down', 0x23: 'End', 0x24: 'Home', 0x25: 'Left',
             0x26: 'Up', 0x27: 'Right', 0x28: 'Down', 0x2D: 'Insert', 0x2E: 'Delete',
             0x6A: 'Num *', 0x6B: 'Num +', 0x6D: 'Num -', 0x6E: 'Num Del', 0x6F: 'Num /',
             0xBB: '=', 0xBC: ',', 0xBD: '-', 0xBE: '.'}
KEY_NAMES.update({0x6F + n: 'F%d' % n for n in range(1, 25)})

# What each command does, by its id's name.
COMMANDS = {
    'ID_ACCEL_DELETE_SELECTED': 'Delete the selected feeds and groups',
    'ID_ACCEL_FIND_NEXT': 'Find the next match in the page',
    'ID_ACCEL_STOP_UPDATE': 'Stop updating the selected feeds',
    'ID_ACCEL_UPDATE': 'Update the selected feeds or group',
    'ID_ACCEL_MAXIMIZE_PREVIEW': 'Maximise the preview panel, or restore it',
    'ID_ACCEL_TEXT_SMALLER': 'Smaller text',
    'ID_ACCEL_TEXT_LARGER': 'Larger text',
    'ID_ACCEL_FILTER_0': 'Show all items of the last 15 minutes',
    'ID_ACCEL_FILTER_1': 'Show all items of the last hour',
    'ID_ACCEL_FILTER_2': 'Show all items of the last day',
    'ID_ACCEL_FILTER_3': 'Show unread items of the last 15 minutes',
    'ID_ACCEL_FILTER_4': 'Show unread items of the last hour',
    'ID_ACCEL_FILTER_5': 'Show unread items of the last day',
    'ID_ACCEL_FILTER_6': 'Show the latest 10 unread items',
    'ID_ACCEL_FILTER_7': 'Show the latest 100 unread items',
    'ID_ACCEL_FILTER_8': 'Show the flagged items',
    'ID_ACCEL_CLEAR_ALL_ITEMS': 'Clear all items of the selected feed',
    'ID_ACCEL_COPY_INSERT': 'Copy (the tree, the item list or the page, by focus)',
    'ID_ACCEL_COPY': 'Copy (the tree, the item list or the page, by focus)',
    'ID_ACCEL_SELECT_ALL': 'Blog editor: select all',
    'ID_ACCEL_BOLD': 'Blog editor: bold; elsewhere show the blog editor',
    'ID_ACCEL_DESCRIPTIONS': 'Show or hide descriptions in the item list',
    'ID_ACCEL_FIND': 'Find in the page',
    'ID_ACCEL_INSERT_IMAGE': 'Blog editor: insert an image',
    'ID_ACCEL_ITALIC': 'Blog editor: italic',
    'ID_ACCEL_PASTE_LINK': 'Blog editor: paste as a link',
    'ID_ACCEL_MARK_ALL_READ': 'Mark all items of the selection read',
    'ID_ACCEL_NEW_FEED': 'New RSS or Atom feed',
    'ID_ACCEL_ORDERED_LIST': 'Blog editor: numbered list',
    'ID_ACCEL_POST': 'Blog editor: post the entry',
    'ID_ACCEL_BLOCK_QUOTE': 'Blog editor: block quote',
    'ID_ACCEL_INSERT_TABLE': 'Blog editor: insert a table',
    'ID_ACCEL_UNDERLINE': 'Blog editor: underline; elsewhere mark all items unread',
    'ID_ACCEL_PASTE': 'Paste (an address into the tree adds a feed)',
    'ID_ACCEL_CLOSE_TAB': 'Close the browser tab',
    'ID_ACCEL_CUT': 'Blog editor: cut',
    'ID_ACCEL_CUT_SHIFT_DELETE': 'Blog editor: cut',
    'ID_ACCEL_UNDO': 'Blog editor: undo',
    'ID_ACCEL_UPDATE_ALL': 'Update all feeds',
    'ID_ACCEL_STOP_ALL': 'Stop all updates',
    'ID_ACCEL_PERSISTENT': 'Mark the selected item persistent, or not',
    'ID_ACCEL_MARK_READ': 'Mark the selected item read',
    'ID_ACCEL_MARK_UNREAD': 'Mark the selected item unread',
    'ID_ACCEL_THREE_PANEL': 'Three-panel layout',
    'ID_ACCEL_NEWSPAPER': 'Newspaper layout',
    'ID_ACCEL_FIND_ITEMS': 'Find items',
    'ID_ACCEL_BLOG_SELECTION': 'Blog the selected text of the page',
    'ID_ACCEL_MEMORIES': 'Show or hide the memories pane',
}
TABLES = [(128, 'Main window'), (415, 'Blog editor')]
# The blog editor's keys, for a resource file that does not have its table yet.
BLOG_EDITOR_KEYS = [(0x43, FLAGS['VIRTKEY'] | FLAGS['CONTROL'], 'ID_ACCEL_COPY'),
                    (0x46, FLAGS['VIRTKEY'] | FLAGS['CONTROL'], 'ID_ACCEL_FIND')]


def read_tables(lines, resources):
    """{table id: [(key, flags, command name)]} of every ACCELERATORS block."""
    tables = {}
    i = 0
    while i < len(lines):
        words = lines[i].split()
        if len(words) >= 2 and words[1] == 'ACCELERATORS':
            table = resources.ident(words[0])
            body, i = resources._block(lines, i + 1)
            entries = []
            for line in body:
                parts = [p.strip() for p in line.split(',') if p.strip()]
                if len(parts) < 2:
                    continue
                key = parts[0]
                if key.startswith('"'):
                    key = ord(key.strip('"')[0].upper())
                elif key in VIRTUAL_KEYS:
                    key = VIRTUAL_KEYS[key]
                else:
                    key = int(key, 0)
                flags = 0
                for word in parts[2:]:
                    if word not in FLAGS:
                        raise Fault('accelerator flag %s' % word)
                    flags |= FLAGS[word]
                if not flags & FLAGS['VIRTKEY']:
                    raise Fault('accelerator %s is not a virtual key' % line.strip())
                entries.append((key, flags, parts[1]))
            tables[table] = entries
        else:
            i += 1
    return tables


def key_text(key, flags):
    names = []
    if flags & FLAGS['CONTROL']:
        names.append('Ctrl')
    if flags & FLAGS['ALT']:
        names.append('Alt')
    if flags & FLAGS['SHIFT']:
        names.append('Shift')
    names.append(KEY_NAMES.get(key, chr(key) if 0x30 <= key <= 0x5A else '0x%02X' % key))
    return '+'.join(names)


def describe(name):
    if name in COMMANDS:
        return COMMANDS[name]
    words = name.replace('ID_ACCEL_', '').replace('ID_', '').lower().split('_')
    return ' '.join(words).capitalize()


def build(tables, resources):
    out = ['<!DOCTYPE html>', '<html>', '<head>',
           '<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">',
           '<title>Glimmerpost keyboard</title>',
           '<style>',
           'body { font: 10pt Tahoma, Verdana, sans-serif; margin: 16px; }',
           'table { border-collapse: collapse; margin-bottom: 18px; }',
           'th { background: #dce8f5; text-align: left; }',
           'th, td { border: 1px solid #b8c8dc; padding: 3px 10px; }',
           'tr:nth-child(odd) td { background: #f0faff; }',
           'td.key { white-space: nowrap; font-weight: bold; }',
           '</style>', '</head>', '<body>', '<h1>Keyboard</h1>']
    for table, title in TABLES:
        entries = tables.get(table)
        if entries is None and table == 415:
            entries = BLOG_EDITOR_KEYS
        if not entries:
            continue
        out.append('<h2>%s</h2>' % html.escape(title))
        out.append('<table>')
        out.append('<tr><th>Keys</th><th>Command</th></tr>')
        for key, flags, name in entries:
            out.append('<tr data-table="%d" data-id="%d" data-key="%d" data-flags="%d">'
                       '<td class="key">%s</td><td>%s</td></tr>' % (
                           table, resources.ident(name), key, flags,
                           html.escape(key_text(key, flags)), html.escape(describe(name))))
        out.append('</table>')
    out += ['</body>', '</html>']
    return '\r\n'.join(out) + '\r\n'


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        lines = read_lines(sys.argv[1], set())
        resources = Resources(lines)
        text = build(read_tables([l for l in lines if not l.lstrip().startswith('#')],
                                 resources), resources)
    except Fault as e:
        print('make_keyboard_page: %s' % e, file=sys.stderr)
        return 1
    with open(sys.argv[2], 'w', encoding='ascii', newline='') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
