// The MIME reader on small fixture messages (tests/support/mail/*.eml):
// the part tree, charsets, transfer encodings and file names agree with
// Python's email package; bodies stay transfer-encoded and header words
// raw until asked; charset conversion by name, an unknown charset readable;
// malformed messages read as far as they go, with the fault named.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fw/Mime.h"
#include "support/RunTool.h"

namespace {

using fw::MimeMessage;
using fw::MimePart;

std::string Fixture(const std::string& name) { return std::string(ZOV_SOURCE_DIR) + "/tests/support/mail/" + name; }

// Binary mode lets CR LF and 8-bit bytes reach the parser unchanged. A file that cannot be opened
// gives an empty string and no error here.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

MimeMessage Load(const std::string& name) { return MimeMessage::Parse(Read(Fixture(name))); }

// Bitwise CRC-32, lowest bit first, without a table. The term 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the constant is mixed in without a branch. Empty data
// gives 0, the complement of the start value.
unsigned Crc32(const std::string& data) {
  unsigned crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string Lower(std::string s) {
  // The cast is needed because std::tolower is undefined for negative values other than EOF, and
  // bytes from 0x80 up are negative where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Appends one line per part, a part before its children. The text is compared with the oracle's
// output character for character, so a change of format here needs the same change in the script.
// Only a leaf gets a length and checksum; a multipart, even one without parts, and a part with
// children get "-".
void Describe(const MimePart& p, std::string& out) {
  std::string body = "-";
  if (p.Parts.empty() && !p.IsMultipart()) {
    std::string data = p.DecodedBody();
    std::string lf;
    // Drops a CR only when an LF follows, so A, CR, LF, B counts as three bytes while a lone CR
    // stays in the data.
    for (std::size_t i = 0; i < data.size(); ++i)
      if (!(data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')) lf += data[i];
    // The buffer holds the longest case: 20 digits of a 64-bit size, the colon, eight hex digits
    // and the NUL make 30.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%zu:%08x", lf.size(), Crc32(lf));
    body = buf;
  }
  out += p.ContentType + "|" + Lower(p.Charset) + "|" + p.TransferEncoding + "|" + p.FileName + "|" + body + "\n";
  for (const auto& c : p.Parts) Describe(c, out);
}

TEST(Mime, PartTreeAgreesWithPythonsEmail) {
  if (!testsupport::HaveTool("python3")) GTEST_SKIP() << "python3 missing";
  for (const char* name : {"latin1_qp.eml", "related_inline.eml", "cp1252_8bit.eml", "unknown_charset.eml"}) {
    const auto oracle =
        testsupport::RunTool({"python3", std::string(ZOV_SOURCE_DIR) + "/tests/support/mime_oracle.py", Fixture(name)});
    // Must stop the test, not just record a failure, because the optional is dereferenced below.
    ASSERT_TRUE(oracle.has_value()) << name;
    const MimeMessage m = Load(name);
    std::string mine;
    Describe(m, mine);
    EXPECT_EQ(mine, *oracle) << name;
    EXPECT_TRUE(m.Problems.empty()) << name << ": " << (m.Problems.empty() ? "" : m.Problems[0]);
  }
}

TEST(Mime, QuotedPrintableLatin1KeepsHeaderWordsRawAndDecodesBodiesOnRequest) {
  const MimeMessage m = Load("latin1_qp.eml");
  EXPECT_EQ(m.Header("subject"), "=?iso-8859-1?q?Gr=FC=DFe_aus_M=FCnchen?=");
  EXPECT_EQ(m.Header("From"), "=?ISO-8859-1?Q?J=FCrgen_M=FCller?= <jm@example.org>");
  EXPECT_EQ(m.Header("Date"), "Thu,  5 Mar 2015 10:00:00 +0100");
  const MimePart* plain = m.PlainPart();
  const MimePart* html = m.HTMLPart();
  ASSERT_TRUE(plain && html);
  EXPECT_EQ(plain->Charset, "ISO-8859-1");
  EXPECT_EQ(html->Charset, "ISO-8859-1");  // quotes removed
  EXPECT_NE(plain->Body.find("Sch=F6ne"), std::string::npos);  // still transfer-encoded
  EXPECT_EQ(plain->Text().Utf8(), "Schöne Grüße,\r\neine lange Zeile, die weiter geht.");  // the last break is the boundary's
  EXPECT_EQ(html->Text().Utf8(), "<p>Schöne Grüße</p>");
  EXPECT_TRUE(m.Attachments().empty());
}

TEST(Mime, NestedRelatedInlinePictureAttachmentAndEmbeddedMessage) {
  const MimeMessage m = Load("related_inline.eml");
  EXPECT_EQ(m.ContentType, "multipart/mixed");
  EXPECT_EQ(m.Boundary, "MIX");  // from the folded header line
  ASSERT_EQ(m.Parts.size(), 3u);
  const MimePart* html = m.HTMLPart();
  ASSERT_TRUE(html);
  EXPECT_EQ(html->TransferEncoding, "base64");
  EXPECT_EQ(html->Text().Utf8(), "<p>Rechnung für März <img src=\"cid:img1.part\"></p>");
  ASSERT_TRUE(m.PlainPart());
  EXPECT_EQ(m.PlainPart()->Text().Utf8(), "Rechnung anbei.");  // not the forwarded message's
  const auto att = m.Attachments();
  // The inline picture counts as an attachment next to the PDF; the text parts and the forwarded
  // message do not.
  ASSERT_EQ(att.size(), 2u);
  EXPECT_EQ(att[0]->FileName, "logo.png");
  EXPECT_EQ(att[0]->ContentID, "img1.part");
  EXPECT_EQ(att[0]->Disposition, "inline");
  EXPECT_EQ(att[0]->DecodedBody().substr(0, 4), "\x89PNG");
  EXPECT_EQ(att[1]->FileName, "Rechnung März.pdf");
  // FileName is decoded, but Param gives this value as it stands in the header, encoded word
  // included.
  EXPECT_EQ(att[1]->Param("Content-Type", "name"), "=?UTF-8?Q?Rechnung_M=C3=A4rz.pdf?=");
  EXPECT_EQ(att[1]->DecodedBody().substr(0, 5), "%PDF-");
  const MimePart& forwarded = m.Parts[2];
  EXPECT_EQ(forwarded.ContentType, "message/rfc822");
  // An embedded message is the single child of its message/rfc822 part, with headers and text of
  // its own.
  ASSERT_EQ(forwarded.Parts.size(), 1u);
  EXPECT_EQ(forwarded.Parts[0].Header("Subject"), "=?UTF-8?B?w4RsdGVyZSBOYWNocmljaHQ=?=");
  EXPECT_EQ(forwarded.Parts[0].Text().Utf8(), "weitergeleitet");
}

// A name given both ways is the RFC 2231 one, whichever comes first: the
// plain value is its fallback for readers without it.
TEST(Mime, AnExtendedFileNameIsTakenBeforeItsPlainFallback) {
  const std::string oil = "Bestellung-\xc3\x96l.pdf";
  // The third form splits the value into numbered pieces. The piece marked with a trailing star is
  // percent-decoded, the other is taken as it is, and they are joined in order: Bestellung-%C3%96
  // and l.pdf give Bestellung-Öl.pdf.
  for (const char* params : {"; filename=\"Bestellung-Ol.pdf\"; filename*=utf-8''Bestellung-%C3%96l.pdf",
                             "; filename*=utf-8''Bestellung-%C3%96l.pdf; filename=\"Bestellung-Ol.pdf\"",
                             "; filename=Bestellung-Ol.pdf; filename*0*=utf-8''Bestellung-%C3%96; filename*1=l.pdf",
                             "; filename*=utf-8''Bestellung-%C3%96l.pdf"}) {
    SCOPED_TRACE(params);
    // The name on Content-Type is a rival value that must lose to the one on Content-Disposition.
    const MimeMessage m = MimeMessage::Parse(std::string("Content-Type: application/pdf; name=\"x.pdf\"\r\n"
                                                         "Content-Disposition: attachment") +
                                             params + "\r\n\r\n%PDF-\r\n");
    EXPECT_EQ(m.FileName, oil);
    EXPECT_EQ(m.Param("Content-Disposition", "filename"), oil);
  }
}

TEST(Mime, CharsetsByNameAndAnUnknownOneStaysReadable) {
  const MimeMessage cp = Load("cp1252_8bit.eml");
  EXPECT_EQ(cp.Header("Subject"), "Angebot =?windows-1252?Q?=80_100?= und mehr");  // unfolded
  EXPECT_EQ(cp.Text().Utf8(), "Preis: 100 € – „gut“\r\n");
  EXPECT_EQ(Load("unknown_charset.eml").Text().Utf8(), "Grüße\r\n");

  struct Case {
    std::string bytes, charset, text;
  };
  // The charset name decides what a byte means: 0x80 is the euro sign in windows-1252, and the
  // name is also accepted in quotes and as cp1252. An unknown, empty or path-like name is no
  // error; the bytes still come back as text.
  const std::vector<Case> cases = {
      {"Gr\xfc\xdf" "e", "ISO-8859-1", "Grüße"},
      {"Gr\xfc\xdf" "e", "iso-8859-15", "Grüße"},
      {"\xa4", "ISO-8859-15", "€"},
      {"\x80", "windows-1252", "€"},
      {"\x80", "\"cp1252\"", "€"},
      {"Gr\xc3\xbc\xc3\x9f" "e", "utf-8", "Grüße"},
      {"\xc1\xe2\xe0", "KOI8-R", "аБЮ"},
      {"Gr\xc3\xbc\xc3\x9f" "e", "x-no-such-charset", "Grüße"},  // valid UTF-8 as it is
      {"Gr\xfc\xdf" "e", "x-no-such-charset", "Grüße"},          // else Latin-1
      {"Gr\xfc\xdf" "e", "", "Grüße"},
      {"a/b", "../../etc/x", "a/b"},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::DecodeCharset(c.bytes, c.charset).Utf8(), c.text) << c.charset;
}

TEST(Mime, MalformedMessagesAreReadAsFarAsTheyGo) {
  std::string deep;
  // Opens one more multipart inside the last without closing it, with boundaries b0 to b99. The
  // count of 100 must not fall below kMaxDepth, or the depth check at the end could not reach the
  // limit.
  for (int i = 0; i < 100; ++i) deep += "Content-Type: multipart/mixed; boundary=b" + std::to_string(i) + "\r\n\r\n--b" + std::to_string(i) + "\r\n";
  deep += "\r\ninnermost\r\n";
  struct Case {
    const char* what;
    std::string source;
    std::string problem;  // part of the expected fault, "" for none
    std::string type;
    std::size_t parts;
  };
  // text/plain is the type expected where the header is missing or unreadable. In the "not closed"
  // row both parts are kept although the final delimiter is absent. The binary row passes its
  // length, 7, because the literal begins with a NUL.
  const std::vector<Case> cases = {
      {"empty", "", "", "text/plain", 0},
      {"headers only", "Subject: x", "", "text/plain", 0},
      {"no colon", "Subject x\r\n\r\nbody", "without a colon", "text/plain", 0},
      {"folded first", " folded\r\nSubject: y\r\n\r\nb", "folded line", "text/plain", 0},
      {"bad type", "Content-Type: garbage\r\n\r\nx", "unreadable content type", "text/plain", 0},
      {"no boundary", "Content-Type: multipart/mixed\r\n\r\n--x\r\n\r\na\r\n--x--\r\n", "without a boundary",
       "multipart/mixed", 0},
      {"boundary missing", "Content-Type: multipart/mixed; boundary=q\r\n\r\nplain text\r\n", "never appears",
       "multipart/mixed", 0},
      {"not closed", "Content-Type: multipart/mixed; boundary=q\r\n\r\n--q\r\n\r\none\r\n--q\r\n\r\ntwo",
       "closing boundary", "multipart/mixed", 2},
      {"unterminated quote", "Content-Type: text/plain; charset=\"utf-8\r\n\r\nx", "", "text/plain", 0},
      {"nested deep", deep, "nested too deeply", "multipart/mixed", 1},
      {"LF only", "Content-Type: multipart/mixed; boundary=q\n\n--q\n\none\n--q--\n", "", "multipart/mixed", 1},
      {"binary", std::string("\0\xff\r\n\r\n\x01", 7), "without a colon", "text/plain", 0},
  };
  for (const auto& c : cases) {
    const MimeMessage m = MimeMessage::Parse(c.source);
    EXPECT_EQ(m.ContentType, c.type) << c.what;
    EXPECT_EQ(m.Parts.size(), c.parts) << c.what;
    // A message may have several faults, so one that contains the expected words is enough. An
    // empty expectation is stricter: there no problem at all may be recorded.
    if (c.problem.empty()) {
      EXPECT_TRUE(m.Problems.empty()) << c.what << ": " << (m.Problems.empty() ? "" : m.Problems[0]);
    } else {
      bool named = false;
      for (const auto& p : m.Problems) named = named || p.find(c.problem) != std::string::npos;
      EXPECT_TRUE(named) << c.what << ": " << (m.Problems.empty() ? "no problem named" : m.Problems[0]);
    }
    EXPECT_EQ(m.RawSource, c.source) << c.what;
    (void)m.Text();  // never throws, whatever the body
  }
  // The nested message stops at the limit, with the rest kept as a body.
  const MimeMessage m = MimeMessage::Parse(deep);
  const MimePart* p = &m;
  int depth = 0;
  // Following the first child is enough, since a level of this message holds one part. The root
  // counts as depth 0.
  while (!p->Parts.empty()) {
    p = &p->Parts[0];
    ++depth;
  }
  EXPECT_EQ(depth, MimeMessage::kMaxDepth);
  EXPECT_NE(p->Body.find("innermost"), std::string::npos);
  // The body of a part without a colon line starts at that line.
  EXPECT_EQ(MimeMessage::Parse("Subject x\r\n\r\nbody").Body, "Subject x\r\n\r\nbody");
  // A cut base64 body decodes what is there.
  MimePart cut;
  cut.TransferEncoding = "base64";
  // These are 15 characters, so the last group of four lacks one pad sign. The five bytes checked
  // come from the first two complete groups and do not depend on how the cut group is handled.
  cut.Body = "SGFsbG8gV2VsdA=";
  EXPECT_EQ(cut.DecodedBody().substr(0, 5), "Hallo");
}

TEST(Mime, CutAndDamagedFixturesNeverBreakTheReader) {
  unsigned seed = 12345;
  // The fixed seed produces the same damage in each run, so a failure can be repeated. The
  // multiplication may overflow, which wraps by definition for unsigned values.
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (const char* name : {"latin1_qp.eml", "related_inline.eml", "cp1252_8bit.eml"}) {
    const std::string source = Read(Fixture(name));
    // Tries a cut at each multiple of seven bytes, starting with an empty message. Apart from the
    // size of RawSource no result is checked; the calls only have to return.
    for (std::size_t cut = 0; cut <= source.size(); cut += 7) {
      const MimeMessage m = MimeMessage::Parse(source.substr(0, cut));
      EXPECT_EQ(m.RawSource.size(), cut);
      for (const MimePart* a : m.Attachments()) (void)a->DecodedBody();
      if (m.HTMLPart()) (void)m.HTMLPart()->Text();
    }
    for (int round = 0; round < 300; ++round) {
      std::string damaged = source;
      // Changes at most eight bytes, as two draws can hit the same offset. The value is taken from
      // higher bits because the low bits of such a generator repeat quickly. The fixture must not
      // be empty, since its size is the divisor.
      for (int k = 0; k < 8; ++k) damaged[next() % damaged.size()] = static_cast<char>(next() >> 16);
      const MimeMessage m = MimeMessage::Parse(damaged);
      for (const MimePart* a : m.Attachments()) (void)a->DecodedBody();
      if (m.PlainPart()) (void)m.PlainPart()->Text();
    }
  }
}

}  // namespace
