"""The page's server sends a file as the smallest compressed copy the build made
of it that the browser accepts, and the build's copies are ones it sends: a
copy the packing step writes is never taken for a leftover of an earlier build.
Runs on a small folder packed here; needs no browser."""
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import pack_site  # noqa: E402
from serve_site import make_server  # noqa: E402

TEXT = ("let x = 1;\n" * 400).encode()


class ServingTest(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.mkdtemp(prefix="sumweave-serving-")
        self.addCleanup(shutil.rmtree, self.site, True)
        with open(os.path.join(self.site, "index.html"), "wb") as f:
            f.write(b"<!doctype html><p>" + b"x" * 600)
        with open(os.path.join(self.site, "index.js"), "wb") as f:
            f.write(TEXT)
        pack_site.compress(self.site)
        self.server = make_server(self.site)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)

    def get(self, path, encodings):
        url = f"http://127.0.0.1:{self.server.server_address[1]}/{path}"
        request = urllib.request.Request(url, headers={"Accept-Encoding": encodings} if encodings else {})
        with urllib.request.urlopen(request) as response:
            return response.headers.get("Content-Encoding"), response.read()

    def test_each_browser_gets_the_best_copy_it_accepts(self):
        have_brotli = shutil.which("brotli") is not None
        cases = [
            ("gzip, deflate, br, zstd", "br" if have_brotli else "gzip"),
            ("gzip, deflate", "gzip"),
            ("br;q=0, gzip", "gzip"),
            ("", None),
            ("identity", None),
        ]
        for accept, expected in cases:
            with self.subTest(accept=accept):
                encoding, body = self.get("index.js", accept)
                self.assertEqual(encoding, expected)
                if encoding == "br":
                    body = subprocess.run(["brotli", "--decompress", "--stdout"], input=body, check=True,
                                          stdout=subprocess.PIPE).stdout
                elif encoding == "gzip":
                    body = gzip.decompress(body)
                self.assertEqual(body, TEXT)

    def test_a_copy_older_than_its_file_is_not_sent(self):
        path = os.path.join(self.site, "index.js")
        stat = os.stat(path)
        for suffix in (".br", ".gz"):
            if os.path.exists(path + suffix):
                os.utime(path + suffix, ns=(stat.st_atime_ns, stat.st_mtime_ns - 5_000_000_000))
        encoding, body = self.get("index.js", "gzip, br")
        self.assertIsNone(encoding)
        self.assertEqual(body, TEXT)


if __name__ == "__main__":
    unittest.main()
