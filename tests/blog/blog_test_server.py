#!/usr/bin/env python3
"""A blog service on 127.0.0.1 (Python's xmlrpc.server) for the blog posting tests.

Usage: blog_test_server.py PORT_FILE [LIFETIME_SECONDS]

Methods: blogger.getUsersBlogs, blogger.newPost, mt.getCategoryList, mt.setPostCategories and
LJ.XMLRPC.postevent, each recorded as it arrived: "method(kind:value,...)", a struct as
"{name=kind:value,...}" in the order of its members. test.received returns the records since
the last test.reset, test.raw the request bodies as they arrived (bytes as hex digits, the test
calls left out; a body the server could not parse is there too). The user name steers failures: "badlogin" gets a fault from
blogger.getUsersBlogs, "badpost" a fault from blogger.newPost and LJ.XMLRPC.postevent,
"noblogs" an empty list of blogs; "slowlogin" and "slowpost" are answered SLOW_SECONDS after
their blogger.getUsersBlogs or blogger.newPost call has been recorded (requests are served
on threads, so test.received answers meanwhile). mt.setPostCategories refuses the category id
"13" with a fault. Any request to the path /fail500 is answered with HTTP 500.
"""
import os
import socketserver
import sys
import threading
import time
import xmlrpc.client
from xmlrpc.server import SimpleXMLRPCRequestHandler, SimpleXMLRPCServer

received = []
raw_bodies = []
received_lock = threading.Lock()
SLOW_SECONDS = 3


def describe(value):
    if isinstance(value, bool):
        return "boolean:%d" % int(value)
    if isinstance(value, int):
        return "int:%d" % value
    if isinstance(value, str):
        return "string:" + value
    if isinstance(value, list):
        return "[" + ",".join(describe(v) for v in value) + "]"
    if isinstance(value, dict):
        return "{" + ",".join("%s=%s" % (k, describe(v)) for k, v in value.items()) + "}"
    return type(value).__name__ + ":" + str(value)


def record(name, params):
    with received_lock:
        received.append(name + "(" + ",".join(describe(p) for p in params) + ")")


def get_users_blogs(*params):
    record("blogger.getUsersBlogs", params)
    if len(params) > 1 and params[1] == "badlogin":
        raise xmlrpc.client.Fault(4, "Wrong <login> & password")
    if len(params) > 1 and params[1] == "noblogs":
        return []
    if len(params) > 1 and params[1] == "slowlogin":
        time.sleep(SLOW_SECONDS)
    return [{"url": "http://127.0.0.1/blog", "blogid": "blog7", "blogName": "Test"}]


def new_post(*params):
    record("blogger.newPost", params)
    if len(params) > 2 and params[2] == "badpost":
        raise xmlrpc.client.Fault(5, "Post refused")
    if len(params) > 2 and params[2] == "slowpost":
        time.sleep(SLOW_SECONDS)
    with received_lock:
        return "post%d" % len(received)


def get_category_list(*params):
    record("mt.getCategoryList", params)
    return [
        {"categoryId": "11", "categoryName": "News"},
        {"categoryId": "12", "categoryName": "Caf\u00e9 & <Bar>"},
        {"categoryId": "", "categoryName": "NoId"},
        {"categoryId": "13", "categoryName": "Refused"},
    ]


def set_post_categories(*params):
    record("mt.setPostCategories", params)
    if len(params) > 3 and "13" in params[3]:
        raise xmlrpc.client.Fault(8, "Category 13 is closed")
    return True


def postevent(*params):
    record("LJ.XMLRPC.postevent", params)
    if params and isinstance(params[0], dict) and params[0].get("username") == "badpost":
        raise xmlrpc.client.Fault(101, "Invalid <password>")
    return {"itemid": 1, "anum": 2}


def test_received():
    with received_lock:
        return list(received)


def test_reset():
    with received_lock:
        received.clear()
        raw_bodies.clear()
    return True


def test_raw():
    with received_lock:
        return [body.hex() for body in raw_bodies]


class Handler(SimpleXMLRPCRequestHandler):
    rpc_paths = ("/RPC2", "/interface/xmlrpc", "/api/RPC2", "/mt/mt-xmlrpc.cgi")

    def decode_request_content(self, data):
        if b"<methodName>test." not in data:
            with received_lock:
                raw_bodies.append(bytes(data))
        return super().decode_request_content(data)

    def do_POST(self):
        if self.path == "/fail500":
            length = int(self.headers.get("content-length", "0"))
            self.rfile.read(length)
            self.send_response(500)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        super().do_POST()


class Server(socketserver.ThreadingMixIn, SimpleXMLRPCServer):
    daemon_threads = True


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    server = Server(("127.0.0.1", 0), requestHandler=Handler, logRequests=False)
    server.register_function(get_users_blogs, "blogger.getUsersBlogs")
    server.register_function(new_post, "blogger.newPost")
    server.register_function(get_category_list, "mt.getCategoryList")
    server.register_function(set_post_categories, "mt.setPostCategories")
    server.register_function(postevent, "LJ.XMLRPC.postevent")
    server.register_function(test_received, "test.received")
    server.register_function(test_reset, "test.reset")
    server.register_function(test_raw, "test.raw")
    server.timeout = 0.5
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    deadline = time.time() + lifetime
    while time.time() < deadline:
        server.handle_request()


if __name__ == "__main__":
    main()
