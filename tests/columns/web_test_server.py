#!/usr/bin/env python3
"""A web-page server on 127.0.0.1 for the web and script columns' tests.

Usage: web_test_server.py PORT_FILE [LIFETIME_SECONDS]
Binds a free port, writes it to PORT_FILE and serves until stopped or the lifetime ends.

/list                   a page of list items at its current version (ETag per version; a
                        matching If-None-Match gets 304)
/watch                  a page without structure at its current version
/version?name=N&v=V     sets the version of page N ("list" or "watch")
/search?QUERY           one result heading per query parameter, "name=value" as received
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
