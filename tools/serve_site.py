#!/usr/bin/env python3
"""Serves a built site on loopback with the headers README "Hosting the site" asks of any host:
gzip for every browser that accepts it, the wasm MIME type, and caching by name.

Nearly all of the page is the game's .wasm, .js and .data, which gzip to about a third;
`python3 -m http.server` sends them as they are. Each file is compressed once and kept until
it changes. A file whose name carries a content hash never changes and may be kept for a year;
every other file (the site's names carry none today: the service worker's version is what
changes with a build) is revalidated on each use, which If-Modified-Since answers with 304, so
the service worker's check of the files after a first visit downloads nothing again.
scripts/web runs it:
    tools/serve_site.py SITE PORT
"""
import datetime
import email.utils
import functools
import gzip
import http.server
import io
import os
import re
import sys
import urllib.parse

# Images (the icons and the favicon's PNGs) are compressed already.
COMPRESSIBLE = {".html", ".js", ".css", ".wasm", ".data", ".webmanifest"}
# name.<at least 8 hex digits>.ext, as bundlers name content-addressed files.
HASHED = re.compile(r"\.[0-9a-f]{8,}\.[^.]+$")
FOREVER = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"


def site_name(url_path):
    """The file a request names, index.html for a folder."""
    path = urllib.parse.unquote(url_path.split("?")[0])
    return os.path.basename(path) or "index.html"


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}
    compressed = {}  # path -> (mtime_ns, size, gzip bytes)

    # Every answer, 304s and the uncompressed ones included, says how long it may be kept and
    # that a compressible file comes in two encodings.
    def end_headers(self):
        name = site_name(self.path)
        self.send_header("Cache-Control", FOREVER if HASHED.search(name) else REVALIDATE)
        if os.path.splitext(name)[1] in COMPRESSIBLE:
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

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
