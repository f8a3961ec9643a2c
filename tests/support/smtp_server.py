#!/usr/bin/python3
"""A loopback SMTP server for the mail tests, on aiosmtpd (Debian's
python3-aiosmtpd: run it with /usr/bin/python3).

Every message accepted is kept raw as DIR/mail/<n>.eml and read back with
Python's `email` package into DIR/mail/<n>.txt, one "key<TAB>value" line per
fact (values with \\ \\n \\r \\t escaped):
  from, to, subject (decoded), x-mailer, date, message-id, mime-version,
  content-type, envelope-from, envelope-to (comma-joined), tls (0/1),
  auth (the login name or ""), body (the first text/plain part, decoded),
  defects (the parser's count), header-names (comma-joined, in order),
  attachment (name|type|size|sha256, one line per attachment).
Every MAIL FROM, RCPT TO and AUTH reaching the server is appended to
DIR/commands.log as "<connection> <tls 0/1> <VERB> <argument>" (an AUTH
command as "AUTH <mechanism> command", the authenticator's verdict as
"AUTH <mechanism> <login> ok|refused"; never the password). The port is written to
DIR/port once the server listens.

usage: smtp_server.py DIR [--tls CERT KEY | --starttls CERT KEY]
                          [--login USER PASSWORD] [--reject-rcpt ADDRESS]
                          [--raw-only] [--slow-read]

  --tls          implicit TLS from the first byte
  --starttls     plain, offering STARTTLS
  (neither)      plain, without STARTTLS
  --login        a login is required before MAIL FROM; it is offered only
                 after TLS
  --reject-rcpt  RCPT TO for ADDRESS gets "550 5.1.1 No such user here"
  --raw-only     keep the raw message only (no <n>.txt; for benchmarks)
  --slow-read    read what arrives a piece every 20 ms, so that a large
                 message stays on its way for a while (tests that stop it)
"""
import asyncio
import email
import email.header
import email.policy
import hashlib
import logging
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

# aiosmtpd warns about a login without STARTTLS also over implicit TLS.
warnings.simplefilter("ignore")
logging.getLogger("mail.log").setLevel(logging.ERROR)


def parse_args(argv):
    opts = {"dir": argv[1], "mode": "plain", "cert": None, "key": None, "login": None, "reject": set(),
            "raw_only": False, "slow_read": False}
    i = 2
    while i < len(argv):
        if argv[i] in ("--tls", "--starttls"):
            opts["mode"] = argv[i][2:]
            opts["cert"], opts["key"] = argv[i + 1], argv[i + 2]
            i += 3
        elif argv[i] == "--login":
            opts["login"] = (argv[i + 1], argv[i + 2])
            i += 3
        elif argv[i] == "--raw-only":
            opts["raw_only"] = True
            i += 1
        elif argv[i] == "--slow-read":
            opts["slow_read"] = True
            i += 1
        elif argv[i] == "--reject-rcpt":
            opts["reject"].add(argv[i + 1].lower())
            i += 2
        else:
            raise SystemExit("unknown argument " + argv[i])
    return opts


OPTS = parse_args(sys.argv)
MAIL = os.path.join(OPTS["dir"], "mail")
os.makedirs(MAIL, exist_ok=True)
CONTEXT = None
if OPTS["cert"]:
    CONTEXT = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    CONTEXT.load_cert_chain(OPTS["cert"], OPTS["key"])
COUNTER = [0, 0]


def log(session, verb, arg):
    conn = getattr(session, "zov_conn", 0)
    tls = 1 if session.ssl is not None else 0
    with open(os.path.join(OPTS["dir"], "commands.log"), "a", encoding="utf-8") as f:
        f.write("%d %d %s %s\n" % (conn, tls, verb, arg))


def esc(v):
    return str(v).replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")


