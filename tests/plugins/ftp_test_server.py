#!/usr/bin/env python3
"""An FTP server on 127.0.0.1 for the FTP plug-in's tests (Debian's python3-pyftpdlib).

Usage: ftp_test_server.py PORT_FILE [LIFETIME_SECONDS]
Serves a copy of tests/data/plugins/ftp with two folders added: "emptydir" (no entries) and
"many" (100 files with long names, more than 64 K of RSS text). Users: "reader" with the password "p<ss&w",
and anonymous. Passive and active transfers. Logging in as "stop" ends the server: later
connections are refused.
"""
import logging
import os
import shutil
import sys
import tempfile
import time

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "..", "data", "plugins", "ftp")
stop_requested = False


class Authorizer(DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        global stop_requested
        if username == "stop":
            stop_requested = True
            raise AuthenticationFailed("stopping")
        return super().validate_authentication(username, password, handler)


def main():
    logging.basicConfig(level=logging.ERROR)
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    root = tempfile.mkdtemp()
    try:
        served = os.path.join(root, "ftp")
        shutil.copytree(FIXTURE, served)
        os.mkdir(os.path.join(served, "emptydir"))
        many = os.path.join(served, "many")
        os.mkdir(many)
        for i in range(100):
            with open(os.path.join(many, "file-%03d-%s.txt" % (i, "n" * 230)), "w") as f:
                f.write("x" * i)
        authorizer = Authorizer()
        authorizer.add_user("reader", "p<ss&w", served, perm="elr")
        authorizer.add_anonymous(served, perm="elr")
        handler = FTPHandler
        handler.authorizer = authorizer
        handler.permit_foreign_addresses = True
        server = FTPServer(("127.0.0.1", 0), handler)
        with open(port_file + ".tmp", "w") as f:
            f.write(str(server.address[1]))
        os.replace(port_file + ".tmp", port_file)
        deadline = time.time() + lifetime
        while not stop_requested and time.time() < deadline:
            server.serve_forever(timeout=0.2, blocking=False, handle_exit=False)
        server.close_all()
        while time.time() < deadline:
            time.sleep(0.5)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
