// The read limit of pictures from files and bytes: a picture whose header
// states a size over the limit is refused before it is decoded, a file over
// the limit is not read, and pictures within the limit read as before.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fw/Picture.h"
#include "support/PngFixture.h"

namespace {

namespace fs = std::filesystem;

void App() {
  static int argc = 1;
  static char name[] = "draw_picturelimit_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  (void)app;
}

// A PNG whose header claims width x height, with a tiny (wrong) body: only
// a reader that trusts the header before decoding can refuse it cheaply.
std::string ClaimedPng(std::uint32_t width, std::uint32_t height) {
  std::string ihdr = support::Be32(width) + support::Be32(height);
  ihdr += {8, 2, 0, 0, 0};
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += support::PngChunk("IHDR", ihdr);
  png += support::PngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  png += support::PngChunk("IEND", "");
  return png;
}

class PictureLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    dir_ = fs::path(std::getenv("HOME")) / "limit";
    fs::create_directories(dir_);
  }
  void TearDown() override { fw::Picture::SetReadLimit(0); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  fs::path dir_;
};

TEST_F(PictureLimit, DefaultIsTwoHundredFiftySixMiBAndZeroRestoresIt) {
  EXPECT_EQ(fw::Picture::ReadLimit(), std::int64_t(256) << 20);
  fw::Picture::SetReadLimit(1000);
  EXPECT_EQ(fw::Picture::ReadLimit(), 1000);
  fw::Picture::SetReadLimit(0);
  EXPECT_EQ(fw::Picture::ReadLimit(), fw::Picture::kDefaultReadLimit);
}

TEST_F(PictureLimit, AStatedSizeOverTheLimitIsRefusedBeforeDecoding) {
  // 40000 x 40000 would take 6.4 GB decoded; the file has 60 bytes.
  const std::string big = ClaimedPng(40000, 40000);
  EXPECT_FALSE(fw::Picture::FromData(big));
  EXPECT_FALSE(fw::Picture::Open(fw::String(Write("claimed.png", big))));
}

TEST_F(PictureLimit, TheLimitCountsFourBytesAPixel) {
  // 100 x 50 = 20000 bytes decoded.
  const std::string path = Write("small.png", support::MakePng(100, 50, 0));
  struct Case {
    std::int64_t limit;
    bool read;
  };
  for (const Case& c : {Case{20000, true}, Case{19999, false}, Case{0, true}}) {
    SCOPED_TRACE(c.limit);
    fw::Picture::SetReadLimit(c.limit);
    fw::Ref<fw::Picture> p = fw::Picture::Open(fw::String(path));
    EXPECT_EQ(static_cast<bool>(p), c.read);
    if (p) {
      EXPECT_EQ(p->Width(), 100);
      EXPECT_EQ(p->Height(), 50);
    }
  }
}

TEST_F(PictureLimit, AFileLargerThanTheLimitIsNotRead) {
  // A 4 x 4 picture followed by padding: the picture would fit, the file not.
  std::string bytes = support::MakePng(4, 4, 0);
  bytes += std::string(5000, '\0');
  const std::string path = Write("padded.png", bytes);
  fw::Picture::SetReadLimit(4096);
  EXPECT_FALSE(fw::Picture::Open(fw::String(path)));
  fw::Picture::SetReadLimit(0);
  EXPECT_TRUE(fw::Picture::Open(fw::String(path)));
}

}  // namespace
