#!/usr/bin/env python3
"""Serves a built site on loopback, gzip-compressed for every browser that accepts it.

Nearly all of the page is the game's .wasm, .js and .data, which gzip to about a third;
`python3 -m http.server` sends them as they are. Each file is compressed once and kept until
it changes. Revalidation (If-Modified-Since) answers 304 as http.server does, so the service
worker's check of the files after a first visit downloads nothing again. scripts/web runs it:
    tools/serve_site.py SITE PORT
"""
import datetime
import email.utils
import functools
import gzip
import http.server
import io
import os
import sys

# Images (the icons and the favicon's PNGs) are compressed already.
COMPRESSIBLE = {".html", ".js", ".css", ".wasm", ".data", ".webmanifest"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}
    compressed = {}  # path -> (mtime_ns, size, gzip bytes)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        wants = "gzip" in self.headers.get("Accept-Encoding", "")
        if not wants or not os.path.isfile(path) or os.path.splitext(path)[1] not in COMPRESSIBLE:
            return super().send_head()
        stat = os.stat(path)
        if self.unchanged_since_asked(stat):
            self.send_response(http.HTTPStatus.NOT_MODIFIED)
            self.end_headers()
            return None
        body = self.gzipped(path, stat)
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(body)

    def unchanged_since_asked(self, stat):
        asked = self.headers.get("If-Modified-Since")
        if not asked or "If-None-Match" in self.headers:
            return False
        try:
            when = email.utils.parsedate_to_datetime(asked)
        except (TypeError, ValueError):
            return False
        if when.tzinfo is None:
            when = when.replace(tzinfo=datetime.timezone.utc)
        return int(stat.st_mtime) <= when.timestamp()

    def gzipped(self, path, stat):
        kept = self.compressed.get(path)
        if kept and kept[:2] == (stat.st_mtime_ns, stat.st_size):
            return kept[2]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        self.compressed[path] = (stat.st_mtime_ns, stat.st_size, body)
        return body


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        sys.exit(__doc__)
    site, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