def summary(raw, envelope, session):
    msg = email.message_from_bytes(raw, policy=email.policy.compat32)
    lines = []

    def put(k, v):
        lines.append("%s\t%s" % (k, esc(v)))

    def decoded(name):
        v = msg.get(name)
        if v is None:
            return ""
        return str(email.header.make_header(email.header.decode_header(v)))

    put("from", decoded("From"))
    put("to", decoded("To"))
    put("subject", decoded("Subject") if msg.get("Subject") is not None else "<none>")
    put("x-mailer", msg.get("X-Mailer", ""))
    put("date", msg.get("Date", ""))
    put("message-id", msg.get("Message-ID", ""))
    put("mime-version", msg.get("MIME-Version", ""))
    put("content-type", msg.get_content_type())
    put("envelope-from", envelope.mail_from)
    put("envelope-to", ",".join(envelope.rcpt_tos))
    put("tls", 1 if session.ssl is not None else 0)
    put("auth", getattr(session, "zov_login", "") or "")
    put("header-names", ",".join(msg.keys()))
    defects = len(msg.defects)
    body = None
    for part in msg.walk():
        defects += len(part.defects) if part is not msg else 0
        if part.is_multipart():
            continue
        fn = part.get_filename()
        if fn is not None or part.get_content_disposition() == "attachment":
            data = part.get_payload(decode=True) or b""
            name = str(email.header.make_header(email.header.decode_header(fn))) if fn else ""
            put("attachment", "%s|%s|%d|%s" % (name, part.get_content_type(), len(data),
                                               hashlib.sha256(data).hexdigest()))
        elif part.get_content_type() == "text/plain" and body is None:
            body = (part.get_payload(decode=True) or b"").decode(part.get_content_charset() or "ascii", "replace")
    put("body", body if body is not None else "")
    put("defects", defects)
    return "\n".join(lines) + "\n"


class Handler:
    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        log(session, "MAIL", address)
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        log(session, "RCPT", address)
        if address.lower() in OPTS["reject"]:
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        COUNTER[1] += 1
        n = COUNTER[1]
        raw = envelope.original_content if envelope.original_content is not None else envelope.content
        with open(os.path.join(MAIL, "%d.eml" % n), "wb") as f:
            f.write(raw)
        if OPTS["raw_only"]:
            log(session, "DATA", str(n))
            return "250 Message accepted for delivery"
        text = summary(raw, envelope, session)
        tmp = os.path.join(MAIL, "%d.txt.tmp" % n)
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.rename(tmp, os.path.join(MAIL, "%d.txt" % n))
        log(session, "DATA", str(n))
        return "250 Message accepted for delivery"


def authenticator(server, session, envelope, mechanism, auth_data):
    login = ""
    ok = False
    if isinstance(auth_data, LoginPassword) and OPTS["login"]:
        login = auth_data.login.decode("utf-8", "replace")
        ok = (login, auth_data.password.decode("utf-8", "replace")) == OPTS["login"]
    log(session, "AUTH", "%s %s %s" % (mechanism, login, "ok" if ok else "refused"))
    if ok:
        session.zov_login = login
    return AuthResult(success=ok)


class CountingSMTP(SMTP):
    async def smtp_AUTH(self, arg):
        # Every AUTH command that reaches the server, also one refused
        # before the authenticator is asked (no TLS yet).
        log(self.session, "AUTH", "%s command" % ((arg or "").split(" ")[0]))
        return await super().smtp_AUTH(arg)

    def data_received(self, data):
        super().data_received(data)
        if OPTS["slow_read"] and self.transport is not None and not self.transport.is_closing():
            self.transport.pause_reading()
            asyncio.get_running_loop().call_later(0.02, self.zov_resume)

    def zov_resume(self):
        if self.transport is not None and not self.transport.is_closing():
            self.transport.resume_reading()

    def connection_made(self, transport):
        if not hasattr(self, "zov_conn"):
            COUNTER[0] += 1
            self.zov_conn = COUNTER[0]
        super().connection_made(transport)
        self.session.zov_conn = self.zov_conn
        if OPTS["mode"] == "tls":
            self.session.ssl = transport.get_extra_info("ssl_object") or True


def factory():
    kwargs = {"hostname": "zov-test-smtp", "decode_data": False, "enable_SMTPUTF8": False}
    if OPTS["mode"] == "starttls":
        kwargs["tls_context"] = CONTEXT
        kwargs["require_starttls"] = False
    if OPTS["login"]:
        kwargs["authenticator"] = authenticator
        kwargs["auth_required"] = True
    # Over implicit TLS the connection is secure from the start.
    kwargs["auth_require_tls"] = OPTS["mode"] != "tls"
    return CountingSMTP(Handler(), **kwargs)


async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, "127.0.0.1", 0,
                                      ssl=CONTEXT if OPTS["mode"] == "tls" else None)
    port = server.sockets[0].getsockname()[1]
    tmp = os.path.join(OPTS["dir"], "port.tmp")
    with open(tmp, "w") as f:
        f.write(str(port))
    os.rename(tmp, os.path.join(OPTS["dir"], "port"))
    async with server:
        await server.serve_forever()


asyncio.run(main())
