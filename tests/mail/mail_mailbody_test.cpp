// The message display's reading of the source: charset and transfer
// encoding of the body shown, the body decoded by them, inline pictures and
// their "cid:" references, and file names cut to their base name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/MailBody.h"

namespace {

// Puts CR LF between the lines and none after the last, so a case ends exactly where its last
// element does. A closing "" element gives the source its final line end: {"a", "b", ""} becomes
// "a\r\nb\r\n".
std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (std::size_t i = 0; i < lines.size(); ++i) s += (i ? "\r\n" : "") + lines[i];
  return s;
}

// Two results are checked for each source: the charset returned and the transfer encoding written
// through the third argument. The html flag says which text type is wanted, so a text/plain block
// searched with html set gives no charset and leaves the encoding alone.
TEST(MailBody, FindMailcharsetReadsTheLinesAroundTheContentType) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool html;
    const char* charset;
    const char* encoding;  // "?" = left as it was
  };
  // Several rows fix how near the encoding line must be. A base64 line directly above the
  // charset's line counts, but with the charset folded one line further down the same base64 line
  // is two away and the encoding comes back empty. A bare LF does not split lines, yet the
  // encoding behind it is still read.
  const std::vector<Case> cases = {
      {"html qp", {"--b", "Content-Type: text/html; charset=ISO-8859-1", "Content-Transfer-Encoding: quoted-printable", ""},
       true, "ISO-8859-1", "quoted-printable"},
      {"quoted name", {"Content-Type: text/html; charset=\"ISO-8859-1\"", "Content-Transfer-Encoding: quoted-printable"},
       true, "ISO-8859-1", "quoted-printable"},
      {"flowed", {"Content-Type: text/plain; charset=utf-8; format=flowed", ""}, false, "utf-8", ""},
      {"no charset", {"Content-Type: text/plain", "X-Other: 1", ""}, false, "UTF-8", "?"},
      {"folded type", {"Content-Type:", " text/html; charset=iso-8859-1", ""}, true, "", "?"},
      {"base64 before", {"Content-Transfer-Encoding: base64", "Content-Type: text/plain; charset=utf-8", ""}, false,
       "utf-8", "base64"},
      {"charset folded, base64 before",
       {"Content-Transfer-Encoding: base64", "Content-Type: text/plain;", " charset=utf-8", "X: y"}, false, "utf-8", ""},
      {"charset folded, 8bit two below",
       {"Content-Type: text/plain;", " charset=windows-1252", "Content-Transfer-Encoding: 8bit"}, false,
       "windows-1252", "8bit"},
      {"no equals", {"Content-Type: text/plain; charset", ""}, false, "", ""},
      {"at the very start", {"Content-Type: TEXT/PLAIN; CHARSET=KOI8-R"}, false, "KOI8-R", ""},
      {"wrong type", {"Content-Type: text/plain; charset=utf-8"}, true, "", "?"},
      {"no CR LF: one line", {"Content-Type: text/plain; charset=utf-8; x=1\nContent-Transfer-Encoding: base64"}, false,
       "utf-8", "base64"},
  };
  for (const auto& c : cases) {
    // Set anew for each case, since the call may leave it untouched: a value kept from the case
    // before would pass for an answer, and "?" can be told from an encoding that was emptied.
    fw::String te("?");
    EXPECT_EQ(FindMailcharset(Lines(c.lines), c.html, te).Utf8(), c.charset) << c.what;
    EXPECT_EQ(te.Utf8(), c.encoding) << c.what;
  }
}

