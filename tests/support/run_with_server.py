#!/usr/bin/env python3
"""Starts http_test_server.py on a free port of 127.0.0.1, runs a test program with the
port in GP_HTTP_TEST_PORT, and stops the server whatever the outcome.

Usage: run_with_http_server.py TIMEOUT_SECONDS COMMAND [ARGS...]
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    timeout = float(sys.argv[1])
    command = sys.argv[2:]
    with tempfile.TemporaryDirectory() as tmp:
        port_file = os.path.join(tmp, "port")
        server = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "http_test_server.py"), port_file,
             str(timeout + 10)],
            stdin=subprocess.DEVNULL)
        try:
            deadline = time.time() + 10
            while not os.path.exists(port_file):
                if time.time() > deadline or server.poll() is not None:
                    print("the test server did not start", file=sys.stderr)
                    return 1
                time.sleep(0.05)
            with open(port_file) as f:
                port = f.read().strip()
            env = dict(os.environ, GP_HTTP_TEST_PORT=port)
            try:
                return subprocess.run(command, env=env, stdin=subprocess.DEVNULL,
                                      timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                print("the test did not end within %g s" % timeout, file=sys.stderr)
                return 1
        finally:
            server.terminate()
            try:
                server.wait(5)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()


if __name__ == "__main__":
    sys.exit(main())
