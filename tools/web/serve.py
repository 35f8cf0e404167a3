#!/usr/bin/env python3
"""Serves the browser build's page (one folder, nothing outside it) over HTTP.

Binds to localhost unless --lan is given; then it binds to every interface and prints the
address a phone on the same network opens. Files whose names carry a content hash are cached
by browsers for good and sent gzip-compressed to browsers that take it (less than half the
bytes over a phone's Wi-Fi); index.html is checked again on every load.
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import re
import socket
import sys

HASHED = re.compile(r"^/rotorfall\.[0-9a-f]{16}\.(js|wasm|data)$")


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    # Compressed once per file and kept: the hashed files never change under their names.
    compressed = {}

    def send_head(self):
        path = self.path.split("?", 1)[0]
        if not HASHED.match(path) or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        local = self.translate_path(path)
        if not os.path.isfile(local):
            return super().send_head()
        body = PageHandler.compressed.get(local)
        if body is None:
            with open(local, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=6)
            PageHandler.compressed[local] = body
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(local))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        if HASHED.match(path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404)
        return None

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def lan_addresses():
    """This machine's IPv4 addresses other than loopback, read from its interfaces (Linux)."""
    import fcntl
    import struct

    found = []
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        for _, name in socket.if_nameindex():
            try:
                request = struct.pack("256s", name.encode()[:15])
                reply = fcntl.ioctl(probe.fileno(), 0x8915, request)  # SIOCGIFADDR
            except OSError:
                continue  # no IPv4 address on it
            address = socket.inet_ntoa(reply[20:24])
            if not address.startswith("127."):
                found.append(address)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="also serve the local network")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()

    host = "0.0.0.0" if args.lan else "127.0.0.1"
    handler = functools.partial(PageHandler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((host, args.port), handler)
    server.quiet = args.quiet
    port = server.server_address[1]
    print(f"Rotorfall in the browser: http://localhost:{port}/", flush=True)
    if args.lan:
        addresses = lan_addresses() or ["THIS-COMPUTER'S-ADDRESS"]
        for address in addresses:
            print(f"On a phone on the same network: http://{address}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
