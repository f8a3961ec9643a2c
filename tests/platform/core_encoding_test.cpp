/*
 * Checks the single-byte tables against iconv as an independent implementation, and the rest
 * against fixed strings: unmappable characters, encoding names, Base64 and quoted-printable.
 * INSTANTIATE_TEST_SUITE_P hands one TableCase per encoding to ByteTables, which runs all 256 byte
 * values in both directions. Bytes that iconv refuses or maps differently are listed in the case
 * and checked rather than skipped, so a change on either side shows up.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <random>

#include "fw/Encoding.h"
#include "fw/Text.h"

using fw::Bytes;
using fw::Encoding;
using fw::Encodings;
using fw::String;

namespace {

// One conversion through glibc's iconv; ok = false when it refuses the input.
std::string RunIconv(const char* to, const char* from, const std::string& in, bool& ok) {
  // iconv_open takes the target encoding first and the source second.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ok = false;
    return {};
  }
  // Enough for the single characters the table test passes; a result that did not fit would make
  // iconv fail and clear ok.
  char buf[64];
  // iconv wants a pointer to non-const input but does not write through it.
  char* inp = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outp = buf;
  std::size_t outLeft = sizeof buf;
  // Only (size_t)-1 means failure; other results count inexact conversions. iconv moves outp
  // forward, so its distance from buf is the output length.
  ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  return std::string(buf, static_cast<std::size_t>(outp - buf));
}

// The label becomes part of the test name, so it may hold only letters, digits and underscores and
// must be unique.
struct TableCase {
  const char* label;
  const char* iconvName;
  Encoding enc;
  std::vector<int> undefinedInIconv;  // bytes iconv refuses; ours map to U+00xx
  // Bytes where glibc follows an older table than Apple's: ours.
  std::vector<std::pair<int, char32_t>> notAsIconv = {};
};

class ByteTables : public ::testing::TestWithParam<TableCase> {};

// Every byte decodes as iconv decodes it and encodes back to itself; every
// character iconv produces for a byte encodes to that byte.
TEST_P(ByteTables, AllBytesBothWaysAgainstIconv) {
  const auto& c = GetParam();
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const String ours = c.enc.Decode(byte);
    bool ok = false;
    const std::string theirs = RunIconv("UTF-8", c.iconvName, byte, ok);
    const bool undefined =
        std::find(c.undefinedInIconv.begin(), c.undefinedInIconv.end(), b) != c.undefinedInIconv.end();
    auto differs = std::find_if(c.notAsIconv.begin(), c.notAsIconv.end(), [b](auto& p) { return p.first == b; });
    // Three kinds of byte: iconv accepts it but gives another character, iconv refuses it, or both
    // must agree. In the first kind, byte 0xC6 of MacRoman must give U+2206 here, and iconv's
    // answer must really differ, so that an outdated entry in the list fails.
    if (differs != c.notAsIconv.end()) {
      EXPECT_EQ(fw::Asc(ours), differs->second) << "byte " << b;
      EXPECT_TRUE(ok);
      EXPECT_NE(ours.Utf8(), theirs);
    } else if (undefined) {
      EXPECT_FALSE(ok) << "byte " << b;
      EXPECT_EQ(fw::Asc(ours), static_cast<std::uint32_t>(b));
    } else {
      ASSERT_TRUE(ok) << "iconv refused byte " << b;
      EXPECT_EQ(ours.Utf8(), theirs) << "byte " << b;
      bool back = false;
      EXPECT_EQ(RunIconv(c.iconvName, "UTF-8", ours.Utf8(), back), byte) << "byte " << b;
      EXPECT_TRUE(back);
    }
    // Stands outside the branches, so listed bytes must survive as well: 0x81 in Windows-1252
    // becomes U+0081 and then 0x81 again.
    EXPECT_EQ(c.enc.Encode(ours), byte) << "byte " << b;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Iconv, ByteTables,
    ::testing::Values(TableCase{"Windows1252", "CP1252", Encodings::WindowsANSI, {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
                      TableCase{"MacRoman", "MACINTOSH", Encodings::MacRoman, {}, {{0xC6, 0x2206}, {0xF0, 0xF8FF}}},
                      TableCase{"Latin1", "ISO-8859-1", Encodings::ISOLatin1, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Encoding, UnmappableBecomesQuestionMarkAndKnownBytes) {
  const String text = "Preis: 5€ – „Grüße“ ☃";
  // The expected literals are split after \xDF and \xA7 because a hex escape swallows each hex
  // digit that follows, and "e" is one.
  EXPECT_EQ(Encodings::WindowsANSI.Encode(text), "Preis: 5\x80 \x96 \x84Gr\xFC\xDF" "e\x93 ?");
  EXPECT_EQ(Encodings::MacRoman.Encode(text), "Preis: 5\xDB \xD0 \xE3Gr\x9F\xA7" "e\xD2 ?");
  // Each unmappable character gives one question mark, not one for each of its UTF-8 bytes: the
  // euro sign takes three bytes but yields a single "?".
  EXPECT_EQ(Encodings::ISOLatin1.Encode(text), "Preis: 5? ? ?Gr\xFC\xDF" "e? ?");
  EXPECT_EQ(Encodings::ASCII.Encode("Grüße"), "Gr??e");
  // Greek capital delta (older Mac tables) also takes the increment sign's byte.
  EXPECT_EQ(Encodings::MacRoman.Encode("\u0394\u2206\u03A9"), "\xC6\xC6\xBD");
  EXPECT_EQ(Encodings::ASCII.Decode("a\xFF"), String("a\uFFFD"));
  EXPECT_EQ(Encodings::UTF8.Decode("a\xFF").Utf8(), "a\xEF\xBF\xBD");
  EXPECT_EQ(fw::Decode(fw::Encode(text, Encodings::UTF8), Encodings::UTF8).Utf8(), text.Utf8());
}

TEST(Encoding, FromNameAliasesIconvAndUnknown) {
  EXPECT_EQ(Encodings::FromName("utf-8"), Encodings::UTF8);
  EXPECT_EQ(Encodings::FromName(" CP1252 "), Encodings::WindowsANSI);
  EXPECT_EQ(Encodings::FromName("x-mac-roman"), Encodings::MacRoman);
  EXPECT_EQ(Encodings::FromName("\"iso-8859-1\""), Encodings::ISOLatin1);
  EXPECT_EQ(Encodings::FromName("us-ascii"), Encodings::ASCII);
  EXPECT_TRUE(Encodings::FromName("no-such-charset").IsNil());
  EXPECT_TRUE(Encodings::FromName("").IsNil());
  // The suffix is an iconv option, not part of an encoding name, so the lookup must refuse it even
  // though glibc's iconv_open accepts it.
  EXPECT_TRUE(Encodings::FromName("UTF-8//TRANSLIT").IsNil());
  EXPECT_THROW(Encoding().Decode("x"), fw::NilObjectException);

  const Encoding latin9 = Encodings::FromName("iso-8859-15");
  ASSERT_FALSE(latin9.IsNil());
  EXPECT_EQ(latin9, Encodings::FromName("ISO-8859-15"));
  EXPECT_NE(latin9, Encodings::ISOLatin1);
  // Byte 0xA4 is the euro sign in ISO-8859-15 but the currency sign in ISO-8859-1, so this also
  // shows that the two are not mixed up.
  EXPECT_EQ(latin9.Decode("\xA4").Utf8(), "€");
  EXPECT_EQ(latin9.Encode("a€☃b"), "a\xA4?b");
  const Encoding utf16 = Encodings::FromName("UTF-16LE");
  // The emoji lies above U+FFFF and becomes the surrogates D83D and DE00, each low byte first. The
  // length 6 is given because the literal contains zero bytes.
  EXPECT_EQ(utf16.Encode("A😀"), std::string("A\0\x3D\xD8\x00\xDE", 6));
  EXPECT_EQ(utf16.Decode(std::string("A\0\x3D\xD8\x00\xDE", 6)).Utf8(), "A😀");
  // A cut-off sequence at the end decodes to U+FFFD instead of vanishing.
  EXPECT_EQ(utf16.Decode(std::string("A\0B", 3)).Utf8(), "A\uFFFD");
}

TEST(Encoding, DecodeAsUTF8OrLatin1) {
  EXPECT_EQ(fw::DecodeAsUTF8OrLatin1("Gr\xC3\xBC\xC3\x9F" "e").Utf8(), "Grüße");
  EXPECT_EQ(fw::DecodeAsUTF8OrLatin1("Gr\xFC\xDF" "e").Utf8(), "Grüße");
  // One bad byte makes the whole text Latin-1.
  EXPECT_EQ(fw::DecodeAsUTF8OrLatin1("\xC3\xBC\xFC").Utf8(), "Ã¼ü");
}

TEST(Base64, KnownVectorsLinesAndRoundTrip) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(fw::EncodeBase64(plain, 0), coded);
    EXPECT_EQ(fw::DecodeBase64(coded), plain);
  }
  std::mt19937 rng(7);
  Bytes data;
  for (int i = 0; i < 1000; ++i) data += static_cast<char>(rng());
  const Bytes wrapped = fw::EncodeBase64(data, 76);
  for (const auto& line : fw::Split(String(wrapped), "\r\n")) EXPECT_LE(line.ByteLength(), 76u);
  // 1000 bytes make 334 groups of four, 1336 characters, which fill 18 lines when rounded up. A
  // line break after the last line would add an empty piece and fail here.
  EXPECT_EQ(fw::Split(String(wrapped), "\r\n").Count(), (1336 + 75) / 76);
  EXPECT_EQ(fw::DecodeBase64(wrapped), data);
  EXPECT_EQ(fw::DecodeBase64(" Zm9v\r\n\tYmFy \n"), "foobar");
}

TEST(QuotedPrintable, EncodeRulesAndRoundTrip) {
  // Blanks are coded only at the end of a line or of the text, where they could get lost in
  // transit; those inside a line stay. A bare newline becomes CRLF.
  EXPECT_EQ(fw::EncodeQuotedPrintable("Grüße = 5 \r\nnext\t\nend "),
            "Gr=C3=BC=C3=9Fe =3D 5=20\r\nnext=09\r\nend=20");
  const std::string longLine(200, 'a');
  // The long run of "a" forces soft breaks, and each \xE9 grows to the three characters =E9, which
  // a break must not split.
  const Bytes enc = fw::EncodeQuotedPrintable(longLine + "\n" + std::string(80, '\xE9'));
  for (const auto& line : fw::Split(String(enc), "\r\n")) EXPECT_LE(line.ByteLength(), 76u) << line.Utf8();
  // The hard break comes back as CRLF.
  EXPECT_EQ(fw::DecodeQuotedPrintable(enc), longLine + "\r\n" + std::string(80, '\xE9'));
  // Every byte value, with line breaks as CRLF, survives.
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') all += static_cast<char>(b);
  // Adds a line of nothing but blanks. Decoding drops plain blanks at a line end, so this survives
  // only if the encoder codes the last one.
  all += "\r\n \t\r\nx";
  EXPECT_EQ(fw::DecodeQuotedPrintable(fw::EncodeQuotedPrintable(all)), all);
}

TEST(QuotedPrintable, DecodeSoftBreaksTrailingBlanksAndMalformed) {
  EXPECT_EQ(fw::DecodeQuotedPrintable("ab=\r\ncd=\nef"), "abcdef");
  // Blanks before a line break are dropped, while the break itself stays as it was, CRLF or a bare
  // newline.
  EXPECT_EQ(fw::DecodeQuotedPrintable("x  \t\r\ny \nz"), "x\r\ny\nz");
  EXPECT_EQ(fw::DecodeQuotedPrintable("=e9=E9"), "\xE9\xE9");
  // A "=" without two hex digits behind it is kept as text, so malformed input loses nothing.
  EXPECT_EQ(fw::DecodeQuotedPrintable("a=G1b=3"), "a=G1b=3");
  EXPECT_EQ(fw::DecodeQuotedPrintable("end="), "end");
}

}  // namespace
