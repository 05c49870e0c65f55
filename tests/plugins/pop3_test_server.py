#!/usr/bin/env python3
"""A small scripted POP3 server on 127.0.0.1:110 for the POP3 plug-in's tests.

Usage: pop3_test_server.py PORT_FILE [LIFETIME_SECONDS]
Binds 127.0.0.1:110 (the port the plug-in always uses; the tests run as root) and writes 110
to PORT_FILE, or writes 0 when the port cannot be bound so the tests say they are skipped.
Mailboxes (user / password):
  ann / s<cret&x   the messages of tests/data/plugins/mailbox in name order; TOP of a message
                   with an "X-Test-Broken" header is refused with -ERR
  big / big        700 generated messages with long subjects (more than 64 K of RSS text)
  letters / letters  five messages whose subjects are encoded words in UTF-8 (Q and B),
                   ISO-8859-1, KOI8-R and a charset nobody knows
  stop / stop      closes the listening socket: later connections are refused
The status lines of USER, PASS and TOP are written in lower case, as some servers do.
"""
import os
import socket
import socketserver
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MAILBOX = os.path.join(HERE, "..", "data", "plugins", "mailbox")


def load_mailbox():
    messages = []
    for name in sorted(os.listdir(MAILBOX)):
        with open(os.path.join(MAILBOX, name), "rb") as f:
            messages.append(f.read())
    return messages


def big_mailbox():
    return [("From: sender%d@example.org\r\nSubject: message %d %s\r\nDate: Mon, 02 Dec 2024 "
             "10:00:00 +0000\r\n\r\nbody\r\n" % (i, i, "s" * 100)).encode() for i in range(700)]


# Subjects in the charsets mail programs write, each a message of its own.
LETTER_SUBJECTS = [
    "=?UTF-8?Q?Caf=C3=A9_au_lait_=E2=82=AC5?=",
    "=?utf-8?B?0KHQstC+0LTQutCw?=",
    "=?ISO-8859-1?Q?Cr=E8me_br=FBl=E9e?=",
    "=?koi8-r?b?8NLJ?=",
    "=?x-unknown?Q?a=E9b?=",
]


def letters_mailbox():
    return [("From: =?utf-8?q?Zo=C3=A9?= <zoe%d@example.org>\r\nSubject: %s\r\n\r\nbody\r\n"
             % (i, subject)).encode() for i, subject in enumerate(LETTER_SUBJECTS)]


USERS = {"ann": ("s<cret&x", load_mailbox), "big": ("big", big_mailbox),
         "letters": ("letters", letters_mailbox)}
server = None


class Handler(socketserver.StreamRequestHandler):
    def send(self, line):
        self.wfile.write(line.encode("latin-1") + b"\r\n")
        self.wfile.flush()

    def handle(self):
        self.send("+OK scripted POP3 ready")
        user = None
        messages = None
        for raw in self.rfile:
            line = raw.decode("latin-1").rstrip("\r\n")
            command, _, arg = line.partition(" ")
            command = command.upper()
            if command == "USER":
                user = arg
                if user == "stop":
                    self.send("-ERR stopping")
                    threading.Thread(target=stop_listening).start()
                    return
                self.send("+ok user")
            elif command == "PASS":
                entry = USERS.get(user)
                if entry and entry[0] == arg:
                    messages = entry[1]()
                    self.send("+ok logged in")
                else:
                    self.send("-ERR wrong login")
            elif messages is None:
                self.send("-ERR log in first")
            elif command == "STAT":
                self.send("+OK %d %d" % (len(messages), sum(len(m) for m in messages)))
            elif command == "LIST":
                self.wfile.write(b"+OK listing\r\n" + b"".join(
                    b"%d %d\r\n" % (i + 1, len(m)) for i, m in enumerate(messages)) + b".\r\n")
                self.wfile.flush()
            elif command == "TOP":
                number = int(arg.split()[0])
                message = messages[number - 1] if 0 < number <= len(messages) else None
                if message is None or b"X-Test-Broken" in message:
                    self.send("-ERR no such message")
                    continue
                header = message.split(b"\r\n\r\n")[0] + b"\r\n\r\n"
                self.wfile.write(b"+ok top\r\n" + header + b".\r\n")
                self.wfile.flush()
            elif command == "QUIT":
                self.send("+OK bye")
                return
            else:
                self.send("-ERR unknown")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def stop_listening():
    server.shutdown()
    server.server_close()


def main():
    global server
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    try:
        server = Server(("127.0.0.1", 110), Handler)
    except OSError:
        with open(port_file, "w") as f:
            f.write("0")
        time.sleep(lifetime)
        return
    threading.Timer(lifetime, lambda: os._exit(0)).start()
    with open(port_file + ".tmp", "w") as f:
        f.write("110")
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()
    time.sleep(lifetime)


if __name__ == "__main__":
    main()
