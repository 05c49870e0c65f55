#!/usr/bin/env python3
"""A web-page server on 127.0.0.1 for the web and script columns' tests.

Usage: web_test_server.py PORT_FILE [LIFETIME_SECONDS]
Binds a free port, writes it to PORT_FILE and serves until stopped or the lifetime ends.

/list                   a page of list items at its current version (ETag per version; a
                        matching If-None-Match gets 304)
/watch                  a page without structure at its current version
/version?name=N&v=V     sets the version of page N ("list" or "watch")
/search?QUERY           one result heading per query parameter, "name=value" as received
/big                    a 64 KB page with its length, sent in 4 KB pieces
/slow                   a 1 MB page with its length, 1 KB every 20 ms until the client goes
/status?code=N          an empty reply with status N
/headers                a page listing the request's headers, one "name: value" line each
"""
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

lock = threading.Lock()
versions = {}

LISTS = {
    1: ["Alpha", "Bravo", "Charlie"],
    2: ["Delta", "Alpha", "Charlie"],
    3: ["Echo", "Delta"],
}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/html; charset=windows-1252")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

    def do_GET(self):
        url = urlsplit(self.path)
        q = {k: v[-1] for k, v in parse_qs(url.query).items()}
        path = url.path
        if path == "/version":
            with lock:
                versions[q["name"]] = int(q["v"])
            return self.reply(200, b"ok")
        if path in ("/list", "/watch"):
            name = path[1:]
            with lock:
                version = versions.get(name, 1)
            etag = '"%s-%d"' % (name, version)
            if self.headers.get("If-None-Match") == etag:
                self.send_response(304)
                self.send_header("ETag", etag)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            if name == "list":
                rows = "".join('<li><a href="/item/%s">%s</a></li>\n' % (t.lower(), t)
                               for t in LISTS.get(version, []))
                body = "<html><body><h1>List</h1><ul>\n%s</ul><p>footer</p></body></html>" % rows
            else:
                body = "<html><body>Watched page, version %d</body></html>" % version
            return self.reply(200, body.encode(), [("ETag", etag)])
        if path == "/big":
            body = b"".join(b"<p>line %05d</p>\n" % i for i in range(3900))[:65536]
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            for at in range(0, len(body), 4096):
                self.wfile.write(body[at:at + 4096])
                self.wfile.flush()
            return None
        if path == "/slow":
            size = 1 << 20
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            try:
                for _ in range(size // 1024):
                    self.wfile.write(b"x" * 1024)
                    self.wfile.flush()
                    time.sleep(0.02)
            except OSError:
                pass
            self.close_connection = True
            return None
        if path == "/status":
            return self.reply(int(q.get("code", "500")))
        if path == "/headers":
            body = "".join("%s: %s\n" % (k, v) for k, v in self.headers.items())
            return self.reply(200, body.encode())
        if path == "/search":
            parts = [p for p in url.query.split("&") if p]
            body = "<html><body><div id=r>%s</div></body></html>" % "".join(
                "<h3>%s</h3>" % p.replace("<", "&lt;") for p in parts)
            return self.reply(200, body.encode())
        return self.reply(404, b"not here")


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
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
