// What the message display reads from a message's source lines: the
// charset and transfer encoding of the body shown (FindMailcharset), the
// body decoded by them (DecodeMailBody), the inline pictures' file names and
// content IDs (FindInlinePictures) and the HTML with its "cid:" references
// turned into those file names (RelinkPictures).
//
// Source lines are the raw source split at CR LF. Marker tests ignore case.
// File names taken from a message count only by their base name (the text
// after the last "/" or "\"); "", "." and ".." are no names (MailFileName).
#pragma once

#include <string>
#include <vector>

#include "fw/String.h"

// The charset name of the wanted body's Content-Type line ("text/html" when
// `hasHTML`, else "text/plain"), read from that line or the next, as
// written but trimmed and without quotes; "UTF-8" when neither line names
// one; "" when no line has the type (the encoding is then left as it is).
// `transferEncoding` becomes "quoted-printable", "base64", "7bit", "8bit" or
// "" from the lines around it.
fw::String FindMailcharset(const std::string& rawSource, bool hasHTML, fw::String& transferEncoding);

// A body as transmitted, decoded: quoted-printable and base64 undone, then
// its bytes read in the charset; "8bit" and "" read in the charset; "7bit"
// as it is. An unknown charset keeps the bytes readable.
fw::String DecodeMailBody(const std::string& body, const fw::String& transferEncoding, const fw::String& charset);

struct InlinePicture {
  fw::String fileName;
  fw::String contentId;
};
// One pair per name="..." line of each "Content-Id: <" block, in source order.
std::vector<InlinePicture> FindInlinePictures(const std::string& rawSource);
// Every "cid:<id>" (case ignored) replaced by its file name, pair by pair.
fw::String RelinkPictures(const fw::String& html, const std::vector<InlinePicture>& pictures);

// The base name of a name taken from a message; "" for "", "." and "..".
fw::String MailFileName(const fw::String& name);
