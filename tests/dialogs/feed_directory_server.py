#!/usr/bin/env python3
"""A feed directory on 127.0.0.1 (Python's xmlrpc.server) for the directory search's tests.

Usage: feed_directory_server.py PORT_FILE [LIFETIME_SECONDS]
Methods: syndic8.FindSites(text) and syndic8.GetFeedInfo(ids, fields), whose answers the
search text chooses (see SCENARIOS); test.Bodies() returns the request bodies received so far
(and forgets them). A search text containing "http500" is answered with HTTP status 500, one
containing "garbage" with a page that is no method response.
"""
import os
import sys
import time
import xmlrpc.client
from xmlrpc.server import SimpleXMLRPCRequestHandler, SimpleXMLRPCServer

BODIES = []
LAST_TEXT = [""]


def feed(n):
    return {"sitename": "Site %d" % n, "siteurl": "http://site%d.example/" % n,
            "description": "About site %d <&>" % n, "dataurl": "http://site%d.example/rss" % n,
            "feedid": n}


# text -> (FindSites answer or a Fault, GetFeedInfo answer or a Fault)
SCENARIOS = {
    "fault": (xmlrpc.client.Fault(7, "Search text too short"), None),
    "none": ([], None),
    "scalar": ("nothing here", None),
    "emptyinfo": ([1, 2], []),
    "notarray": ([1], "oops"),
    "mixed": ([3, "s4", 5], [feed(3), "just a string", feed(5), 17]),
    "strings": ([1, 2], ["one", "two"]),
    "infofault": ([1], xmlrpc.client.Fault(9, "Feed info unavailable")),
}


def answer(value):
    if isinstance(value, xmlrpc.client.Fault):
        raise value
    return value


def find_sites(text):
    LAST_TEXT[0] = text
    for key, (sites, _) in SCENARIOS.items():
        if text == key:
            return answer(sites)
    # Anything else: one site whose title tells what was searched for.
    return [1]


def get_feed_info(ids, fields):
    text = LAST_TEXT[0]
    if text in SCENARIOS:
        return answer(SCENARIOS[text][1])
    info = feed(1)
    info["sitename"] = "Found: " + text
    return [info]


def bodies():
    taken = list(BODIES)
    BODIES.clear()
    return taken


class Handler(SimpleXMLRPCRequestHandler):
    rpc_paths = ("/RPC2", "/xmlrpc.php")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        if b"test.Bodies" not in body:
            BODIES.append(body.decode("utf-8", "replace") + "\n#UA=" +
                          self.headers.get("User-Agent", "") + "\n#CT=" +
                          self.headers.get("Content-Type", ""))
        if b"garbage" in body:
            # A whole answer that is no method response at all.
            reply = b"<html><body>Directory down for maintenance</body></html>"
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.wfile.write(reply)
            return
        if b"http500" in body:
            self.send_response(500)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        # Hand the body already read to the standard handler.
        import io
        self.rfile = io.BufferedReader(io.BytesIO(body))
        super().do_POST()


def main():
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    server = SimpleXMLRPCServer(("127.0.0.1", 0), requestHandler=Handler, logRequests=False)
    server.register_function(find_sites, "syndic8.FindSites")
    server.register_function(get_feed_info, "syndic8.GetFeedInfo")
    server.register_function(bodies, "test.Bodies")
    server.timeout = 0.5
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    deadline = time.time() + lifetime
    while time.time() < deadline:
        server.handle_request()


if __name__ == "__main__":
    main()
