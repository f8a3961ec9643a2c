#!/usr/bin/env python3
"""A loopback HTTP(S) file server for the tests of downloads, the update check
and the route request. Serves the files under <dir>/files (GET and POST
alike; a missing file is a 404). <dir>/rules, read again for every request,
changes the answer for a path; one rule a line:

    PATH status N       answer N with a short text body
    PATH redirect URL   answer 301 with Location URL
    PATH chunked        the file, chunked (no length)
    PATH nolength       the file without a length, ended by closing
    PATH short          announce the file's length + 100, send the file, close
    PATH stall          announce the length, send half of the file, then nothing
    PATH delay SECONDS  the file after a pause

PATH is the path without the query; one ending in "*" is a prefix. Every
request line is appended to <dir>/requests.log (a POST's body follows on a
line of its own, "BODY " and the body). The port is written to <dir>/port
once the server listens. With CERT and KEY it speaks TLS.

usage: https_server.py DIR [CERT KEY]
"""
import http.server
import os
import ssl
import sys
import threading
import time

LOCK = threading.Lock()


def rule_for(path):
    try:
        with open(os.path.join(DIR, "rules"), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    for line in lines:
        parts = line.split(None, 2)
        if len(parts) < 2:
            continue
        key = parts[0]
        if key == path or (key.endswith("*") and path.startswith(key[:-1])):
            return parts[1], (parts[2] if len(parts) > 2 else "")
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_request_line(self, body=None):
        with LOCK, open(os.path.join(DIR, "requests.log"), "a", encoding="utf-8") as log:
            log.write(self.requestline + "\n")
            if body is not None:
                log.write("BODY " + body.decode("utf-8", "replace") + "\n")

    def do_GET(self):
        self.log_request_line()
        self.serve()

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        self.log_request_line(body)
        self.serve()

    def serve(self):
        path = self.path.split("?", 1)[0]
        rule = rule_for(path)
        local = os.path.join(DIR, "files", path.lstrip("/"))
        data = None
        if os.path.isfile(local):
            with open(local, "rb") as f:
                data = f.read()
        try:
            if rule and rule[0] == "status":
                code = int(rule[1])
                self.plain(code, ("status %d" % code).encode())
            elif rule and rule[0] == "redirect":
                self.send_response(301)
                self.send_header("Location", rule[1])
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif data is None:
                self.plain(404, b"not found")
            elif rule and rule[0] == "delay":
                time.sleep(float(rule[1]))
                self.plain(200, data, "application/octet-stream")
            elif rule and rule[0] == "chunked":
                self.send_response(200)
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                step = max(1, len(data) // 3)
                for i in range(0, len(data), step):
                    piece = data[i:i + step]
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.write(b"0\r\n\r\n")
            elif rule and rule[0] == "nolength":
                self.send_response(200)
                self.send_header("Connection", "close")
                self.end_headers()
                self.wfile.write(data)
                self.close_connection = True
            elif rule and rule[0] == "short":
                self.send_response(200)
                self.send_header("Content-Length", str(len(data) + 100))
                self.end_headers()
                self.wfile.write(data)
                self.wfile.flush()
                self.close_connection = True
            elif rule and rule[0] == "stall":
                self.send_response(200)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[:len(data) // 2])
                self.wfile.flush()
                time.sleep(600)
            else:
                self.plain(200, data, "application/octet-stream")
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass

    def plain(self, code, body, kind="text/plain"):
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


DIR = sys.argv[1]
os.makedirs(os.path.join(DIR, "files"), exist_ok=True)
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
