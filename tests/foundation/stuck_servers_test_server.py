#!/usr/bin/env python3
"""Hostile and healthy HTTP servers on loopback addresses, for the tests of stuck calls.

Usage: stuck_servers_test_server.py PORT_FILE [LIFETIME_SECONDS]
Twenty hostile servers, on 127.0.0.2 to 127.0.0.21 at one port P, answer every request with a
long body that trickles one byte every half second until the client goes away. Healthy
servers answer a small feed at once: on 127.0.0.22 and 127.0.0.23 at port P (other hosts),
and on 127.0.0.2 and 127.0.0.3 at another port Q (the hostile hosts, another port).
PORT_FILE receives "P,Q" once every server listens. Every server ends with the lifetime.
"""
import os
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FEED = (b'<?xml version="1.0" encoding="utf-8"?>\n<rss version="2.0"><channel>'
        b'<title>Healthy</title><item><title>entry</title></item></channel></rss>\n')
HOSTILE = ["127.0.0.%d" % n for n in range(2, 22)]
HEALTHY_OTHER_HOSTS = ["127.0.0.22", "127.0.0.23"]
HEALTHY_OTHER_PORT = ["127.0.0.2", "127.0.0.3"]
stopping = threading.Event()


class Hostile(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        try:
            self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\n"
                             b"Content-Length: 100000\r\nConnection: close\r\n\r\n<")
            self.wfile.flush()
            while not stopping.is_set():
                time.sleep(0.5)
                self.wfile.write(b" ")
                self.wfile.flush()
        except OSError:
            pass
        self.close_connection = True


class Healthy(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/rss+xml")
        self.send_header("Content-Length", str(len(FEED)))
        self.end_headers()
        self.wfile.write(FEED)


def serve(address, port, handler):
    server = ThreadingHTTPServer((address, port), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def free_port(address):
    with socket.socket() as s:
        s.bind((address, 0))
        return s.getsockname()[1]


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    for attempt in range(20):
        servers = []
        try:
            p = free_port(HOSTILE[0])
            q = free_port(HEALTHY_OTHER_PORT[0])
            if p == q:
                continue
            for address in HOSTILE:
                servers.append(serve(address, p, Hostile))
            for address in HEALTHY_OTHER_HOSTS:
                servers.append(serve(address, p, Healthy))
            for address in HEALTHY_OTHER_PORT:
                servers.append(serve(address, q, Healthy))
            break
        except OSError:
            for server in servers:
                server.shutdown()
                server.server_close()
    else:
        sys.exit("no common free port")
    with open(port_file + ".tmp", "w") as f:
        f.write("%d,%d" % (p, q))
    os.replace(port_file + ".tmp", port_file)
    # Whatever happens to the test, the servers do not outlive their lifetime.
    time.sleep(lifetime)
    stopping.set()


if __name__ == "__main__":
    main()
