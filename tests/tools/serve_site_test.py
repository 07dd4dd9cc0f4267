#!/usr/bin/env python3
"""tools/serve_site.py answers with the headers README "Hosting the site" asks of a host."""
import functools
import gzip
import http.client
import http.server
import os
import sys
import tempfile
import threading
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import serve_site  # noqa: E402

FILES = {
    "index.html": b"<!doctype html><p>the page</p>" * 20,
    "service-worker.js": b"const version = 'x';" * 20,
    "manifest.webmanifest": b'{"name": "Spellstride"}',
    "spellstride.wasm": b"\0asm" + bytes(range(256)) * 8,
    "spellstride.0123abcd.wasm": b"\0asm" + bytes(64),
    "icon-192.png": b"\x89PNG not really",
}
GZIP = {"Accept-Encoding": "gzip, deflate, br"}


class QuietHandler(serve_site.Handler):
    def log_message(self, *args):
        pass


class ServeSiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        for name, data in FILES.items():
            with open(os.path.join(cls.site.name, name), "wb") as f:
                f.write(data)
        handler = functools.partial(QuietHandler, directory=cls.site.name)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.site.cleanup()

    def get(self, path, headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_each_file_its_type_caching_and_encoding(self):
        # path, request headers, type, Cache-Control, Content-Encoding, Vary, file
        cases = [
            ("/", GZIP, "text/html", "no-cache", "gzip", "Accept-Encoding", "index.html"),
            ("/?scene=Demo", GZIP, "text/html", "no-cache", "gzip", "Accept-Encoding", "index.html"),
            ("/service-worker.js", GZIP, "text/javascript", "no-cache", "gzip", "Accept-Encoding", "service-worker.js"),
            ("/manifest.webmanifest", GZIP, "application/manifest+json", "no-cache", "gzip", "Accept-Encoding",
             "manifest.webmanifest"),
            ("/spellstride.wasm", GZIP, "application/wasm", "no-cache", "gzip", "Accept-Encoding", "spellstride.wasm"),
            ("/spellstride.wasm", {}, "application/wasm", "no-cache", None, "Accept-Encoding", "spellstride.wasm"),
            ("/spellstride.0123abcd.wasm", GZIP, "application/wasm", "public, max-age=31536000, immutable", "gzip",
             "Accept-Encoding", "spellstride.0123abcd.wasm"),
            ("/icon-192.png", GZIP, "image/png", "no-cache", None, None, "icon-192.png"),
        ]
        for path, headers, kind, cache, encoding, vary, name in cases:
            with self.subTest(path=path, headers=headers):
                response, body = self.get(path, headers)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), kind)
                self.assertEqual(response.getheader("Cache-Control"), cache)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(response.getheader("Vary"), vary)
                self.assertEqual(gzip.decompress(body) if encoding else body, FILES[name])

    def test_an_unchanged_file_is_revalidated_with_304_and_keeps_its_caching(self):
        response, _ = self.get("/spellstride.wasm", GZIP)
        for headers in (GZIP, {}):
            with self.subTest(headers=headers):
                again, body = self.get("/spellstride.wasm",
                                       {**headers, "If-Modified-Since": response.getheader("Last-Modified")})
                self.assertEqual(again.status, 304)
                self.assertEqual(body, b"")
                self.assertEqual(again.getheader("Cache-Control"), "no-cache")


if __name__ == "__main__":
    unittest.main()
