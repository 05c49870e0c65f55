#!/usr/bin/env python3
"""An XML-RPC peer on 127.0.0.1 (Python's xmlrpc.server) for the XML-RPC codec's tests.

Usage: xmlrpc_test_server.py PORT_FILE [LIFETIME_SECONDS]
Methods: echo (returns its parameters as an array), kinds (the Python type of each parameter),
sample (one value of every kind, nested), fail (a fault with the given code and text), utf8 (the
UTF-8 bytes of each string parameter, and of each member name and value of a struct, as hex
digits: what the peer read, free of any re-encoding on the way back).
"""
import os
import sys
import time
import xmlrpc.client
from xmlrpc.server import SimpleXMLRPCServer


def kind(value):
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, int):
        return "int"
    if isinstance(value, float):
        return "double"
    if isinstance(value, str):
        return "string"
    if isinstance(value, xmlrpc.client.DateTime):
        return "dateTime.iso8601"
    if isinstance(value, list):
        return "array[" + ",".join(kind(v) for v in value) + "]"
    if isinstance(value, dict):
        members = "".join("{%s,%s}" % (k, kind(v)) for k, v in sorted(value.items()))
        return "{" + members + "}" if len(value) > 1 else (members or "{}")
    return type(value).__name__


def echo(*params):
    return list(params)


def kinds(*params):
    return [kind(p) for p in params]


def sample():
    return {
        "int": -42,
        "double": 2.5,
        "true": True,
        "false": False,
        "text": "a <&> \"quoted\" 'single' caf\u00e9 \u0416",
        "when": xmlrpc.client.DateTime("20040307T15:04:05"),
        "list": [1, ["nested", {"deep": 3}], {}],
        "empty": "",
    }


def utf8(*params):
    out = []
    for p in params:
        if isinstance(p, dict):
            for k, v in sorted(p.items()):
                out.append(k.encode("utf-8").hex())
                out.append(v.encode("utf-8").hex())
        else:
            out.append(p.encode("utf-8").hex())
    return out


def fail(code, text):
    raise xmlrpc.client.Fault(code, text)


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    server = SimpleXMLRPCServer(("127.0.0.1", 0), logRequests=False)
    for f in (echo, kinds, sample, utf8, fail):
        server.register_function(f)
    server.timeout = 0.5
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    deadline = time.time() + lifetime
    while time.time() < deadline:
        server.handle_request()


if __name__ == "__main__":
    main()
