/*
 * Checks the conversion of property lists between binary and XML, with Python's plistlib as the
 * independent judge. Python writes a reference list, the converter turns it into the other form,
 * and Python loads the result and compares it with its own values. Further tests feed damaged
 * input and binary lists built by hand, which must be refused with an error and without touching
 * the output. The tests need python3 and a writable HOME.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "fw/PropertyListConverter.h"
#include "fw/Shell.h"

namespace fs = std::filesystem;
using fw::PropertyListConverter;
using fw::String;

namespace {

// The reference values, built by python's plistlib. "write FMT PATH" stores
// them; "check PATH" loads a file in either form and prints SAME when it
// equals them.
const char* kPython = R"(
import datetime, plistlib, sys
value = {
    "Name": "Müller & Söhne <GmbH>",
    "Count": 42, "Negative": -7, "Big": 2**40, "Price": 1234.5,
    "Flag": True, "Off": False,
    "When": datetime.datetime(2026, 3, 1, 12, 30, 5),
    "Blob": bytes(range(256)),
    "Rows": [1, "two", [3.25], {}],
    "Nested": {"k": "v", "empty": ""},
}
if sys.argv[1] == "write":
    fmt = plistlib.FMT_BINARY if sys.argv[2] == "binary" else plistlib.FMT_XML
    with open(sys.argv[3], "wb") as f:
        plistlib.dump(value, f, fmt=fmt)
else:
    with open(sys.argv[2], "rb") as f:
        print("SAME" if plistlib.load(f) == value else "DIFFERENT")
)";

class PlistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = std::string(std::getenv("HOME")) + "/pl-XXXXXX";
    // mkdtemp replaces the six X in place, so it needs the string's own buffer, and root may be
    // set only afterwards.
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    root = tmpl;
  }
  void TearDown() override { fs::remove_all(root); }
  // The script goes in front as "-c", so the first caller argument arrives as sys.argv[1]. A
  // comparison that fails still exits with 0, so callers of "check" must compare the printed text
  // too.
  std::string Python(std::vector<String> args) {
    fw::Shell sh;
    args.insert(args.begin(), {"-c", kPython});
    sh.Execute("python3", args);
    EXPECT_EQ(sh.ErrorCode(), 0) << sh.Result().Utf8();
    return sh.Result().Utf8();
  }
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  fs::path root;
};

TEST_F(PlistTest, BinaryToXmlAndBackMatchPlistlib) {
  Python({"write", "binary", (root / "in.bplist").string()});
  std::string binary = Read(root / "in.bplist");
  ASSERT_TRUE(PropertyListConverter::IsBinary(binary));

  fw::Bytes xml;
  String error;
  ASSERT_TRUE(PropertyListConverter::BinaryToXml(binary, &xml, &error)) << error.Utf8();
  EXPECT_FALSE(PropertyListConverter::IsBinary(xml));
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
  Write(root / "out.xml", xml);
  EXPECT_EQ(Python({"check", (root / "out.xml").string()}), "SAME\n");

  // And the XML written here converts back to an equal binary list.
  fw::Bytes binary2;
  ASSERT_TRUE(PropertyListConverter::XmlToBinary(xml, &binary2, &error)) << error.Utf8();
  EXPECT_TRUE(PropertyListConverter::IsBinary(binary2));
  Write(root / "back.bplist", binary2);
  EXPECT_EQ(Python({"check", (root / "back.bplist").string()}), "SAME\n");
}

TEST_F(PlistTest, XmlFromPlistlibToBinary) {
  Python({"write", "xml", (root / "in.xml").string()});
  fw::Bytes binary;
  ASSERT_TRUE(PropertyListConverter::XmlToBinary(Read(root / "in.xml"), &binary));
  Write(root / "out.bplist", binary);
  EXPECT_EQ(Python({"check", (root / "out.bplist").string()}), "SAME\n");
}

TEST_F(PlistTest, BadInputFailsWithoutOutput) {
  Python({"write", "binary", (root / "in.bplist").string()});
  std::string binary = Read(root / "in.bplist");
  struct Row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"empty", ""},
      {"text", "hello, not a plist"},
      {"truncated binary", binary.substr(0, binary.size() / 2)},
      {"header only", "bplist00"},
      {"broken xml", "<?xml version=\"1.0\"?><plist><dict><key>a</key>"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Preset so that a partial result written before the failure would show.
    fw::Bytes out = "untouched";
    String error;
    EXPECT_FALSE(PropertyListConverter::BinaryToXml(r.bytes, &out, &error));
    EXPECT_FALSE(PropertyListConverter::XmlToBinary(r.bytes, &out, &error));
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(error.IsEmpty());
  }
}

// A binary list of a top array and `levels` arrays nested below it, each holding
// `width` references to the next; the innermost is empty, or (with `cycle`)
// refers back to the top.
std::string NestedArrays(int levels, int width, bool cycle = false) {
  // Appends v with its highest byte first, as the format demands: be(out, 5, 4) adds 00 00 00 05.
  auto be = [](std::string& out, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto count = static_cast<std::uint64_t>(levels) + 1;
  std::string out = "bplist00";
  std::vector<std::uint64_t> offsets;
  for (std::uint64_t i = 0; i < count; ++i) {
    // Taken before the object is written. The first object starts at 8, after the header; with
    // width 1 each takes 1 + 4 bytes, so the second starts at 13.
    offsets.push_back(out.size());
    const bool last = i + 1 == count;
    if (last && !cycle) {
      out += '\xA0';
      continue;
    }
    // The upper half of the byte marks an array and the lower half holds its length. Width must
    // stay below 15, because 15 announces a separate length.
    out += static_cast<char>(0xA0 | width);
    for (int k = 0; k < width; ++k) be(out, last ? 0 : i + 1, 4);
  }
  const std::uint64_t table = out.size();
  for (std::uint64_t o : offsets) be(out, o, 4);
  // The trailer has 32 bytes: six unused, the sizes of an offset and of a reference, then the
  // object count, the top object's index and the position of the offset table. Both sizes must
  // agree with the 4 bytes written above.
  out += std::string(6, '\0');
  out += "\x04\x04";
  be(out, count, 8);
  be(out, 0, 8);
  be(out, table, 8);
  return out;
}

// The converter recurses: what it would choke on is refused before it sees it.
TEST_F(PlistTest, DeepSelfContainedOrUnfoldingBinaryIsRefusedFirst) {
  // The top array does not count as a level: 10 levels pass a limit of 10 and 11 do not. Forty
  // levels of width 2 need only 41 objects in the file, yet double at each level when unfolded, so
  // size and not depth refuses them. The damaged row overwrites bytes 9 to 12, the first array's
  // reference, with index 9, although only objects 0 to 2 exist.
  struct Row {
    const char* name;
    std::string bytes;
    int maxDepth;
    bool ok;
    const char* why;
  } rows[] = {
      {"at the limit", NestedArrays(10, 1), 10, true, ""},
      {"one level deeper", NestedArrays(11, 1), 10, false, "property list nested too deeply"},
      {"100000 levels", NestedArrays(100000, 1), 256, false, "property list nested too deeply"},
      {"contains itself", NestedArrays(3, 1, true), 256, false, "binary property list contains itself"},
      {"unfolds into 2^40 objects", NestedArrays(40, 2), 256, false, "property list too large"},
      {"reference past the table", NestedArrays(2, 1).replace(9, 4, std::string("\0\0\0\x09", 4)), 256, false,
       "binary property list damaged"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    String error;
    EXPECT_EQ(PropertyListConverter::CheckBinary(r.bytes, r.maxDepth, &error), r.ok);
    EXPECT_EQ(error.Utf8(), r.ok ? "" : r.why);
    fw::Bytes xml = "untouched";
    // The same limit goes through the converter, which must give the same verdict as the check
    // alone.
    EXPECT_EQ(PropertyListConverter::BinaryToXml(r.bytes, &xml, &error, r.maxDepth), r.ok);
    if (!r.ok) EXPECT_EQ(xml, "untouched");
  }
}

}  // namespace
