#!/usr/bin/env python3
"""A loopback POP3 server for the tests of the POP3 client (RFC 1939 with
CAPA, STLS and TOP), on asyncio.

The mailbox is the folder DIR/mail: every file "<n>.eml" is message n, in
order of n. Deletions are made only at QUIT, as RFC 1939 asks; a connection
that ends without QUIT deletes nothing. Every command received is appended to
DIR/commands.log as "<connection number> <command line>" (so a test sees what
reached the server, the password included); the port is written to DIR/port
once the server listens.

usage: pop3_server.py DIR USER PASSWORD [--tls CERT KEY | --stls CERT KEY]
                      [--drop-after COMMAND] [--stall-on COMMAND] [--slow-on COMMAND]

  --tls         implicit TLS (pop3s) from the first byte
  --stls        plain, offering STLS in CAPA
  (neither)     plain, without STLS
  --drop-after  close the connection right after answering COMMAND
  --stall-on    never answer COMMAND (the connection stays open)
  --slow-on     answer COMMAND a second late
"""
import asyncio
import os
import ssl
import sys


def parse_args(argv):
    opts = {"dir": argv[1], "user": argv[2], "password": argv[3], "mode": "plain", "cert": None, "key": None,
            "drop_after": None, "stall_on": None, "slow_on": None}
    i = 4
    while i < len(argv):
        if argv[i] in ("--tls", "--stls"):
            opts["mode"] = argv[i][2:]
            opts["cert"], opts["key"] = argv[i + 1], argv[i + 2]
            i += 3
        elif argv[i] in ("--drop-after", "--stall-on", "--slow-on"):
            opts[argv[i][2:].replace("-", "_")] = argv[i + 1].upper()
            i += 2
        else:
            raise SystemExit("unknown argument " + argv[i])
    return opts


OPTS = parse_args(sys.argv)
MAIL = os.path.join(OPTS["dir"], "mail")
CONTEXT = None
if OPTS["cert"]:
    CONTEXT = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    CONTEXT.load_cert_chain(OPTS["cert"], OPTS["key"])
COUNTER = [0]


def log(conn, line):
    with open(os.path.join(OPTS["dir"], "commands.log"), "a", encoding="utf-8") as f:
        f.write("%d %s\n" % (conn, line))


def messages():
    found = []
    for name in os.listdir(MAIL):
        if name.endswith(".eml") and name[:-4].isdigit():
            found.append((int(name[:-4]), os.path.join(MAIL, name)))
    found.sort()
    return [path for _, path in found]


def stuffed(data):
    lines = data.split(b"\r\n") if b"\r\n" in data else data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return b"".join((b"." + l if l.startswith(b".") else l) + b"\r\n" for l in lines) + b".\r\n"


async def session(reader, writer):
    COUNTER[0] += 1
    conn = COUNTER[0]
    tls = OPTS["mode"] == "tls"
    user = None
    authed = False
    box = []
    deleted = set()

    async def send(text):
        writer.write(text if isinstance(text, bytes) else text.encode() + b"\r\n")
        await writer.drain()

    try:
        await send("+OK ZOV test POP3 ready")
        while True:
            raw = await reader.readline()
            if not raw:
                break
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            log(conn, line)
            parts = line.split(" ")
            cmd = parts[0].upper()
            args = parts[1:]
            if OPTS["stall_on"] and cmd == OPTS["stall_on"]:
                await asyncio.sleep(3600)
            if OPTS["slow_on"] and cmd == OPTS["slow_on"]:
                await asyncio.sleep(1)
            if cmd == "CAPA":
                caps = ["USER", "TOP", "UIDL"]
                if OPTS["mode"] == "stls" and not tls:
                    caps.append("STLS")
                await send("+OK\r\n" + "\r\n".join(caps) + "\r\n.")
            elif cmd == "STLS" and OPTS["mode"] == "stls" and not tls:
                await send("+OK begin TLS")
                await writer.start_tls(CONTEXT)
                tls = True
            elif cmd == "USER" and not authed:
                user = " ".join(args)
                await send("+OK")
            elif cmd == "PASS" and not authed:
                if user == OPTS["user"] and " ".join(args) == OPTS["password"]:
                    authed = True
                    box = messages()
                    await send("+OK logged in")
                else:
                    await send("-ERR [AUTH] Authentication failed.")
            elif cmd == "QUIT":
                for i in sorted(deleted):
                    os.remove(box[i - 1])
                await send("+OK bye")
                break
            elif not authed:
                await send("-ERR not logged in")
            elif cmd == "NOOP":
                await send("+OK")
            elif cmd == "RSET":
                deleted.clear()
                await send("+OK")
            elif cmd == "STAT":
                alive = [i for i in range(1, len(box) + 1) if i not in deleted]
                await send("+OK %d %d" % (len(alive), sum(os.path.getsize(box[i - 1]) for i in alive)))
            elif cmd in ("LIST", "UIDL") and not args:
                rows = []
                for i in range(1, len(box) + 1):
                    if i not in deleted:
                        rows.append("%d %s" % (i, os.path.getsize(box[i - 1]) if cmd == "LIST" else "u%d" % i))
                await send("+OK\r\n" + "".join(r + "\r\n" for r in rows) + ".")
            elif cmd in ("RETR", "TOP", "DELE", "LIST") and args and args[0].isdigit():
                n = int(args[0])
                if n < 1 or n > len(box) or n in deleted:
                    await send("-ERR no such message")
                elif cmd == "DELE":
                    deleted.add(n)
                    await send("+OK deleted")
                elif cmd == "LIST":
                    await send("+OK %d %d" % (n, os.path.getsize(box[n - 1])))
                else:
                    with open(box[n - 1], "rb") as f:
                        data = f.read()
                    if cmd == "TOP":
                        keep = int(args[1]) if len(args) > 1 and args[1].isdigit() else 0
                        sep = b"\r\n\r\n" if b"\r\n\r\n" in data else b"\n\n"
                        head, _, body = data.partition(sep)
                        body_lines = body.split(sep[: len(sep) // 2])[:keep]
                        data = head + sep + sep[: len(sep) // 2].join(body_lines)
                    await send(b"+OK\r\n" + stuffed(data))
            else:
                await send("-ERR unknown command")
            if OPTS["drop_after"] and cmd == OPTS["drop_after"]:
                break
    except (ConnectionError, ssl.SSLError, asyncio.IncompleteReadError):
        pass
    finally:
        try:
            writer.close()
            await writer.wait_closed()
        except Exception:
            pass


async def main():
    os.makedirs(MAIL, exist_ok=True)
    server = await asyncio.start_server(session, "127.0.0.1", 0, ssl=CONTEXT if OPTS["mode"] == "tls" else None)
    port = server.sockets[0].getsockname()[1]
    tmp = os.path.join(OPTS["dir"], "port.tmp")
    with open(tmp, "w", encoding="ascii") as f:
        f.write(str(port))
    os.rename(tmp, os.path.join(OPTS["dir"], "port"))
    async with server:
        await server.serve_forever()


asyncio.run(main())
