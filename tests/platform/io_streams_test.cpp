/*
 * Checks text and binary file streams by passing known bytes through them in a temporary folder
 * and comparing results exactly. The expected bytes go in and out through Put and Get of the base
 * fixture, so a stream is held against the file itself and not just against its own reader. Output
 * counts as written once a stream is closed or destroyed, so final contents are compared after a
 * Close call or the end of an inner block.
 */
#include <gtest/gtest.h>

#include "support/TempFolderTest.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "fw/BinaryStream.h"
#include "fw/Encoding.h"
#include "fw/FolderItem.h"
#include "fw/TextInputStream.h"
#include "fw/TextOutputStream.h"

namespace fs = std::filesystem;
using fw::FolderItem;
using fw::Ref;
using fw::String;

namespace {

class StreamTest : public support::TempFolderTest {
 protected:
  // Writes the bytes to in.txt and collects lines until EOF, returned as UTF-8 whatever enc is.
  // The encoding is set before the first read so that it covers the whole file. An empty file
  // gives no lines, since EOF is already true before the first ReadLine.
  std::vector<std::string> Lines(const std::string& bytes,
                                 fw::Encoding enc = fw::Encodings::UTF8) const {
    Put("in.txt", bytes);
    auto s = At("in.txt")->OpenAsTextFile();
    s->SetEncoding(enc);
    std::vector<std::string> out;
    while (!s->EOF()) out.push_back(s->ReadLine().Utf8());
    return out;
  }
};

TEST_F(StreamTest, ReadLineEndsAtCrLfLfOrCr) {
  using V = std::vector<std::string>;
  // A CR pairs only with an LF directly after it. The bytes LF, CR LF, CR, CR, x therefore hold
  // four line ends and give four empty lines before x.
  struct Row {
    const char* name;
    std::string bytes;
    V lines;
  } rows[] = {
      {"lf", "a\nb\n", {"a", "b"}},
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"cr", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"empty lines", "\n\r\n\r\rx", {"", "", "", "", "x"}},
      {"lf cr is two ends", "a\n\rb", {"a", "", "b"}},
      {"no end", "last", {"last"}},
      {"empty file", "", {}},
      {"utf8 bom skipped", "\xEF\xBB\xBF" "Grüße\n", {"Grüße"}},
      {"invalid utf8", "a\xFF" "b\n", {"a\xEF\xBF\xBD" "b"}},
      // A CR that is the last byte of a read chunk still pairs with its LF.
      {"crlf across chunks", std::string(65535, 'x') + "\r\nnext", {std::string(65535, 'x'), "next"}},
      {"long line", std::string(200000, 'y') + "\rz", {std::string(200000, 'y'), "z"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Lines(r.bytes), r.lines);
  }
}

TEST_F(StreamTest, ReadAllKeepsLineEndsAndFollowsReadLine) {
  Put("t.txt", "one\r\ntwo\rthree\n");
  auto s = At("t.txt")->OpenAsTextFile();
  EXPECT_EQ(s->ReadLine().Utf8(), "one");
  EXPECT_FALSE(s->EOF());
  // ReadLine has consumed the CR LF as a whole, so the rest starts at "two" and not at a stray LF.
  EXPECT_EQ(s->ReadAll().Utf8(), "two\rthree\n");
  EXPECT_TRUE(s->EOF());
  // Reading past the end gives an empty string, so only EOF tells it from an empty line.
  EXPECT_EQ(s->ReadLine().Utf8(), "");
}

TEST_F(StreamTest, EncodingsBothWays) {
  struct Row {
    fw::Encoding enc;
    // The literals are split before the e because e is a hex digit and would otherwise be taken
    // into the escape.
    std::string bytes;  // of "Grüße €\n" in that encoding
  } rows[] = {
      {fw::Encodings::UTF8, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n"},
      {fw::Encodings::WindowsANSI, "Gr\xFC\xDF" "e \x80\n"},
      {fw::Encodings::MacRoman, "Gr\x9F\xA7" "e \xDB\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.enc.Name().Utf8());
    auto out = At("enc.txt")->CreateTextFile();
    ASSERT_TRUE(out);
    out->SetEncoding(r.enc);
    out->WriteLine("Grüße €");
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(Get("enc.txt"), r.bytes);
    EXPECT_EQ(Lines(r.bytes, r.enc), std::vector<std::string>{"Grüße €"});
  }
  // cp1252 text is not UTF-8: read as such it would be mangled, not lost.
  EXPECT_EQ(Lines("\xFC\n", fw::Encodings::UTF8), std::vector<std::string>{"\xEF\xBF\xBD"});
  // Latin-1 has no euro sign: written as "?".
  auto out = At("l1.txt")->CreateTextFile();
  out->SetEncoding(fw::Encodings::ISOLatin1);
  out->Write("ä€");
  out->Close();
  EXPECT_EQ(Get("l1.txt"), "\xE4?");
}

TEST_F(StreamTest, WriteIsUnchangedAndAppendAdds) {
  {
    auto out = At("w.tsv")->CreateTextFile();
    out->Write("a\tb\r");
    out->WriteLine("c");
    out->WriteLine();
  }  // the destructor commits
  EXPECT_EQ(Get("w.tsv"), "a\tb\rc\n\n");
  At("w.tsv")->SetPermissions(0640);
  {
    auto out = At("w.tsv")->AppendToTextFile();
    ASSERT_TRUE(out);
    out->Write("more");
    EXPECT_EQ(Get("w.tsv"), "a\tb\rc\n\n");  // not yet
  }
  EXPECT_EQ(Get("w.tsv"), "a\tb\rc\n\nmore");
  EXPECT_EQ(At("w.tsv")->Permissions(), 0640);  // appending keeps the mode
  {
    auto out = At("new.txt")->AppendToTextFile();
    ASSERT_TRUE(out);
    out->Write("x");
  }
  EXPECT_EQ(Get("new.txt"), "x");
  auto out = At("c.txt")->CreateTextFile();
  out->Close();
  EXPECT_FALSE(out->Write("late"));
  EXPECT_EQ(Get("c.txt"), "");
}

TEST_F(StreamTest, BinaryStreamIsByteExact) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  auto f = At("b.bin");
  {
    auto s = fw::BinaryStream::Create(*f);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Write(all));
    EXPECT_EQ(s->Position(), 256);
    EXPECT_EQ(s->Length(), 256);
    s->SetPosition(10);
    s->Write("XY");  // overwrites in the middle
    EXPECT_EQ(s->Position(), 12);
    s->SetPosition(300);  // past the end: the gap becomes zeros
    s->Write("Z");
    EXPECT_EQ(s->Length(), 301);
    s->SetPosition(8);
    EXPECT_EQ(s->Read(5), std::string("\x08\x09XY\x0C", 5));
    EXPECT_TRUE(s->Close());
  }
  std::string want = all;
  want.replace(10, 2, "XY");
  // The file had 256 bytes when Z was written at 300, so offsets 256 to 299 are the 44 zeros and
  // the length is 301.
  want += std::string(44, '\0') + "Z";
  EXPECT_EQ(Get("b.bin"), want);

  auto r = fw::BinaryStream::Open(*f);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Length(), 301);
  r->SetPosition(298);
  EXPECT_FALSE(r->EOF());
  // Three bytes remain, 298 to 300, so a request for 100 comes back short. The explicit length
  // keeps the expected string from ending at its first NUL.
  EXPECT_EQ(r->Read(100), std::string("\0\0Z", 3));
  EXPECT_TRUE(r->EOF());
  EXPECT_EQ(r->Read(1), "");
  EXPECT_FALSE(r->Write("x"));  // opened for reading only
  r->Close();

