#!/usr/bin/env python3
"""A small HTTP/1.1 server on 127.0.0.1 for the HTTP client's tests.

Usage: http_test_server.py PORT_FILE [LIFETIME_SECONDS]
Binds a free port, writes it to PORT_FILE, and serves until stopped or until the lifetime
ends. Every request is recorded; GET /log returns the records
(request line, headers, a blank line, the body) and /log?clear=1 empties them.
The paths below drive the replies the tests need.
"""
import base64
import gzip
import sys
import threading
import time
from email.utils import formatdate
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

FEED = (b'<?xml version="1.0" encoding="utf-8"?>\n<rss version="2.0"><channel>'
        b'<title>Loopback</title>' + b'<item><title>entry</title></item>' * 50 +
        b'</channel></rss>\n')
ETAG = '"v1-loopback"'
LAST_MODIFIED = formatdate(1_700_000_000, usegmt=True)

records = []
records_lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body=b""):
        with records_lock:
            records.append({
                "method": self.command,
                "path": self.path,
                "headers": [[k, v] for k, v in self.headers.items()],
                "body": body.decode("latin-1"),
            })

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        names = set()
        for name, value in headers:
            self.send_header(name, value)
            names.add(name.lower())
        if "content-type" not in names:
            self.send_header("Content-Type", "text/plain")
        if "content-length" not in names:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD" and body:
            self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length) if length else b""
        self.record(body)
        self.route(body)

    def do_GET(self):
        self.record()
        self.route(b"")

    def route(self, body):
        url = urlsplit(self.path)
        q = {k: v[-1] for k, v in parse_qs(url.query).items()}
        path = url.path
        if path == "/log":
            with records_lock:
                done = records[:-1]  # not this request itself
                data = "".join(
                    "%s %s\n%s\n%s\n" % (r["method"], r["path"],
                                           "".join("%s: %s\n" % (k, v) for k, v in r["headers"]),
                                           r["body"]) for r in done).encode("latin-1")
                if q.get("clear"):
                    records.clear()
            return self.reply(200, data)
        if path == "/echo":
            text = "%s %s\n" % (self.command, self.path)
            text += "".join("%s: %s\n" % (k, v) for k, v in self.headers.items())
            return self.reply(200, text.encode("latin-1") + b"\n" + body)
        if path == "/feed":
            headers = [("Content-Type", q.get("ct", "text/xml; charset=utf-8")),
                       ("ETag", ETAG), ("Last-Modified", LAST_MODIFIED)]
            if self.headers.get("If-None-Match") == ETAG or \
                    self.headers.get("If-Modified-Since") == LAST_MODIFIED:
                self.send_response(304)
                for h in headers[1:]:
                    self.send_header(*h)
                self.end_headers()
                return
            data = FEED
            if q.get("gzip") and "gzip" in self.headers.get("Accept-Encoding", ""):
                data = gzip.compress(FEED)
                headers.append(("Content-Encoding", "gzip"))
            return self.reply(200, data, headers)
        if path == "/redirect":
            return self.reply(int(q.get("code", "302")), b"moved",
                              [("Location", q.get("to", "/echo"))])
        if path == "/nolocation":
            return self.reply(int(q.get("code", "301")), b"moved")
        if path == "/loop":
            return self.reply(302, b"again", [("Location", "loop")])
        if path.startswith("/hops/"):
            left = int(path.rsplit("/", 1)[1])
            if left == 0:
                return self.reply(200, b"arrived")
            return self.reply(302, b"", [("Location", "/hops/%d" % (left - 1))])
        if path == "/auth":
            expected = "Basic " + base64.b64encode(b"reader:s3cret").decode()
            if self.headers.get("Authorization") == expected:
                return self.reply(200, b"welcome")
            return self.reply(401, b"who are you",
                              [("WWW-Authenticate", 'Basic realm="loopback"')])
        if path == "/status":
            code = int(q.get("code", "200"))
            return self.reply(code, b"" if code in (204, 304) else b"status body")
        if path == "/cut":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "100000")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"x" * 1000)
            self.wfile.flush()
            self.close_connection = True
            return
        if path == "/slow":
            time.sleep(float(q.get("delay", "5")))
            return self.reply(int(q.get("code", "200")), b"late")
        if path == "/trickle":
            # One byte at a time, each well within any receive time-out, in the status line
            # ("part=head") or in the body, for "for" seconds (then the connection closes).
            interval = float(q.get("interval", "1"))
            until = time.monotonic() + float(q.get("for", "10"))
            data = b"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"
            try:
                if q.get("part") != "head":
                    self.wfile.write(data)
                    self.wfile.flush()
                    data = b"t" * 100000
                for i in range(len(data)):
                    if time.monotonic() > until:
                        break
                    self.wfile.write(data[i:i + 1])
                    self.wfile.flush()
                    time.sleep(interval)
            except OSError:
                pass
            self.close_connection = True
            return
        if path == "/cookies":
            self.send_response(302)
            self.send_header("Set-Cookie", "a=1; Path=/")
            self.send_header("Set-Cookie", "b=2")
            self.send_header("Location", "/echo")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path == "/range":
            data = bytes(i % 251 for i in range(int(q.get("size", "50000"))))
            rng = self.headers.get("Range", "")
            if rng.startswith("bytes=0-"):
                last = min(int(rng[8:]), len(data) - 1)
                return self.reply(206, data[:last + 1], [
                    ("Content-Range", "bytes 0-%d/%d" % (last, len(data)))])
            return self.reply(200, data)
        if path == "/big":
            size = int(q.get("size", "1000"))
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if not q.get("nolength"):
                self.send_header("Content-Length", str(size))
            else:
                self.send_header("Connection", "close")
                self.close_connection = True
            self.end_headers()
            block = b"z" * 65536
            sent = 0
            try:
                while sent < size:
                    part = block[:min(len(block), size - sent)]
                    self.wfile.write(part)
                    sent += len(part)
            except OSError:
                pass
            return
        return self.reply(404, b"no such path")


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    # Whatever happens to the test, the server does not outlive its lifetime.
    threading.Timer(lifetime, server.shutdown).start()
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    import os
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
