/*
 * Reads the raw source of a mail as lines of bytes to find how its text is encoded, decodes the
 * body, and links embedded pictures to file names. The charset and transfer encoding found by
 * FindMailcharset fit the parameters of DecodeMailBody, and the list made by FindInlinePictures is
 * what RelinkPictures takes. The searches look at text in neighbouring lines rather than parsing
 * the MIME structure. The functions share no state.
 */
#include "mail/MailBody.h"

#include "fw/Encoding.h"
#include "fw/Mime.h"
#include "fw/Text.h"

namespace {

// Splits at CR LF only; a lone LF stays inside its line. The result has at least one line: "a\r\n"
// gives "a" and "", and an empty source gives one empty line.
std::vector<std::string> SourceLines(const std::string& source) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t end = source.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(source.substr(pos));
      return lines;
    }
    lines.push_back(source.substr(pos, end - pos));
    pos = end + 2;
  }
}

// Changes ASCII letters only and keeps the length, so a position found in the lowered text is
// valid in the original too.
std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string TrimBytes(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && Blank(s[b])) ++b;
  while (e > b && Blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

fw::String Text(const std::string& bytes) { return fw::DecodeAsUTF8OrLatin1(bytes); }

}  // namespace

// The first line holding both the header name and the wanted type decides. transferEncoding is
// written only once a charset was found; on the two earlier returns it keeps the caller's value.
fw::String FindMailcharset(const std::string& rawSource, bool hasHTML, fw::String& transferEncoding) {
  const std::string wanted = hasHTML ? "text/html" : "text/plain";
  std::vector<std::string> lower = SourceLines(rawSource);
  // Copied before the lowering: searches use `lower`, while the charset name is cut from `lines`
  // in its original case.
  const std::vector<std::string> lines = lower;
  for (auto& l : lower) l = Lower(l);
  const long count = static_cast<long>(lower.size());
  long k = -1;
  for (long i = 0; i < count; ++i)
    if (lower[i].find("content-type:") != std::string::npos && lower[i].find(wanted) != std::string::npos) {
      k = i;
      break;
    }
  if (k < 0) return fw::String();
  // The range check lets the table below ask for k - 1 or lines past the end; those simply do not
  // match.
  const auto has = [&](long line, const char* word) {
    return line >= 0 && line < count && lower[line].find(word) != std::string::npos;
  };
  long from;
  if (has(k, "charset"))
    from = k;
  else if (has(k + 1, "charset"))
    from = k + 1;
  else
    return fw::String("UTF-8");
  std::string name;
  // Example: charset="ISO-8859-1"; format=flowed is cut between "=" and ";", then loses its quotes
  // and gives ISO-8859-1. Without "=" the name stays empty.
  const std::size_t word = lower[from].find("charset");
  const std::size_t eq = lines[from].find('=', word);
  if (eq != std::string::npos) {
    const std::size_t semi = lines[from].find(';', eq + 1);
    name = lines[from].substr(eq + 1, semi == std::string::npos ? std::string::npos : semi - eq - 1);
    name = TrimBytes(name);
    std::string unquoted;
    for (char c : name)
      if (c != '"') unquoted += c;
    name = unquoted;
  }
  struct Search {
    const char* encoding;
    std::vector<long> lines;
  };
  // Lines to search for each encoding, in order of priority. With the charset on line k the next
  // header is at k + 1; with the charset on a continuation line it moves to k + 2. k - 1 covers an
  // encoding header standing before the content type.
  const std::vector<Search> table =
      from == k ? std::vector<Search>{{"quoted-printable", {k + 1, k + 2, k - 1}},
                                      {"base64", {k + 1, k, k - 1}},
                                      {"7bit", {k + 1}},
                                      {"8bit", {k + 1}}}
                : std::vector<Search>{{"quoted-printable", {k + 2, k + 3, k - 1}},
                                      {"base64", {k + 2}},
                                      {"7bit", {k + 2}},
                                      {"8bit", {k + 2}}};
  transferEncoding = fw::String();
  for (const auto& s : table) {
    bool found = false;
    for (long l : s.lines) found = found || has(l, s.encoding);
    if (found) {
      transferEncoding = fw::String(s.encoding);
      break;
    }
  }
  return Text(name);
}