  // Large writes bypass the buffer and keep the order.
  {
    auto s = fw::BinaryStream::Create(*At("big.bin"));
    s->Write("head");
    s->Write(std::string(100000, 'm'));
    s->Write("tail");
    EXPECT_EQ(s->Length(), 100008);
  }
  EXPECT_EQ(Get("big.bin"), "head" + std::string(100000, 'm') + "tail");
}

TEST_F(StreamTest, BinaryOpenForWritingChangesTheFileOnlyOnClose) {
  Put("p.bin", "0123456789");
  auto f = At("p.bin");
  auto s = fw::BinaryStream::Open(*f, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Read(3), "012");
  // The read left the position at 3, so abc replaces 345. The stream itself sees the change at
  // once, while the file keeps its old bytes until Close.
  s->Write("abc");
  EXPECT_EQ(Get("p.bin"), "0123456789");
  s->SetPosition(0);
  EXPECT_EQ(s->Read(10), "012abc6789");
  EXPECT_TRUE(s->Close());
  EXPECT_EQ(Get("p.bin"), "012abc6789");

  // With false, Create refuses to replace an existing file. There is no stream to ask for the
  // reason, so it is read from the FolderItem as an errno value.
  EXPECT_TRUE(fw::BinaryStream::Create(*f, false).IsNil());
  EXPECT_EQ(f->LastErrorCode(), EEXIST);
  EXPECT_EQ(Get("p.bin"), "012abc6789");
  EXPECT_TRUE(fw::BinaryStream::Open(*At("none")).IsNil());
  EXPECT_TRUE(At("")->OpenAsBinaryFile().IsNil());
}

}  // namespace
