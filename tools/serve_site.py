#!/usr/bin/env python3
"""Serves the browser version's folder (build/<dir>/site) on 127.0.0.1.

Only files inside that folder are served. A file built with a compressed
copy beside it (NAME.br, NAME.gz) is sent as that copy when the browser
accepts its encoding, with Content-Encoding and the original's type, so a
first visit downloads the small files. Everything is sent with "no-cache": the
service worker keeps the copies for offline play, and a new build is seen at
the next visit; every file carries a tag, so asking again for an unchanged
one is answered "304 Not Modified".

    python3 tools/serve_site.py build/web/site [PORT]

The browser tests import `make_server` and serve the page the same way.
"""
import http.server
import os
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".wav": "audio/wav",
    ".ogg": "audio/ogg",
}
# Tried in this order; the first the browser accepts and that exists is sent.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    names = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        name = fields[0].strip().lower()
        q = 1.0
        for f in fields[1:]:
            f = f.strip()
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name and q > 0:
            names.add(name)
    return names


class Counting:
    """The connection's output, counting what goes over the wire (headers and bodies)."""

    def __init__(self, out, server):
        self.out, self.server = out, server

    def write(self, data):
        with self.server.lock:
            self.server.sent += len(data)
        return self.out.write(data)

    def __getattr__(self, name):
        return getattr(self.out, name)


class SiteHandler(http.server.BaseHTTPRequestHandler):
    root = None  # set by make_server
    quiet = False
    server_version = "SumweaveSite"
    sys_version = ""
    protocol_version = "HTTP/1.1"

    def setup(self):
        super().setup()
        self.wfile = Counting(self.wfile, self.server)

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None, None
        return full, os.path.relpath(full, self.root)

    def do_HEAD(self):
        self.send(head=True)

    def do_GET(self):
        self.send(head=False)

    def send(self, head):
        full, _ = self.resolve()
        if full is None or full.endswith((".gz", ".br")):
            self.send_error(404, "Not found")
            return
        kind = TYPES.get(os.path.splitext(full)[1], "application/octet-stream")
        body, encoding = full, None
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for enc, suffix in ENCODINGS:
            # A compressed copy older than its file is left over from an earlier build.
            if enc in wanted and os.path.isfile(full + suffix) and \
                    os.path.getmtime(full + suffix) >= os.path.getmtime(full):
                body, encoding = full + suffix, enc
                break
        stat = os.stat(body)
        # The browser keeps a copy and asks again with its tag: an unchanged
        # file (the service worker filling its cache) costs a few headers.
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{encoding or "identity"}"'
        fresh = tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", kind)
        if not fresh:
            self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.end_headers()
        if head or fresh:
            return
        with open(body, "rb") as f:
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                self.wfile.write(chunk)


def make_server(folder, port=0, quiet=True, host="127.0.0.1"):
    """A threading server for `folder` on `host` (port 0: a free one)."""
    root = os.path.realpath(folder)
    if not os.path.isfile(os.path.join(root, "index.html")):
        raise FileNotFoundError(f"no index.html in {folder}: build the browser version first")
    handler = type("Handler", (SiteHandler,), {"root": root, "quiet": quiet})
    server = http.server.ThreadingHTTPServer((host, port), handler)
    server.daemon_threads = True
    server.lock = threading.Lock()
    server.sent = 0  # bytes written to the browser so far
    return server


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve_site.py SITE_FOLDER [PORT]")
    # SUMWEAVE_WEB_HOST=0.0.0.0 lets a phone on the same network open the page.
    host = os.environ.get("SUMWEAVE_WEB_HOST", "127.0.0.1")
    server = make_server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8080, quiet=False, host=host)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
