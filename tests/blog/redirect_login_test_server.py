#!/usr/bin/env python3
"""Two HTTP servers for the tests of credentials and redirects: the first on 127.0.0.1 sends
every request on to the second, on 127.0.0.2, which asks for a Basic login and records all
it receives.

Usage: redirect_login_test_server.py PORT_FILE [LIFETIME_SECONDS]
PORT_FILE receives "FIRST_PORT,SECOND_PORT" once both listen.

The first server (127.0.0.1):
  /temporary/PATH  302 to http://127.0.0.2:SECOND/PATH
  /permanent/PATH  301 to http://127.0.0.2:SECOND/PATH
  (a POST's body is read and dropped before the answer)
  /log             the second server's records, one request a block (request line, headers,
                   body), ending in a line "--"; /log?clear=1 empties them
The second server (127.0.0.2): /public.xml answers a small feed; every other path answers
401 with a Basic challenge, or the feed when an Authorization header came.
"""
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

FEED = (b'<?xml version="1.0" encoding="utf-8"?>\n<rss version="2.0"><channel>'
        b'<title>Elsewhere</title><item><title>moved entry</title></item></channel></rss>\n')
records = []
records_lock = threading.Lock()
second_port = [0]


class Quiet(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, status, body=b"", kind="text/plain", extra=()):
        self.send_response(status)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class First(Quiet):
    def route(self):
        self.body()
        parts = urlsplit(self.path)
        if parts.path == "/log":
            with records_lock:
                text = "".join(records)
                if "clear" in parse_qs(parts.query):
                    records.clear()
            self.answer(200, text.encode("utf-8", "replace"))
            return
        for prefix, status in (("/temporary/", 302), ("/permanent/", 301)):
            if parts.path.startswith(prefix):
                target = "http://127.0.0.2:%d/%s" % (second_port[0], self.path[len(prefix):])
                self.answer(status, extra=(("Location", target),))
                return
        self.answer(404)

    do_GET = route
    do_POST = route


class Second(Quiet):
    def route(self):
        body = self.body()
        with records_lock:
            records.append("%s\n%s%s\n--\n" % (self.requestline, self.headers.as_string(),
                                                 body.decode("utf-8", "replace")))
        if urlsplit(self.path).path == "/public.xml" or self.headers.get("Authorization"):
            self.answer(200, FEED, "application/rss+xml")
            return
        self.answer(401, b"login", extra=(("WWW-Authenticate", 'Basic realm="elsewhere"'),))

    do_GET = route
    do_POST = route


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    first = ThreadingHTTPServer(("127.0.0.1", 0), First)
    second = ThreadingHTTPServer(("127.0.0.2", 0), Second)
    second_port[0] = second.server_address[1]
    for server in (first, second):
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
    with open(port_file + ".tmp", "w") as f:
        f.write("%d,%d" % (first.server_address[1], second_port[0]))
    os.replace(port_file + ".tmp", port_file)
    time.sleep(lifetime)


if __name__ == "__main__":
    main()
