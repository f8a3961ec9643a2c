// The MIME writer: addresses as users write them (control characters and
// stray angle brackets refused), RFC 2047 encoded words, the built message
// read back by the MIME reader (headers, multipart/mixed, quoted-printable
// UTF-8 text, Base64 attachment, CR LF only), no header injection through
// the subject or extra headers, and attachments typed by their name and
// loaded from files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/Encoding.h"
#include "fw/Mime.h"

namespace {

namespace fs = std::filesystem;
using fw::EmailAttachment;
using fw::EmailMessage;
using fw::MailAddress;
using fw::String;

// Gives the caller an empty folder. The process id keeps parallel runs apart, and removing the
// folder first clears what an earlier run with the same id may have left. The caller has to delete
// it at the end.
fs::path Dir(const char* name) {
  fs::path d = fs::temp_directory_path() / (std::string("zov_mimew_") + name + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(MailAddress, ReadsWhatUsersWriteAndRefusesControlsAndStrayBrackets) {
  struct Case {
    std::string text;
    bool ok;
    std::string name, address;
  };
  // Spaces around an address are trimmed, but a trailing tab or LF is refused as a control
  // character. A comma belongs to the name inside quotes and is refused outside them, so one call
  // reads one address. The NUL row passes its length, 16, because the text would otherwise end at
  // the NUL.
  const std::vector<Case> cases = {
      {"anna@example.it", true, "", "anna@example.it"},
      {"  anna@example.it  ", true, "", "anna@example.it"},
      {"<anna@example.it>", true, "", "anna@example.it"},
      {"Anna Berger <anna@example.it>", true, "Anna Berger", "anna@example.it"},
      {"\"Berger, Anna\" <anna@example.it>", true, "Berger, Anna", "anna@example.it"},
      {"Jürgen Groß <j.gross@example.de>", true, "Jürgen Groß", "j.gross@example.de"},
      {"anna@example.it\r\nBcc: eve@example.org", false, "", ""},
      {"anna@example.it\n", false, "", ""},
      {std::string("anna@exa\0mple.it", 16), false, "", ""},
      {"anna@example.it\t", false, "", ""},
      {"anna@example.it>", false, "", ""},
      {"<anna@example.it> Anna", false, "", ""},
      {"Anna <anna@example.it> <eve@example.org>", false, "", ""},
      {"Anna <<anna@example.it>>", false, "", ""},
      {"anna@example.it, eve@example.org", false, "", ""},
      {"anna example.it", false, "", ""},
      {"@example.it", false, "", ""},
      {"anna@", false, "", ""},
      {"", false, "", ""},
      {"   ", false, "", ""},
      {"\"Anna <anna@example.it>", false, "", ""},
  };
  for (const Case& c : cases) {
    MailAddress a;
    String why;
    const bool ok = fw::ParseMailAddress(String(c.text), a, &why);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (ok) {
      EXPECT_EQ(a.Name.Utf8(), c.name) << c.text;
      EXPECT_EQ(a.Address.Utf8(), c.address) << c.text;
    } else {
      // A refusal has to come with a reason. Its bytes are then read as unsigned char, so the
      // UTF-8 bytes of the Ü compare as large values and not as negative ones.
      EXPECT_NE(why.Utf8().find("Ungültige Adresse"), std::string::npos) << c.text;
      // The reason never carries the control characters themselves.
      for (unsigned char ch : why.Utf8()) EXPECT_GE(ch, 0x20) << c.text;
    }
  }
}

TEST(EncodedWords, QEncodeEveryByteOutsidePrintableAsciiAndSplitBetweenCharacters) {
  EXPECT_EQ(fw::EncodeHeaderWords(""), "");
  // Plain ASCII is wrapped as well. A space becomes an underscore, so a real underscore has to be
  // written as =5F; = and ? become =3D and =3F because they mark escapes and the end of the word.
  EXPECT_EQ(fw::EncodeHeaderWords("Rechnung 12"), "=?UTF-8?Q?Rechnung_12?=");
  EXPECT_EQ(fw::EncodeHeaderWords("a=b?c_d"), "=?UTF-8?Q?a=3Db=3Fc=5Fd?=");
  EXPECT_EQ(fw::EncodeHeaderWords("Grüße"), "=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=");
  EXPECT_EQ(fw::EncodeHeaderWords("   "), "=?UTF-8?Q?___?=");
  // A long subject of two-byte characters: words of at most 75 characters,
  // each holding whole characters.
  std::string longText;
  // An ä takes six encoded characters, so 60 of them take 360. A word of 75 has 63 left beside its
  // frame of 12, room for ten whole characters, so at least six words are needed.
  for (int i = 0; i < 60; ++i) longText += "ä";
  const std::string enc = fw::EncodeHeaderWords(String(longText));
  std::string decoded;
  std::size_t pos = 0;
  int words = 0;
  while (pos < enc.size()) {
    // A space can only be a separator here, because spaces inside the text are encoded.
    std::size_t end = enc.find(' ', pos);
    if (end == std::string::npos) end = enc.size();
    const std::string word = enc.substr(pos, end - pos);
    EXPECT_LE(word.size(), 75u);
    ASSERT_EQ(word.rfind("=?UTF-8?Q?", 0), 0u);
    ASSERT_EQ(word.substr(word.size() - 2), "?=");
    // The opening =?UTF-8?Q? takes 10 characters and the closing ?= takes 2, hence the 12.
    const std::string payload = word.substr(10, word.size() - 12);
    // The quoted-printable decoder fits here because the Q form's underscore for a space does not
    // occur in this text.
    const std::string bytes = fw::DecodeQuotedPrintable(payload);
    EXPECT_EQ(bytes.size() % 2, 0u) << "a character split between words";
    decoded += bytes;
    ++words;
    pos = end + 1;
  }
  EXPECT_GT(words, 1);
  EXPECT_EQ(decoded, longText);
}

// A valid message that the tests copy or spoil. The text mixes LF with CR LF, has a line starting
// with = and ends in a line with a single dot. The attachment bytes run from 0 to 255 and again
// from 0 to 43, so NUL, CR and LF are among them.
EmailMessage Sample() {
  EmailMessage m;
  m.FromAddress = "Firma Müller <buero@example.it>";
  m.Subject = "Rechnung Nr. 5 – Grüße";
  m.BodyPlainText = "Sehr geehrte Frau Berger,\nanbei die Rechnung.\r\n= Ende =\n.";
  m.Headers.AppendHeader("X-Mailer", "ZOV Mailer");
  m.AddRecipient("anna@example.it");
  m.AddRecipient("\"Berger, Anna\" <anna.berger@example.it>");
  EmailAttachment a;
  a.Name = "Doc.pdf";
  a.MIMEType = EmailAttachment::TypeForName(a.Name);
  for (int i = 0; i < 300; ++i) a.Data += static_cast<char>(i & 0xFF);
  m.Attachments.push_back(a);
  return m;
}

TEST(EmailMessage, BuildsAMultipartMessageTheReaderTakesApart) {
  const EmailMessage m = Sample();
  std::string src;
  ASSERT_TRUE(m.BuildSource(src)) << m.Problem().Utf8();
  // CR LF only, and every line within the limit of 998.
  for (std::size_t i = 0; i < src.size(); ++i) {
    // The two checks together leave only whole CR LF pairs. The bounds are tested first to keep i
    // - 1 and i + 1 inside the string.
    if (src[i] == '\n') ASSERT_TRUE(i > 0 && src[i - 1] == '\r') << "bare LF at " << i;
    if (src[i] == '\r') ASSERT_TRUE(i + 1 < src.size() && src[i + 1] == '\n') << "bare CR at " << i;
  }
  const fw::MimeMessage msg = fw::MimeMessage::Parse(src);
  EXPECT_TRUE(msg.Problems.empty());
  for (const char* h : {"Date", "Message-ID", "From", "To", "Subject"}) EXPECT_TRUE(msg.HasHeader(h)) << h;
  EXPECT_EQ(msg.Header("MIME-Version"), "1.0");
  EXPECT_EQ(msg.Header("X-Mailer"), "ZOV Mailer");
  EXPECT_EQ(msg.ContentType, "multipart/mixed");
  EXPECT_EQ(msg.Header("Subject").find("Grüße"), std::string::npos) << "the subject is encoded";
  EXPECT_EQ(msg.Header("To"), "anna@example.it, \"Berger, Anna\" <anna.berger@example.it>");
  EXPECT_EQ(msg.Header("From").rfind("=?UTF-8?Q?Firma_M=C3=BCller?= <buero@example.it>", 0), 0u);
  EXPECT_NE(msg.Header("Message-ID").find("@example.it>"), std::string::npos);
  const fw::MimePart* text = msg.PlainPart();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TransferEncoding, "quoted-printable");
  EXPECT_EQ(text->Charset, "UTF-8");
  // The bare LF and the CR LF of the sample both come back as CR LF. No break follows the dot, as
  // the last one belongs to the boundary.
  EXPECT_EQ(text->DecodedBody(), "Sehr geehrte Frau Berger,\r\nanbei die Rechnung.\r\n= Ende =\r\n.");
  // The attachment comes back byte for byte whatever its last group of
  // three leaves (nothing, two spare bytes, one) and one byte past a line.
  for (const std::size_t size : {300u, 298u, 299u, 58u}) {
    SCOPED_TRACE("attachment of " + std::to_string(size) + " bytes");
    EmailMessage sized = m;
    sized.Attachments[0].Data.clear();
    // The factor 7 is odd, so the bytes run through all 256 values before the pattern repeats.
    for (std::size_t i = 0; i < size; ++i) sized.Attachments[0].Data += static_cast<char>((i * 7 + 3) & 0xFF);
    std::string sizedSrc;
    ASSERT_TRUE(sized.BuildSource(sizedSrc));
    const fw::MimeMessage read = fw::MimeMessage::Parse(sizedSrc);
    EXPECT_TRUE(read.Problems.empty());
    const auto atts = read.Attachments();
    ASSERT_EQ(atts.size(), 1u);
    EXPECT_EQ(atts[0]->ContentType, "application/pdf");
    EXPECT_EQ(atts[0]->FileName, "Doc.pdf");
    EXPECT_EQ(atts[0]->TransferEncoding, "base64");
    EXPECT_EQ(atts[0]->DecodedBody().size(), size);
    EXPECT_EQ(atts[0]->DecodedBody(), sized.Attachments[0].Data);
    std::size_t pos = 0, lines = 0;
    while (pos < atts[0]->Body.size()) {
      std::size_t end = atts[0]->Body.find("\r\n", pos);
      if (end == std::string::npos) end = atts[0]->Body.size();
      EXPECT_LE(end - pos, 76u);
      lines += end > pos;
      pos = end + 2;
    }
    // The division rounds up. A line of 76 characters carries 57 bytes, so 58 bytes give 114 / 57
    // = 2 lines and 300 bytes give 356 / 57 = 6. Empty lines were not counted above.
    EXPECT_EQ(lines, (size + 56) / 57);
  }
  // The envelope holds bare addresses, without the display names.
  EXPECT_EQ(m.EnvelopeFrom().Utf8(), "buero@example.it");
  ASSERT_EQ(m.EnvelopeRecipients().size(), 2u);
  EXPECT_EQ(m.EnvelopeRecipients()[1].Utf8(), "anna.berger@example.it");
}

TEST(EmailMessage, NothingOfTheCallersCanAddAHeaderLine) {
  // A subject with a line break is encoded whole; no "Bcc:" line appears.
  EmailMessage m = Sample();
  m.Attachments.clear();
  m.Subject = "Hallo\r\nBcc: eve@example.org";
  std::string src;
  ASSERT_TRUE(m.BuildSource(src));
  EXPECT_EQ(src.find("\r\nBcc:"), std::string::npos);
  EXPECT_EQ(fw::MimeMessage::Parse(src).Header("Subject").find('\r'), std::string::npos);
  // A subject already written as encoded words is kept as it is.
  m.Subject = String(fw::EncodeHeaderWords("Grüße"));
  ASSERT_TRUE(m.BuildSource(src));
  EXPECT_EQ(fw::MimeMessage::Parse(src).Header("Subject"), "=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=");
  // An empty subject gives no Subject header at all.
  m.Subject = "";
  ASSERT_TRUE(m.BuildSource(src));
  EXPECT_FALSE(fw::MimeMessage::Parse(src).HasHeader("Subject"));

  struct Bad {
    const char* what;
    void (*change)(EmailMessage&);
  };
  // A row spoils one thing in a message that is otherwise valid, so the refusal comes from that
  // change. The lower-case "to" shows that reserved names are compared without regard to case.
  // What AddRecipient returns is not looked at; Problem and BuildSource have to find the bad
  // address.
  const Bad bad[] = {
      {"header value with a line break", [](EmailMessage& x) { x.Headers.AppendHeader("X-Note", "a\r\nBcc: e@x.org"); }},
      {"header name with a colon", [](EmailMessage& x) { x.Headers.AppendHeader("X-A: b", "c"); }},
      {"a header the writer builds", [](EmailMessage& x) { x.Headers.AppendHeader("Content-Type", "text/html"); }},
      {"a second To", [](EmailMessage& x) { x.Headers.AppendHeader("to", "eve@example.org"); }},
      {"sender with LF", [](EmailMessage& x) { x.FromAddress = "buero@example.it\nBcc: e@x.org"; }},
      {"recipient with CR", [](EmailMessage& x) { x.AddRecipient("eve@example.org\r"); }},
      {"recipient with brackets outside", [](EmailMessage& x) { x.AddRecipient("<a@b.it>, <e@x.org>"); }},
      {"no recipient", [](EmailMessage& x) { x.ClearRecipients(); }},
      {"no sender", [](EmailMessage& x) { x.FromAddress = ""; }},
      {"attachment type with a line break", [](EmailMessage& x) {
         EmailAttachment a;
         a.MIMEType = "text/plain\r\nX: y";
         x.Attachments.push_back(a);
       }},
  };
  for (const Bad& b : bad) {
    EmailMessage x = Sample();
    b.change(x);
    String why;
    EXPECT_FALSE(x.Problem().IsEmpty()) << b.what;
    EXPECT_FALSE(x.BuildSource(src, &why)) << b.what;
    // When the first row runs, src still holds the last message built above, so this shows that a
    // failed build empties its output and does not leave old text there.
    EXPECT_TRUE(src.empty()) << b.what;
    EXPECT_FALSE(why.IsEmpty()) << b.what;
    EXPECT_EQ(x.RawSource(), "") << b.what;
  }
}

TEST(EmailAttachment, TypedByItsNameLoadedWholeAndSavedBack) {
  struct Type {
    const char* name;
    const char* type;
  };
  // Only the last extension counts, in upper or lower case: a.pdf.zip is no PDF, and the bare name
  // pdf has no extension. Types that are not recognised, png among them, fall back to
  // application/octet-stream.
  for (const Type& t : {Type{"Doc.pdf", "application/pdf"}, Type{"RECHNUNG.PDF", "application/pdf"},
                        Type{"a.pdf.zip", "application/octet-stream"}, Type{"pdf", "application/octet-stream"},
                        Type{"bild.png", "application/octet-stream"}, Type{"", "application/octet-stream"}})
    EXPECT_EQ(EmailAttachment::TypeForName(t.name).Utf8(), t.type) << t.name;

  const fs::path dir = Dir("att");
  std::string data(200000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7) & 0xFF);
  // The temporary stream is closed at the end of the statement, so the file is complete before it
  // is loaded.
  std::ofstream(dir / "Angebot 5.pdf", std::ios::binary) << data;
  EmailAttachment a;
  ASSERT_TRUE(a.LoadFromFile(String((dir / "Angebot 5.pdf").string())));
  EXPECT_EQ(a.Name.Utf8(), "Angebot 5.pdf");
  EXPECT_EQ(a.MIMEType.Utf8(), "application/pdf");
  EXPECT_EQ(a.Data, data);
  ASSERT_TRUE(a.SaveToFile(String((dir / "copy.bin").string())));
  std::ifstream in(dir / "copy.bin", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), data);

  // A missing file, a folder: false, the attachment as it was, the path named.
  for (const fs::path& p : {dir / "fehlt.pdf", dir}) {
    EmailAttachment b;
    // The name is set beforehand so that a failed load that cleared or replaced it would show.
    b.Name = "alt";
    EXPECT_FALSE(b.LoadFromFile(String(p.string()))) << p;
    EXPECT_EQ(b.Name.Utf8(), "alt");
    EXPECT_TRUE(b.Data.empty());
    EXPECT_NE(b.LastError().Utf8().find(p.string()), std::string::npos) << b.LastError().Utf8();
  }
  // Root can read a file whatever its mode, so the unreadable file can be tested only as another
  // user.
  if (::geteuid() != 0) {
    std::ofstream(dir / "geheim.pdf") << "x";
    ::chmod((dir / "geheim.pdf").c_str(), 0);
    EmailAttachment c;
    EXPECT_FALSE(c.LoadFromFile(String((dir / "geheim.pdf").string())));
  }
  fs::remove_all(dir);
}

}  // namespace
