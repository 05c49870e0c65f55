#!/usr/bin/env python3
"""Feeds on 127.0.0.1 for the memory soak (scripts/soak-memory.sh): /feed/<n>.xml answers every
fetch with a changed feed, the newest items first, a few new ones each time, each with about
1 KB of HTML as a blog's feed carries it; no validators, so every fetch is a full reply.
/stats gives the number of feed fetches so far.

    soak-feeds.py PORT [ITEMS] [NEW]
"""
import http.server
import sys
import threading
import time

ITEMS = int(sys.argv[2]) if len(sys.argv) > 2 else 25
NEW = int(sys.argv[3]) if len(sys.argv) > 3 else 3
WORDS = ["the", "feed", "reader", "shows", "items", "quickly", "while", "users", "scroll",
         "through", "their", "lists,", "news", "from", "many"]

lock = threading.Lock()
fetches = {}
total = [0]


def description(feed, key):
    words = []
    size = 0
    w = key * 7 + feed
    while size < 900:
        word = WORDS[w % len(WORDS)]
        words.append(word)
        size += len(word) + 1
        w = (w * 31 + 7) % 1000003
    return ("<p>Posted in <a href=\"http://example.com/category/%d\">category %d</a>.</p>"
            "<p>%s</p><p><img src=\"http://example.com/i/%d/%d.png\" alt=\"\"></p>"
            % (key % 37, key % 37, " ".join(words), feed, key))


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def feed_text(feed, round_):
    newest = round_ * NEW + ITEMS - 1
    parts = ['<?xml version="1.0" encoding="utf-8"?>\n<rss version="2.0" '
             'xmlns:dc="http://purl.org/dc/elements/1.1/"><channel>'
             '<title>Soak feed %d</title><link>http://example.com/%d/</link>'
             '<description>Feed %d of the soak</description>' % (feed, feed, feed)]
    now = time.time()
    for key in range(newest, newest - ITEMS, -1):
        when = time.strftime("%a, %d %b %Y %H:%M:%S +0000",
                             time.gmtime(now - (newest - key) * 600))
        parts.append(
            "<item><title>Story %d of feed %d: what happened today</title>"
            "<link>http://example.com/%d/story/%d</link>"
            "<guid isPermaLink=\"false\">soak-%d-%d</guid>"
            "<dc:creator>author%d</dc:creator><pubDate>%s</pubDate>"
            "<description>%s</description>"
            "<comments>http://example.com/%d/story/%d#comments</comments></item>"
            % (key, feed, feed, key, feed, key, key % 50, when,
               escape(description(feed, key)), feed, key))
    parts.append("</channel></rss>\n")
    return "".join(parts).encode("utf-8")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        if self.path == "/stats":
            with lock:
                body = ("%d\n" % total[0]).encode()
            self.reply(body, "text/plain")
            return
        if self.path.startswith("/feed/") and self.path.endswith(".xml"):
            try:
                feed = int(self.path[6:-4])
            except ValueError:
                feed = -1
            if feed >= 0:
                with lock:
                    round_ = fetches.get(feed, 0)
                    fetches[feed] = round_ + 1
                    total[0] += 1
                self.reply(feed_text(feed, round_), "application/rss+xml; charset=utf-8")
                return
        self.send_response(404)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def reply(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler)
    server.daemon_threads = True
    print("serving on %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
