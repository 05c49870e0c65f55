#!/usr/bin/env python3
"""A feed server and a mail server on 127.0.0.1 for the new-item actions' tests.

Usage: actions_test_server.py PORT_FILE [LIFETIME_SECONDS]
Writes the HTTP port to PORT_FILE once both servers listen; serves until stopped or the
lifetime ends. The mail server is Debian's aiosmtpd.

HTTP:
/feed                   an RSS 2.0 feed whose items test the actions (a "." body line, a line
                        starting with ".", non-ASCII text, an "&" in a link, a title with a
                        line break)
/favicon.ico            a 16x16 icon
/smtp-port              the mail server's port
/mail/count             how many messages the mail server took
/mail/last              the last message's content, as received after DATA
/mail/envelope          its MAIL FROM and RCPT TO addresses, one a line
/mail/parsed            the last message as Python's email package (policy=default) reads it,
                        one "name value" line each: from, to, date, message-id, mime, charset,
                        cte, defects (their count), subject (hex of its UTF-8), body (hex of
                        the decoded text's UTF-8), longest-header-line (its length), and for
                        from, to and reply-to: <name>-names (hex of each display name's UTF-8,
                        "-" for none) and <name>-addresses, comma-separated; "error <text>"
                        when it cannot be read
/slow-smtp-port         the port of a mail server that answers one byte every 10 seconds
/slow/connections       how many connections that server took
A recipient whose address starts with "refuse" is refused (550).
"""
import email
import email.policy
import os
import socket
import struct
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from aiosmtpd.controller import Controller

lock = threading.Lock()
mails = []
slow_connections = 0
SLOW_GREETING = b"220 slow.example.org ESMTP at its own pace\r\n"
SLOW_INTERVAL = 10


def slow_client(conn):
    with conn:
        try:
            for i in range(len(SLOW_GREETING)):
                conn.sendall(SLOW_GREETING[i:i + 1])
                time.sleep(SLOW_INTERVAL)
        except OSError:
            pass


def serve_slow(listener):
    global slow_connections
    while True:
        try:
            conn, _ = listener.accept()
        except OSError:
            return
        with lock:
            slow_connections += 1
        threading.Thread(target=slow_client, args=(conn,), daemon=True).start()


def icon_bytes():
    # One 16x16 32-bit image: header, directory entry, BITMAPINFOHEADER, pixels, AND mask.
    width = height = 16
    pixels = b"".join(struct.pack("<BBBB", (x * 16) & 255, (y * 16) & 255, 200, 255)
                      for y in range(height) for x in range(width))
    mask = b"\0" * (4 * height)
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0,
                       len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + pixels + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(image), 6 + 16)
    return header + entry + image


FEED = ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\"><channel>"
        "<title>Actions &amp; Co</title><link>http://example.org/?a=1&amp;b=2</link>"
        "<description>Feed for the actions</description>"
        "<item><title>Caf\u00e9 news</title><link>http://example.org/cafe?x=1&amp;y=2</link>"
        "<description>First line&lt;br&gt;.&lt;br&gt;.dotted start&lt;br&gt;QUIT"
        "</description></item>"
        "<item><title>Second &lt;b&gt;bold&lt;/b&gt; &amp; more</title>"
        "<link>http://example.org/second</link>"
        "<description>Plain &amp;amp; text</description></item>"
        "<item><title>Third</title><link>http://example.org/third</link></item>"
        "</channel></rss>\n").encode("utf-8")


class MailHandler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 5.1.1 mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with lock:
            mails.append((envelope.mail_from, list(envelope.rcpt_tos), envelope.content))
        return "250 Message accepted for delivery"


def parsed(content):
    try:
        message = email.message_from_bytes(content, policy=email.policy.default)
        body = message.get_content()
        defects = list(message.defects)
        for name in ("from", "to", "reply-to", "subject", "date", "message-id"):
            header = message[name]
            if header is not None:
                defects += list(header.defects)
        head = content.split(b"\r\n\r\n", 1)[0]
        mailboxes = []
        for name in ("from", "to", "reply-to"):
            header = message[name]
            found = header.addresses if header is not None else ()
            mailboxes.append(name + "-names " + (",".join(
                a.display_name.encode("utf-8").hex() or "-" for a in found) or "-"))
            mailboxes.append(name + "-addresses " + (",".join(a.addr_spec for a in found) or "-"))
        lines = [
            "from " + str(message["from"] or "-"),
            "to " + str(message["to"] or "-"),
            "date " + ("-" if message["date"] is None else message["date"].datetime.isoformat()),
            "message-id " + str(message["message-id"] or "-"),
            "mime " + str(message["mime-version"] or "-"),
            "charset " + str(message.get_content_charset() or "-"),
            "cte " + str(message["content-transfer-encoding"] or "-"),
            "defects %d" % len(defects),
            "subject " + (str(message["subject"] or "").encode("utf-8").hex() or "-"),
            "body " + (body.replace("\r\n", "\n").encode("utf-8").hex() or "-"),
            "longest-header-line %d" % max(len(line) for line in head.splitlines()),
        ] + mailboxes
        return "\n".join(lines)
    except Exception as error:  # the program's mail must never get here
        return "error " + repr(error)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    smtp_port = 0
    slow_port = 0

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path == "/feed":
            return self.reply(200, FEED, "text/xml; charset=utf-8")
        if path == "/favicon.ico":
            return self.reply(200, icon_bytes(), "image/x-icon")
        if path == "/smtp-port":
            return self.reply(200, str(Handler.smtp_port).encode())
        if path == "/slow-smtp-port":
            return self.reply(200, str(Handler.slow_port).encode())
        if path == "/slow/connections":
            with lock:
                return self.reply(200, str(slow_connections).encode())
        with lock:
            count = len(mails)
            last = mails[-1] if mails else None
        if path == "/mail/count":
            return self.reply(200, str(count).encode())
        if path == "/mail/last" and last:
            return self.reply(200, last[2], "application/octet-stream")
        if path == "/mail/parsed" and last:
            return self.reply(200, parsed(last[2]).encode("utf-8"))
        if path == "/mail/envelope" and last:
            return self.reply(200, "\n".join([last[0]] + last[1]).encode())
        return self.reply(404, b"not here")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    controller = Controller(MailHandler(), hostname="127.0.0.1", port=free_port())
    controller.start()
    Handler.smtp_port = controller.port
    slow = socket.socket()
    slow.bind(("127.0.0.1", 0))
    slow.listen(8)
    Handler.slow_port = slow.getsockname()[1]
    threading.Thread(target=serve_slow, args=(slow,), daemon=True).start()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    try:
        time.sleep(lifetime)
    finally:
        server.shutdown()
        controller.stop()


if __name__ == "__main__":
    main()