// The transfer encoding is undone first and gives bytes, which the charset then turns into text:
// "=F6" becomes the byte F6, and ISO-8859-1 reads that as "ö". With 8bit, 7bit or no encoding the
// bytes go to the charset as they are, so "=41" stays three characters.
TEST(MailBody, BodiesDecodeByTransferEncodingAndCharset) {
  struct Case {
    std::string body;
    const char* encoding;
    const char* charset;
    const char* text;
  };
  // " BASE64 " shows that blanks and case in the encoding's name do not matter; "R3L8328=" gives
  // the bytes 47 72 FC DF 6F, hence "Grüßo". The literal "\xdf" "e" is split because "e" is a hex
  // digit and would otherwise be read into the escape.
  const std::vector<Case> cases = {
      {"<p>Sch=F6ne Gr=FC=DFe</p>", "quoted-printable", "ISO-8859-1", "<p>Schöne Grüße</p>"},
      {"R3LDvMOfZQ==", "base64", "UTF-8", "Grüße"},
      {"R3L8328=", " BASE64 ", "iso-8859-1", "Grüßo"},
      {"Preis: 100 \x80", "8bit", "windows-1252", "Preis: 100 €"},
      {"Preis: 100 \x80", "", "windows-1252", "Preis: 100 €"},
      {"Gr\xfc\xdf" "e", "8bit", "x-no-such-charset", "Grüße"},  // unknown: still readable
      {"plain =41", "7bit", "utf-8", "plain =41"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeMailBody(c.body, c.encoding, c.charset).Utf8(), c.text) << c.body;
}

TEST(MailBody, InlinePicturesAreFoundAndRelinked) {
  const std::string source = Lines({
      "Content-Type: multipart/related; boundary=\"REL\"",
      "",
      "--REL",
      "Content-Type: text/html; charset=utf-8",
      "",
      "<img src=\"cid:img1.part\"><img src=\"CID:IMG1.PART\"><img src=\"cid:two\">",
      "--REL",
      "Content-Type: image/png; name=\"logo.png\"",
      "Content-ID: <img1.part>",
      "Content-Disposition: inline; filename=\"logo.png\"",
      "",
      "iVBORw0KGgo=",
      "--REL",
      "Content-Type: image/gif; name=\"../../etc/evil.gif\"",
      "Content-Id: <two>",
      "",
      "R0lGOD==",
      "--REL",
      "Content-Type: image/gif; name=\"..\"",
      "Content-Id: <three>",
      "",
      "--REL--",
  });
  const auto pics = FindInlinePictures(source);
  // Three entries, though not one for each picture block: the first block gives two, the second
  // one, and the block named ".." none. The assertion stops the test before a shorter list is
  // indexed.
  ASSERT_EQ(pics.size(), 3u);
  EXPECT_EQ(pics[0].fileName.Utf8(), "logo.png");  // name= and filename= both
  EXPECT_EQ(pics[0].contentId.Utf8(), "img1.part");
  EXPECT_EQ(pics[1].fileName.Utf8(), "logo.png");
  EXPECT_EQ(pics[2].fileName.Utf8(), "evil.gif");  // the base name only; ".." is skipped
  EXPECT_EQ(pics[2].contentId.Utf8(), "two");
  // Both the scheme and the id are matched without regard to case, so "CID:IMG1.PART" is relinked
  // through the id "img1.part". The quotes around the reference stay.
  EXPECT_EQ(RelinkPictures("<img src=\"cid:img1.part\"><img src=\"CID:IMG1.PART\"><img src=\"cid:two\">", pics).Utf8(),
            "<img src=\"logo.png\"><img src=\"logo.png\"><img src=\"evil.gif\">");
  // A picture block with no boundary before it starts at line 0.
  const auto first = FindInlinePictures(Lines({"Content-Type: image/png; name=\"a.png\"", "Content-ID: <a>", ""}));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].fileName.Utf8(), "a.png");
  EXPECT_TRUE(FindInlinePictures("").empty());
}

// Slashes and backslashes both separate, and what follows the last one is kept, a leading dot
// included. Names that leave nothing usable, such as "dir/", "." or "a/..", give an empty string,
// so a caller has to be ready for that.
TEST(MailBody, FileNamesAreCutToTheirBaseName) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Rechnung.pdf", "Rechnung.pdf"}, {"../../.bashrc", ".bashrc"}, {"/etc/passwd", "passwd"},
      {"C:\\Temp\\x.doc", "x.doc"},     {"", ""},                     {".", ""},
      {"..", ""},                       {"a/..", ""},                 {"dir/", ""},
  };
  for (const auto& [name, base] : cases) EXPECT_EQ(MailFileName(name).Utf8(), base) << name;
}

}  // namespace
