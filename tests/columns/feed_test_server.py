#!/usr/bin/env python3
"""A feed server on 127.0.0.1 for the update road's tests.

Usage: feed_test_server.py PORT_FILE [LIFETIME_SECONDS]
Binds a free port, writes it to PORT_FILE and serves until stopped or the lifetime ends.

/feed/NAME              the feed NAME at its current version (ETag and Last-Modified per
                        version; a matching If-None-Match or If-Modified-Since gets 304);
                        ?gzip=1 sends it gzip-encoded when the client accepts gzip
/version?name=N&v=V     sets the version of feed N (1 or 2)
/count?name=N           how many times feed N was fetched (any status)
/status/CODE            replies with that status and a short body
/bad                    a malformed XML document
/page                   an HTML page whose link tag names /feed/found
/moved?to=PATH          301 to PATH
/favicon.ico            a small icon
"""
import gzip
import sys
import threading
import time
from email.utils import formatdate
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

lock = threading.Lock()
versions = {}
counts = {}


def feed_text(name, version):
    items = [("Alpha", "/a"), ("Bravo", "/b"), ("Charlie", "/c"), ("Foxtrot", "/f")]
    if version == 2:
        items = [("Delta", "/d"), ("Echo", "/e"), ("Alpha", "/a"), ("Bravo renamed", "/b")]
    body = "".join(
        "<item><title>%s</title><link>http://example.org%s</link>"
        "<description>About %s &amp; more</description></item>" % (t, l, t) for t, l in items)
    return ('<?xml version="1.0" encoding="utf-8"?>\n<rss version="2.0"><channel>'
            "<title>Feed %s</title><link>http://example.org/</link>"
            "<description>Test feed</description>%s</channel></rss>\n" % (name, body)).encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        names = set()
        for name, value in headers:
            self.send_header(name, value)
            names.add(name.lower())
        if "content-type" not in names:
            self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

    def do_GET(self):
        url = urlsplit(self.path)
        q = {k: v[-1] for k, v in parse_qs(url.query).items()}
        path = url.path
        if path.startswith("/feed/"):
            name = path[len("/feed/"):]
            with lock:
                counts[name] = counts.get(name, 0) + 1
                version = versions.get(name, 1)
            etag = '"%s-v%d"' % (name, version)
            modified = formatdate(1_700_000_000 + version * 1000, usegmt=True)
            headers = [("Content-Type", "text/xml; charset=utf-8"), ("ETag", etag),
                       ("Last-Modified", modified)]
            if self.headers.get("If-None-Match") == etag or \
                    self.headers.get("If-Modified-Since") == modified:
                self.send_response(304)
                self.send_header("ETag", etag)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            data = feed_text(name, version)
            if q.get("gzip") and "gzip" in self.headers.get("Accept-Encoding", ""):
                data = gzip.compress(data)
                headers.append(("Content-Encoding", "gzip"))
            return self.reply(200, data, headers)
        if path == "/version":
            with lock:
                versions[q["name"]] = int(q["v"])
            return self.reply(200, b"ok")
        if path == "/count":
            with lock:
                n = counts.get(q["name"], 0)
            return self.reply(200, str(n).encode())
        if path.startswith("/status/"):
            return self.reply(int(path.rsplit("/", 1)[1]), b"status body")
        if path == "/bad":
            return self.reply(200, b'<?xml version="1.0"?><rss><channel><title>x</chan',
                              [("Content-Type", "text/xml")])
        if path == "/page":
            page = (b"<html><head><title>Home</title>"
                    b'<link rel="stylesheet" type="text/css" href="/style.css">'
                    b'<link rel="alternate" type="application/rss+xml" title="RSS" '
                    b'href="/feed/found"></head><body>Hello</body></html>')
            return self.reply(200, page, [("Content-Type", "text/html")])
        if path == "/moved":
            return self.reply(301, b"moved", [("Location", q.get("to", "/feed/moved"))])
        if path == "/trickle":
            # A feed one byte every two seconds: never slow enough for a receive time-out.
            # After ten seconds the connection closes, so a call given up on ends.
            until = time.monotonic() + 10
            with lock:
                counts["trickle"] = counts.get("trickle", 0) + 1
            data = feed_text("trickle", 1)
            try:
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.flush()
                for i in range(len(data)):
                    if time.monotonic() > until:
                        break
                    self.wfile.write(data[i:i + 1])
                    self.wfile.flush()
                    time.sleep(2)
            except OSError:
                pass
            self.close_connection = True
            return
        if path == "/favicon.ico":
            return self.reply(200, b"\0\0\1\0icon", [("Content-Type", "image/x-icon")])
        return self.reply(404, b"not here")


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    ThreadingHTTPServer.request_queue_size = 128
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    import os
    os.replace(port_file + ".tmp", port_file)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    time.sleep(lifetime)
    server.shutdown()


if __name__ == "__main__":
    main()
