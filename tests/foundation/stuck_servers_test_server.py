#!/usr/bin/env python3
"""Hostile and healthy HTTP servers on loopback addresses, for the tests of stuck calls.

Usage: stuck_servers_test_server.py PORT_FILE [LIFETIME_SECONDS]
Twenty hostile servers, on 127.0.0.2 to 127.0.0.21 at one port P, answer every request with a
long body that trickles one byte every half second until the client goes away. Healthy
servers answer a small feed at once: on 127.0.0.22 and 127.0.0.23 at port P (other hosts),
and on 127.0.0.2 and 127.0.0.3 at another port Q (the hostile hosts, another port).
At port P too: 127.0.0.30 answers every request with a redirect to the next of eighty servers
(127.0.0.100 to 127.0.0.179), which never finish their headers (one header byte every half
second); 127.0.0.40 holds its first request for /slow.xml ten seconds without a byte, then
answers it, and answers everything else at once.
PORT_FILE receives "P,Q" once every server listens. Every server ends with the lifetime.
"""
import os
import socket
import socketserver
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FEED = (b'<?xml version="1.0" encoding="utf-8"?>\n<rss version="2.0"><channel>'
        b'<title>Healthy</title><item><title>entry</title></item></channel></rss>\n')
HOSTILE = ["127.0.0.%d" % n for n in range(2, 22)]
HEALTHY_OTHER_HOSTS = ["127.0.0.22", "127.0.0.23"]
HEALTHY_OTHER_PORT = ["127.0.0.2", "127.0.0.3"]
ROTATING = "127.0.0.30"
HEADER_STALLERS = ["127.0.0.%d" % n for n in range(100, 180)]
HOLDING = "127.0.0.40"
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


class Rotating(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    lock = threading.Lock()
    turn = 0

    def log_message(self, *args):
        pass

    def do_GET(self):
        with Rotating.lock:
            target = HEADER_STALLERS[Rotating.turn % len(HEADER_STALLERS)]
            Rotating.turn += 1
        port = self.server.server_address[1]
        self.send_response(302)
        self.send_header("Location", "http://%s:%d/feed.xml" % (target, port))
        self.send_header("Content-Length", "0")
        self.end_headers()


class HeaderStaller(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        try:
            self.wfile.write(b"HTTP/1.1 200 OK\r\nX-Slow: ")
            self.wfile.flush()
            while not stopping.is_set():
                time.sleep(0.5)
                self.wfile.write(b"x")
                self.wfile.flush()
        except OSError:
            pass
        self.close_connection = True


class Holding(Healthy):
    lock = threading.Lock()
    held = False

    def do_GET(self):
        if self.path == "/slow.xml":
            with Holding.lock:
                hold = not Holding.held
                Holding.held = True
            if hold:
                stopping.wait(10)
        Healthy.do_GET(self)


class LoopbackServer(ThreadingHTTPServer):
    def server_bind(self):
        # The base class looks the address's name up, which takes long for each of a hundred.
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]


def serve(address, port, handler):
    server = LoopbackServer((address, port), handler)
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
            servers.append(serve(ROTATING, p, Rotating))
            for address in HEADER_STALLERS:
                servers.append(serve(address, p, HeaderStaller))
            servers.append(serve(HOLDING, p, Holding))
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
