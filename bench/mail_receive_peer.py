#!/usr/bin/env python3
"""Python's poplib and email on the mail benchmark's server, for comparison.

Does what the mailbox does, on the same loopback POP3 server (STLS, the
benchmark's test CA):

  list  log in, ask for every message's header block (TOP n 0), read its
        subject, sender and date (email.header, email.utils) and sort the rows
        by date - the mailbox's list up to its last sorted row;
  show  log in, read message 1's header block, fetch the whole message
        (RETR 1), parse it (email, policy.default), take the HTML body as
        text and save every attachment decoded into a folder.

    python3 bench/mail_receive_peer.py list|show HOST PORT USER PASSWORD CAFILE [FOLDER]

Prints the milliseconds the work took (interpreter start not counted).
"""
import email
import email.header
import email.policy
import email.utils
import os
import poplib
import ssl
import sys
import time


def login(host, port, user, password, cafile):
    ctx = ssl.create_default_context(cafile=cafile)
    ctx.minimum_version = ssl.TLSVersion.TLSv1_2
    pop = poplib.POP3(host, port, timeout=30)
    pop.stls(context=ctx)
    pop.user(user)
    pop.pass_(password)
    return pop


def decode(value):
    return str(email.header.make_header(email.header.decode_header(value or "")))


def listing(pop):
    count = len(pop.list()[1])
    rows = []
    for n in range(1, count + 1):
        lines = pop.top(n, 0)[1]
        head = email.message_from_bytes(b"\r\n".join(lines) + b"\r\n", policy=email.policy.compat32)
        date = email.utils.parsedate_tz(head.get("Date", "")) or (1900, 1, 1, 0, 0, 0, 0, 1, -1, 0)
        rows.append(("%04d-%02d-%02d" % date[:3], decode(head.get("Subject")), decode(head.get("From")), n))
        rows.sort(key=lambda r: r[0])
    return rows


def show(pop, folder):
    pop.top(1, 0)
    raw = b"\r\n".join(pop.retr(1)[1]) + b"\r\n"
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    body = msg.get_body(("html", "plain"))
    text = body.get_content() if body is not None else ""
    os.makedirs(folder, exist_ok=True)
    for part in msg.iter_attachments():
        name = os.path.basename(part.get_filename() or "")
        if name in ("", ".", ".."):
            continue
        with open(os.path.join(folder, name), "wb") as f:
            f.write(part.get_payload(decode=True) or b"")
    return len(text)


def main():
    what, host, port, user, password, cafile = sys.argv[1:7]
    folder = sys.argv[7] if len(sys.argv) > 7 else "mail_receive_peer"
    start = time.perf_counter()
    pop = login(host, int(port), user, password, cafile)
    if what == "list":
        listing(pop)
    else:
        show(pop, folder)
    pop.quit()
    print("%.1f" % ((time.perf_counter() - start) * 1000.0))


if __name__ == "__main__":
    main()
