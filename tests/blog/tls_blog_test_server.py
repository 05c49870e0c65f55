#!/usr/bin/env python3
"""An HTTPS server on 127.0.0.1 whose certificate is made out for another name, and a plain
HTTP server beside it that tells what the HTTPS one received.

Usage: tls_blog_test_server.py PORT_FILE [LIFETIME_SECONDS]
The certificate (self-signed, for "other.example") is made with the openssl tool in a
temporary folder. The HTTPS server records every request it gets (request line and body) and
answers a POST with an empty XML-RPC reply and a GET with a small feed. GET /log on the plain
server returns the records, one a line; /log?clear=1 empties them. PORT_FILE receives
"HTTPS_PORT,PLAIN_PORT" once both listen.
"""
import os
import ssl
import subprocess
import sys
import tempfile
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FEED = (b'<?xml version="1.0" encoding="utf-8"?>\n<rss version="2.0"><channel>'
        b'<title>Secure</title><item><title>entry</title></item></channel></rss>\n')
REPLY = (b'<?xml version="1.0"?><methodResponse><params><param><value><string>ok</string>'
         b'</value></param></params></methodResponse>')
records = []
records_lock = threading.Lock()


class Secure(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body=b""):
        with records_lock:
            records.append(self.requestline + " " + body.decode("utf-8", "replace"))

    def answer(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.record()
        self.answer(FEED, "application/rss+xml")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.record(self.rfile.read(length))
        self.answer(REPLY, "text/xml")


class Log(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with records_lock:
            body = "".join(r.replace("\n", " ") + "\n" for r in records).encode("utf-8")
            if "clear=1" in self.path:
                records.clear()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    with tempfile.TemporaryDirectory() as folder:
        key = os.path.join(folder, "key.pem")
        cert = os.path.join(folder, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                        "-keyout", key, "-out", cert, "-days", "30",
                        "-subj", "/CN=other.example",
                        "-addext", "subjectAltName=DNS:other.example"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        secure = ThreadingHTTPServer(("127.0.0.1", 0), Secure)
        secure.daemon_threads = True
        secure.socket = context.wrap_socket(secure.socket, server_side=True)
        plain = ThreadingHTTPServer(("127.0.0.1", 0), Log)
        plain.daemon_threads = True
    # Whatever happens to the test, the servers do not outlive their lifetime.
    threading.Timer(lifetime, secure.shutdown).start()
    threading.Thread(target=plain.serve_forever, daemon=True).start()
    with open(port_file + ".tmp", "w") as f:
        f.write("%d,%d" % (secure.server_address[1], plain.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    secure.serve_forever()


if __name__ == "__main__":
    main()
