#!/usr/bin/env python3
"""A file server on 127.0.0.1 for the download dialog's tests.

Usage: download_test_server.py PORT_FILE [LIFETIME_SECONDS]
Binds a free port, writes it to PORT_FILE and serves until stopped or the lifetime ends.

/sized     100,000 bytes with Content-Length
/unsized   100,000 bytes without Content-Length (the end of the body closes the connection)
/big       45 MB (47,185,920 bytes) with Content-Length
/slow      10 MB announced, sent 2,048 bytes every 20 ms
"""
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SMALL = bytes(range(256)) * 390 + bytes(160)  # 100,000 bytes
BIG_SIZE = 45 * 1024 * 1024


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def head(self, length):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.end_headers()

    def do_GET(self):
        try:
            if self.path == "/sized":
                self.head(len(SMALL))
                self.wfile.write(SMALL)
            elif self.path == "/unsized":
                self.head(None)
                self.wfile.write(SMALL)
            elif self.path == "/big":
                self.head(BIG_SIZE)
                block = b"x" * (1024 * 1024)
                for _ in range(BIG_SIZE // len(block)):
                    self.wfile.write(block)
            elif self.path == "/slow":
                self.head(10 * 1024 * 1024)
                deadline = time.time() + 60
                while time.time() < deadline:
                    self.wfile.write(b"s" * 2048)
                    self.wfile.flush()
                    time.sleep(0.02)
            else:
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    timer = threading.Timer(lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()


if __name__ == "__main__":
    main()
