#!/usr/bin/env python3
"""A loopback HTTP(S) server for the tests of the HTTP client and the map
viewer. Answers every GET with a small PNG (40 x 30, red), "/slow..." only
after three seconds, "/page..." with an HTML page, "/missing..." with 404.
Each request line is appended to <dir>/requests.log; the port is written to
<dir>/port once the server listens.

usage: map_server.py DIR [CERT KEY]
"""
import http.server
import os
import ssl
import struct
import sys
import time
import zlib


def png(width, height, rgb):
    raw = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


PICTURE = png(40, 30, (255, 0, 0))
PAGE = b"<html><body><script>document.title='ran'</script><p>Karte</p></body></html>"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        with open(os.path.join(DIR, "requests.log"), "a", encoding="utf-8") as log:
            log.write(self.requestline + "\n")
        if self.path.startswith("/slow"):
            time.sleep(3)
        if self.path.startswith("/missing"):
            self.answer(404, "text/plain", b"no map")
        elif self.path.startswith("/page"):
            self.answer(200, "text/html", PAGE)
        else:
            self.answer(200, "image/png", PICTURE)

    def answer(self, status, kind, body):
        try:
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def log_message(self, *args):
        pass


DIR = sys.argv[1]
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
tmp = os.path.join(DIR, "port.tmp")
with open(tmp, "w", encoding="ascii") as f:
    f.write(str(server.server_address[1]))
os.rename(tmp, os.path.join(DIR, "port"))
server.serve_forever()
