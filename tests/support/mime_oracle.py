#!/usr/bin/env python3
"""Prints the MIME structure of a message as Python's email package reads it,
one line per part in walk order, for the tests of the layer's MIME reader:

  <content type>|<charset, lower case>|<transfer encoding>|<file name>|<decoded body>

The decoded body is "-" for multiparts and embedded messages, else its
length and CRC-32 with line ends made LF.

usage: mime_oracle.py FILE
"""
import email
import email.policy
import sys
import zlib

with open(sys.argv[1], "rb") as f:
    msg = email.message_from_bytes(f.read(), policy=email.policy.compat32)
for part in msg.walk():
    cte = (part.get("content-transfer-encoding") or "").strip().lower()
    name = part.get_filename() or ""
    charset = (part.get_param("charset") or "")
    charset = charset if isinstance(charset, str) else ""
    if part.is_multipart():
        body = "-"
    else:
        data = part.get_payload(decode=True) or b""
        data = data.replace(b"\r\n", b"\n")
        body = "%d:%08x" % (len(data), zlib.crc32(data) & 0xFFFFFFFF)
    print("%s|%s|%s|%s|%s" % (part.get_content_type(), charset.lower().strip('"'), cte, name, body))
