#!/usr/bin/env python3
"""Starts a test server script on a free port of 127.0.0.1, runs a test program with the
port in the named environment variable, and stops the server whatever the outcome.

The server script takes two arguments: a file to write its port into once it listens, and
the number of seconds after which it ends on its own.

Usage: run_with_server.py SERVER_SCRIPT PORT_VARIABLE TIMEOUT_SECONDS COMMAND [ARGS...]
"""
import os
import subprocess
import sys
import tempfile
import time

def main():
    server_script = sys.argv[1]
    port_variable = sys.argv[2]
    timeout = float(sys.argv[3])
    command = sys.argv[4:]
    with tempfile.TemporaryDirectory() as tmp:
        port_file = os.path.join(tmp, "port")
        server = subprocess.Popen(
            [sys.executable, server_script, port_file,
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
            env = dict(os.environ, **{port_variable: port})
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
