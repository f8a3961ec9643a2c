// Helpers shared by the preferences tests: a private folder per test, whole
// files, and Python's plistlib as the outside reader and writer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "fw/FolderItem.h"
#include "fw/Shell.h"
#include "prefs/plist.h"

namespace prefs_test {

namespace fs = std::filesystem;

// "write xml|binary PATH EXPR" stores the Python value EXPR; "check PATH
// EXPR" prints SAME when the file loads equal to EXPR, else what it holds.
inline const char* kPlistlib = R"(
import base64, datetime, plistlib, sys
ns = {"datetime": datetime.datetime, "b64": base64.b64decode}
if sys.argv[1] == "write":
    fmt = plistlib.FMT_BINARY if sys.argv[2] == "binary" else plistlib.FMT_XML
    with open(sys.argv[3], "wb") as f:
        plistlib.dump(eval(sys.argv[4], ns), f, fmt=fmt, sort_keys=False)
else:
    with open(sys.argv[2], "rb") as f:
        got = plistlib.load(f)
    want = eval(sys.argv[3], ns)
    print("SAME" if got == want else "DIFFERENT " + repr(got))
)";

// A binary property list whose top dict holds, under "k", `levels` arrays
// nested in one another (the innermost empty). With `cycle` the innermost
// refers back to the outermost array instead.
inline std::string DeepBinaryPlist(int levels, bool cycle = false) {
  auto be = [](std::string& out, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const std::uint64_t count = static_cast<std::uint64_t>(levels) + 2;
  std::string out = "bplist00";
  std::vector<std::uint64_t> offsets;
  offsets.push_back(out.size());
  out += '\xD1';  // dict of one entry
  be(out, 1, 4);
  be(out, 2, 4);
  offsets.push_back(out.size());
  out += "\x51k";  // the key
  for (std::uint64_t i = 2; i < count; ++i) {
    offsets.push_back(out.size());
    if (i + 1 < count) {
      out += '\xA1';
      be(out, i + 1, 4);
    } else if (cycle) {
      out += '\xA1';
      be(out, 2, 4);
    } else {
      out += '\xA0';
    }
  }
  const std::uint64_t table = out.size();
  for (std::uint64_t o : offsets) be(out, o, 4);
  out += std::string(6, '\0');
  out += '\x04';
  out += '\x04';
  be(out, count, 8);
  be(out, 0, 8);
  be(out, table, 8);
  return out;
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = std::string(std::getenv("HOME")) + "/prefs-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fw::Ref<fw::FolderItem> Item(const std::string& name) const {
    return fw::New<fw::FolderItem>(fw::String((dir / name).string()));
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Runs python3 with plistlib (argv list, no shell); returns its output.
  static std::string Python(std::vector<fw::String> args) {
    fw::Shell sh;
    args.insert(args.begin(), {"-c", kPlistlib});
    sh.Execute("python3", args);
    EXPECT_EQ(sh.ErrorCode(), 0) << sh.Result().Utf8();
    return sh.Result().Utf8();
  }
  static std::string PythonCheck(const fs::path& file, const std::string& expr) {
    return Python({"check", file.string(), expr});
  }
  // xmllint's complaints, or "" when the file is well-formed XML.
  static std::string Xmllint(const fs::path& file) {
    fw::Shell sh;
    sh.Execute("xmllint", {"--noout", "--nonet", file.string()});
    return sh.ErrorCode() == 0 ? std::string() : "xmllint: " + sh.Result().Utf8();
  }
  // Writes `body` between the standard headers and the closing lines.
  fw::Ref<fw::FolderItem> WritePlist(const std::string& name, const std::string& body) {
    Write(dir / name,
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n<dict>\n" +
              body + "</dict>\n</plist>\n");
    return Item(name);
  }

  fs::path dir;
};

}  // namespace prefs_test
