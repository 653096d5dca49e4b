#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1, as any static web server would serve the
page: .wasm as application/wasm, and gzip to a browser that asks for it.

    serve.py FOLDER [PORT]     (PORT 0: any free port; the URL is printed)
"""
import functools
import gzip
import http.server
import io
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
    }

    def send_head(self):
        # The page's files do not change while served: each is compressed
        # once, as a web server's cache of compressed files would.
        path = self.translate_path(self.path)
        if (os.path.isdir(path) or "gzip" not in self.headers.get("Accept-Encoding", "")
                or not os.path.isfile(path)):
            return super().send_head()
        cache = self.server.gzipped
        stamp = os.stat(path).st_mtime_ns
        if cache.get(path, (None,))[0] != stamp:
            with open(path, "rb") as f:
                cache[path] = (stamp, gzip.compress(f.read(), 6))
        body = cache[path][1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.gzipped = {}
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