fw::String DecodeMailBody(const std::string& body, const fw::String& transferEncoding, const fw::String& charset) {
  const std::string te = Lower(TrimBytes(transferEncoding.Utf8()));
  const std::string cs = charset.Utf8();
  if (te == "quoted-printable") return fw::DecodeCharset(fw::DecodeQuotedPrintable(body), cs);
  if (te == "base64") return fw::DecodeCharset(fw::DecodeBase64(body), cs);
  // For 7bit the charset is ignored and the bytes are read as UTF-8 or Latin-1. Everything not
  // named here, 8bit and empty included, goes by the charset alone.
  if (te == "7bit") return Text(body);
  return fw::DecodeCharset(body, cs);
}

// Cuts at the last separator of either kind: "a\b/c.png" gives "c.png". A name ending in a
// separator gives an empty string, as "." and ".." do.
fw::String MailFileName(const fw::String& name) {
  const std::string n = name.Utf8();
  const std::size_t cut = n.find_last_of("/\\");
  const std::string base = cut == std::string::npos ? n : n.substr(cut + 1);
  if (base.empty() || base == "." || base == "..") return fw::String();
  return fw::String(base.c_str());
}

// From each Content-ID line it goes back to the nearest line starting with "--" and forward to the
// empty line that ends the headers, then looks for file names between the two.
std::vector<InlinePicture> FindInlinePictures(const std::string& rawSource) {
  std::vector<InlinePicture> pictures;
  const std::vector<std::string> lines = SourceLines(rawSource);
  const long count = static_cast<long>(lines.size());
  long blockStart = 0, blockEnd = 0;
  for (long n = 0; n < count; ++n) {
    const std::string lowerN = Lower(lines[n]);
    // 13 is the length of "content-id: <"; the line must begin with exactly this, in either case.
    if (lowerN.compare(0, 13, "content-id: <") != 0) continue;
    for (long j = n; j >= 0; --j)
      if (lines[j].compare(0, 2, "--") == 0) {
        blockStart = j;
        break;
      }
    for (long j = n + 1; j < count; ++j)
      if (lines[j].empty()) {
        blockEnd = j - 1;
        break;
      }
    // Content-ID: <pic1> gives "pic1"; without a closing bracket the rest of the line is taken.
    const std::size_t idAt = lowerN.find("content-id: <") + 13;
    const std::size_t idEnd = lines[n].find('>', idAt);
    const std::string id = lines[n].substr(idAt, idEnd == std::string::npos ? std::string::npos : idEnd - idAt);
    for (long j = blockStart; j <= blockEnd && j < count; ++j) {
      // This also matches filename=", so a part with both on separate lines gives two entries with
      // the same id.
      if (Lower(lines[j]).find("name=\"") == std::string::npos) continue;
      const std::size_t q1 = lines[j].find('"');
      const std::size_t q2 = lines[j].find('"', q1 + 1);
      const fw::String file =
          MailFileName(Text(lines[j].substr(q1 + 1, q2 == std::string::npos ? std::string::npos : q2 - q1 - 1)));
      if (file.IsEmpty()) continue;
      pictures.push_back({file, Text(id)});
    }
  }
  return pictures;
}

fw::String RelinkPictures(const fw::String& html, const std::vector<InlinePicture>& pictures) {
  fw::String out = html;
  // An empty id is skipped, as it would replace every "cid:" in the text. With id "pic1" and file
  // "logo.png", "cid:pic1" becomes "logo.png".
  for (const auto& p : pictures)
    if (!p.contentId.IsEmpty()) out = fw::ReplaceAll(out, fw::String("cid:") + p.contentId, p.fileName);
  return out;
}
