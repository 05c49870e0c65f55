#!/usr/bin/env python3
"""A loopback HTTP server playing a web-mail service for the web-mail plug-in's tests.

Usage: webmail_test_server.py PORT_FILE [LIFETIME_SECONDS]
POST /config/login takes a form-encoded body; the login "ann" with the password "p&ss=w<rd"
(and no other fields than the form's) is answered by a redirect to /config/verify with two
cookies; anything else by a page without the ".done" field. /config/verify holds the ".done"
field pointing at /ym/login, which wants both cookies and sets a third; the inbox listing
/ym/ShowFolder wants all three. The login "stop" ends the server (later connections are
refused).
"""
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

FORM_FIELDS = {".tries", ".src", ".intl", "login", "passwd", ".persistent"}
LISTING = """<html><body><table>
<tr class=msgnew><td><input type=checkbox name=m1></td><td><b>Ann</b> &lt;ann@x&gt;</td>
<td><a href="/ym/ShowLetter?MsgId=1">  Quarterly <numbers> & notes  </a></td>
<td nowrap>Mon 12/02</td><td>12k</td></tr>
<tr class=msgold><td><input type=checkbox name=m2></td><td>Old</td>
<td><a href="/ym/ShowLetter?MsgId=2">already read</a></td><td nowrap>Sun</td><td>3k</td></tr>
<tr class=msgnew><td><input type=checkbox name=m3></td><td>Bob</td>
<td><a href="/ym/ShowLetter?MsgId=3">Lunch?</a></td><td nowrap>Tue 12/03</td><td>4k</td></tr>
<tr class=msgnew><td><input type=checkbox name=m4></td><td>Cut</td>
<td><a href="/ym/ShowLetter?MsgId=4">no size cell</a></td><td nowrap>Wed</td>
</table></body></html>"""
server = None
stopped = threading.Event()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def cookies(self):
        jar = {}
        for part in self.headers.get("Cookie", "").split(";"):
            name, _, value = part.strip().partition("=")
            if name:
                jar[name] = value
        return jar

    def refuse_when_stopped(self):
        # Kept-alive connections of a stopped server answer nothing either.
        if stopped.is_set():
            self.close_connection = True
            return True
        return False

    def do_POST(self):
        if self.refuse_when_stopped():
            return
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length).decode("latin-1")
        if urlsplit(self.path).path != "/config/login":
            return self.reply(404)
        form = parse_qs(body, keep_blank_values=True)
        if form.get("login") == ["stop"]:
            stopped.set()
            self.reply(200, b"stopping")
            threading.Thread(target=server.shutdown).start()
            return
        if (self.headers.get("Content-Type") == "application/x-www-form-urlencoded"
                and set(form) == FORM_FIELDS and form["login"] == ["ann"]
                and form["passwd"] == ["p&ss=w<rd"]):
            return self.reply(302, b"", [("Location", "/config/verify"),
                                         ("Set-Cookie", "Y=v1; path=/"),
                                         ("Set-Cookie", "T=t1; path=/")])
        self.reply(200, b"<html>Invalid login</html>")

    def do_GET(self):
        if self.refuse_when_stopped():
            return
        url = urlsplit(self.path)
        jar = self.cookies()
        host = self.headers.get("Host")
        if url.path == "/config/verify":
            page = ('<form><input type=hidden name=".done" value="http://%s/ym/login?.rand=7">'
                    '</form>' % host)
            return self.reply(200, page.encode())
        if url.path == "/ym/login":
            if jar.get("Y") != "v1" or jar.get("T") != "t1":
                return self.reply(403)
            return self.reply(200, b"<html>welcome</html>", [("Set-Cookie", "B=b1; path=/")])
        if url.path == "/ym/ShowFolder":
            query = parse_qs(url.query)
            if (jar.get("Y") != "v1" or jar.get("B") != "b1" or query.get("box") != ["Inbox"]
                    or query.get("Npos") != ["0"] or query.get("Nview") != ["a"]):
                return self.reply(403)
            return self.reply(200, LISTING.encode())
        self.reply(404)


def main():
    global server
    port_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Timer(lifetime, lambda: os._exit(0)).start()
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()
    server.server_close()
    threading.Event().wait(lifetime)


if __name__ == "__main__":
    main()
