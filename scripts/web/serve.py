#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1, as any static web server would serve the
page: .wasm as application/wasm, and gzip to a browser that asks for it; a
file's brotli form beside it (FILE.br, as ./web.sh makes them) to a browser
that takes brotli, as a server set up for precompressed files does. Every
answer carries the file's time (Last-Modified) and a tag of the form sent
(ETag), and "Cache-Control: no-cache": a browser keeps the files and asks
on each visit whether they changed, and a file that did not is answered
"304 Not Modified", with nothing to download again.

    serve.py FOLDER [PORT]     (PORT 0: any free port; the URL is printed)
"""
import email.utils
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
        path = self.translate_path(self.path)
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        if os.path.isdir(path) or not os.path.isfile(path) or not {"gzip", "br"} & set(accepted):
            return super().send_head()
        stamp = os.stat(path).st_mtime_ns
        compressed = path + ".br"
        # (brotli gives what it writes the file's own time, to the second.)
        if ("br" in accepted and os.path.isfile(compressed)
                and int(os.stat(compressed).st_mtime) >= stamp // 10**9):
            encoding = "br"
            with open(compressed, "rb") as f:
                body = f.read()
        elif "gzip" in accepted:
            # The page's files do not change while served: each is
            # compressed once, as a web server's cache of compressed files
            # would.
            encoding = "gzip"
            cache = self.server.gzipped
            if cache.get(path, (None,))[0] != stamp:
                with open(path, "rb") as f:
                    cache[path] = (stamp, gzip.compress(f.read(), 6))
            body = cache[path][1]
        else:
            return super().send_head()
        tag = f'"{stamp:x}-{encoding}"'
        modified = email.utils.formatdate(stamp / 10**9, usegmt=True)
        if self.unchanged(tag, stamp):
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.send_header("ETag", tag)
        self.end_headers()
        return io.BytesIO(body)

    def unchanged(self, tag, stamp):
        """Whether the browser's copy is the one it would be sent: its tag
        (If-None-Match), else its time (If-Modified-Since, to the second)."""
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return tag in [t.strip() for t in tags.split(",")] or tags.strip() == "*"
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return stamp // 10**9 <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False

    def end_headers(self):
        # Every answer: the compressed ones, and those the base class sends
        # (with the file's time).
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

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
