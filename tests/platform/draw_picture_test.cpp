// Picture: creation, masks, encoding, resolution, resources.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>
#include <sys/stat.h>

#include "draw/Picture_p.h"  // private: test-only access
#include "fw/Graphics.h"
#include "fw/Picture.h"

namespace {

namespace fs = std::filesystem;
using fw::Color;

void App() {
  static int argc = 1;
  static char name[] = "draw_picture_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  (void)app;
}

const Color kWhite = Color::RGB(255, 255, 255);
const Color kRed = Color::RGB(255, 0, 0);
const Color kBlue = Color::RGB(0, 0, 255);

fs::path TempDir() {
  fs::path d = fs::path(std::getenv("HOME")) / "pictures";
  fs::create_directories(d);
  return d;
}

fw::Ref<fw::Picture> Filled(int w, int h, Color c, int depth = 32) {
  auto p = fw::New<fw::Picture>(w, h, depth);
  p->Graphics()->SetForeColor(c);
  p->Graphics()->FillRect(0, 0, w, h);
  return p;
}

TEST(Picture, NewPicturesAreWhiteAtEveryDepth) {
  App();
  for (int depth : {1, 16, 24, 32}) {
    fw::Picture p(7, 5, depth);
    EXPECT_EQ(p.Depth(), depth);
    EXPECT_EQ(p.Width(), 7);
    EXPECT_EQ(p.Height(), 5);
    for (auto [x, y] : {std::pair{0, 0}, {6, 4}, {3, 2}}) EXPECT_EQ(p.Pixel(x, y), kWhite) << depth;
    EXPECT_EQ(p.HorizontalResolution(), 72);
    EXPECT_FALSE(p.HasMask());
  }
}

TEST(Picture, PixelAlphaKeptOnlyAtDepth32) {
  App();
  fw::Picture p32(2, 2, 32), p24(2, 2, 24);
  Color half = Color::RGB(10, 20, 30, 128);
  p32.SetPixel(1, 1, half);
  p24.SetPixel(1, 1, half);
  Color got = p32.Pixel(1, 1);
  EXPECT_EQ(got.Alpha(), 128);
  EXPECT_NEAR(got.Red(), 10, 1);
  EXPECT_NEAR(got.Blue(), 30, 1);
  EXPECT_EQ(p24.Pixel(1, 1), Color::RGB(10, 20, 30));
  p32.SetPixel(5, 5, kRed);  // outside: ignored
  EXPECT_EQ(p32.Pixel(5, 5), Color::RGB(0, 0, 0));
}

TEST(Picture, MaskBlackShowsWhiteHidesGreyBlends) {
  App();
  auto pic = Filled(30, 4, kRed);
  EXPECT_TRUE(pic->Mask(false) == nullptr);
  auto mask = pic->Mask(true);
  ASSERT_TRUE(mask);
  EXPECT_TRUE(pic->Mask(false) == mask);  // the same mask from now on
  EXPECT_EQ(mask->Pixel(0, 0), Color::RGB(0, 0, 0));  // created showing the picture
  auto g = mask->Graphics();
  g->SetForeColor(Color::RGB(128, 128, 128));
  g->FillRect(10, 0, 10, 4);
  g->SetForeColor(kWhite);
  g->FillRect(20, 0, 10, 4);

  auto target = Filled(30, 4, kBlue);
  target->Graphics()->DrawPicture(pic, 0, 0);
  EXPECT_EQ(target->Pixel(5, 1), kRed);
  EXPECT_EQ(target->Pixel(25, 1), kBlue);
  Color mid = target->Pixel(15, 1);
  EXPECT_NEAR(mid.Red(), 127, 3);
  EXPECT_NEAR(mid.Blue(), 128, 3);
}

TEST(Picture, TransparentMakesWhiteDisappear) {
  App();
  auto pic = fw::New<fw::Picture>(4, 1, 32);  // white
  pic->SetPixel(0, 0, kRed);
  pic->SetTransparent(1);
  auto target = Filled(4, 1, kBlue);
  target->Graphics()->DrawPicture(pic, 0, 0);
  EXPECT_EQ(target->Pixel(0, 0), kRed);
  EXPECT_EQ(target->Pixel(2, 0), kBlue);
}

TEST(Picture, DrawPictureSourcePastTheEdgeDrawsOnlyTheInside) {
  App();
  auto green = Filled(10, 10, Color::RGB(0, 255, 0));
  auto target = fw::New<fw::Picture>(20, 20, 32);
  // Source (5,5)-(15,15) at natural scale: the inside (5..9) lands at 0..4.
  target->Graphics()->DrawPicture(green, 0, 0, 10, 10, 5, 5, 10, 10);
  EXPECT_EQ(target->Pixel(0, 0), Color::RGB(0, 255, 0));
  EXPECT_EQ(target->Pixel(4, 4), Color::RGB(0, 255, 0));
  EXPECT_EQ(target->Pixel(5, 5), kWhite);
  EXPECT_EQ(target->Pixel(5, 0), kWhite);
}

// The cut-out as RGB bytes is exactly what drawing the part onto a new
// picture and reading its pixels gives: alpha, mask, Transparent and parts
// past the edge included.
TEST(Picture, FlattenedRGBMatchesDrawingOntoANewPicture) {
  App();
  auto alpha = fw::New<fw::Picture>(7, 5, 32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) alpha->SetPixel(x, y, Color::RGB(x * 36, y * 50, 200, (x * 40 + y * 13) & 255));
  auto masked = Filled(7, 5, kRed);
  masked->Mask(true)->Graphics()->SetForeColor(Color::RGB(100, 100, 100));
  masked->Mask(true)->Graphics()->FillRect(2, 0, 3, 5);
  auto transparent = fw::New<fw::Picture>(7, 5, 32);
  transparent->SetPixel(1, 1, kBlue);
  transparent->SetTransparent(1);
  struct Part {
    int l, t, w, h;
  } parts[] = {{0, 0, 7, 5}, {2, 1, 3, 3}, {-2, -1, 6, 4}, {5, 3, 4, 4}, {8, 0, 2, 2}};
  auto opaque = fw::New<fw::Picture>(7, 5, 24);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) opaque->SetPixel(x, y, Color::RGB(x * 36, y * 50, 90));
  auto lateAlpha = fw::New<fw::Picture>(7, 5, 32);
  lateAlpha->SetPixel(6, 4, Color::RGB(10, 20, 30, 128));
  for (const auto& pic : {alpha, masked, transparent, opaque, lateAlpha})
    for (const Part& p : parts) {
      auto cut = fw::New<fw::Picture>(p.w, p.h, 32);
      cut->Graphics()->DrawPicture(pic, 0, 0, p.w, p.h, p.l, p.t, p.w, p.h);
      std::string want;
      for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
          Color c = cut->Pixel(x, y);
          want += static_cast<char>(c.Red());
          want += static_cast<char>(c.Green());
          want += static_cast<char>(c.Blue());
        }
      EXPECT_EQ(pic->FlattenedRGB(p.l, p.t, p.w, p.h), want) << p.l << "," << p.t << " " << p.w << "x" << p.h;
    }
  EXPECT_EQ(alpha->FlattenedRGB(0, 0, 0, 3), "");
  EXPECT_EQ(alpha->FlattenedRGB(0, 0, 3, -1), "");
}

TEST(Picture, JpegIsFlattenedOntoWhite) {
  App();
  auto pic = Filled(16, 16, kRed);
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) pic->SetPixel(x, y, Color::RGB(0, 0, 0, 255));  // fully transparent
  pic->Mask(true)->Graphics()->SetForeColor(kWhite);
  pic->Mask(true)->Graphics()->FillRect(0, 0, 4, 16);  // masked off
  std::string jpeg = pic->ToJPEG(95);
  ASSERT_FALSE(jpeg.empty());
  auto back = fw::Picture::FromData(jpeg);
  ASSERT_TRUE(back);
  for (auto [x, want] : {std::pair{2, kWhite}, {6, kRed}, {12, kWhite}}) {
    Color c = back->Pixel(x, 8);
    EXPECT_NEAR(c.Red(), want.Red(), 12) << x;
    EXPECT_NEAR(c.Green(), want.Green(), 12) << x;
    EXPECT_NEAR(c.Blue(), want.Blue(), 12) << x;
  }
}

// Encoded 3x3 picture at `dpm` dots per metre; dpm 0 = a file stating no
// resolution (Qt always writes one, so the statement is taken out).
std::string Encode(const char* format, int dpm) {
  QImage img(3, 3, QImage::Format_RGB32);
  img.fill(Qt::red);
  if (dpm > 0) {
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
  }
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  QImageWriter(&buf, format).write(img);
  std::string b = out.toStdString();
  if (dpm > 0) return b;
  if (std::string(format) == "PNG") {
    auto at = b.find("pHYs");
    if (at != std::string::npos) b.erase(at - 4, 4 + 4 + 9 + 4);  // length, type, data, crc
  } else if (std::string(format) == "JPEG") {
    b[13] = 0;  // JFIF density units: none
  } else if (std::string(format) == "BMP") {
    for (int i = 38; i < 46; ++i) b[i] = 0;  // pixels per metre x and y
  }
  return b;
}

TEST(Picture, ResolutionFromFilesDefaultsTo72) {
  App();
  struct Case {
    const char* format;
    int dpm;
    double dpi;
  } cases[] = {{"PNG", 0, 72}, {"PNG", 11811, 300}, {"PNG", 3780, 96}, {"JPEG", 0, 72}, {"JPEG", 11811, 300},
               {"BMP", 0, 72}, {"BMP", 5906, 150}};
  for (const Case& c : cases) {
    auto p = fw::Picture::FromData(Encode(c.format, c.dpm));
    ASSERT_TRUE(p) << c.format;
    EXPECT_EQ(p->HorizontalResolution(), c.dpi) << c.format << " " << c.dpm;
    EXPECT_EQ(p->VerticalResolution(), c.dpi) << c.format << " " << c.dpm;
  }
}

TEST(Picture, SaveAndOpenKeepPixelsAndResolution) {
  App();
  auto pic = Filled(5, 3, kRed);
  pic->SetPixel(4, 2, kBlue);
  pic->SetHorizontalResolution(150);
  pic->SetVerticalResolution(150);
  fs::path file = TempDir() / "saved.png";
  ASSERT_TRUE(pic->Save(file.string(), fw::Picture::Format::PNG));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  auto back = fw::Picture::Open(file.string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 5);
  EXPECT_EQ(back->Pixel(4, 2), kBlue);
  EXPECT_EQ(back->Pixel(0, 0), kRed);
  EXPECT_EQ(back->HorizontalResolution(), 150);

  EXPECT_FALSE(fw::Picture::Open((TempDir() / "missing.png").string()));
  EXPECT_FALSE(fw::Picture::FromData("not a picture"));
  // A folder that is a file: the save fails and reports it.
  EXPECT_FALSE(pic->Save((file / "x.png").string(), fw::Picture::Format::PNG));
  // A pipe, also through a link, is no file to replace: it stays a pipe and
  // no temporary file is left beside it.
  const fs::path folder = TempDir() / "pipes";
  fs::create_directories(folder);
  ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
  fs::create_symlink(folder / "pipe.png", folder / "link.png");
  for (const char* name : {"pipe.png", "link.png"})
    EXPECT_FALSE(pic->Save((folder / name).string(), fw::Picture::Format::PNG)) << name;
  EXPECT_EQ(fs::status(folder / "pipe.png").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST(Picture, ResourcesAreLoadedOnceAndMissingOnesAreNil) {
  App();
  fs::path dir = TempDir() / "images";
  fs::create_directories(dir);
  ASSERT_TRUE(Filled(2, 2, kRed)->Save((dir / "logo.png").string(), fw::Picture::Format::PNG));
  fw::detail::SetResourceFolder(dir.string());
  auto a = fw::Picture::FromResource("logo");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Pixel(1, 1), kRed);
  EXPECT_TRUE(fw::Picture::FromResource("logo.png") == a || fw::Picture::FromResource("logo") == a);
  fs::remove(dir / "logo.png");
  EXPECT_TRUE(fw::Picture::FromResource("logo") == a);  // cached
  EXPECT_FALSE(fw::Picture::FromResource("nothing"));
}

// A shipped PNG is read when first used: it shows what the file holds
// (size, depth, resolution, every pixel, as Open reads it), also when the
// file has gone meanwhile and when two threads ask at once; one damaged past
// its header is a transparent picture of the size the header states.
TEST(Picture, ShippedPicturesReadWhenFirstUsedShowWhatTheirFilesHold) {
  App();
  const fs::path shipped = fs::path(ZOV_SOURCE_DIR) / "share" / "images";
  fw::detail::SetResourceFolder(shipped.string());
  int compared = 0;
  for (const auto& e : fs::directory_iterator(shipped)) {
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    auto file = fw::Picture::Open(e.path().string());
    if (!file) continue;  // not a picture
    auto res = fw::Picture::FromResource(name);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->Width(), file->Width());
    ASSERT_EQ(res->Height(), file->Height());
    EXPECT_EQ(res->Depth(), file->Depth());
    EXPECT_EQ(res->HorizontalResolution(), file->HorizontalResolution());
    EXPECT_EQ(res->VerticalResolution(), file->VerticalResolution());
    EXPECT_TRUE(fw::detail::ImageOf(*res) == fw::detail::ImageOf(*file));
    ++compared;
  }
  EXPECT_GE(compared, 5);

  fs::path dir = TempDir() / "images3";
  fs::create_directories(dir);
  auto red = Filled(5, 3, kRed);
  red->SetHorizontalResolution(144);
  ASSERT_TRUE(red->Save((dir / "gone.png").string(), fw::Picture::Format::PNG));
  ASSERT_TRUE(red->Save((dir / "twice.png").string(), fw::Picture::Format::PNG));
  std::string bytes;
  {
    std::ifstream in(dir / "gone.png", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 40u);
  std::string damaged = bytes.substr(0, 33) + std::string(bytes.size() - 33, '\x55');
  std::ofstream(dir / "damaged.png", std::ios::binary) << damaged;
  fw::detail::SetResourceFolder(dir.string());

  auto gone = fw::Picture::FromResource("gone");
  ASSERT_TRUE(gone);
  fs::remove(dir / "gone.png");
  EXPECT_EQ(gone->Width(), 5);
  EXPECT_EQ(gone->Pixel(4, 2), kRed);
  EXPECT_EQ(gone->HorizontalResolution(), 144);

  auto twice = fw::Picture::FromResource("twice");
  ASSERT_TRUE(twice);
  Color seen[2];
  std::thread other([&] { seen[1] = twice->Pixel(2, 1); });
  seen[0] = twice->Pixel(2, 1);
  other.join();
  EXPECT_EQ(seen[0], kRed);
  EXPECT_EQ(seen[1], kRed);

  auto broken = fw::Picture::FromResource("damaged");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->Width(), 5);
  EXPECT_EQ(broken->Height(), 3);
  EXPECT_EQ(qAlpha(fw::detail::ImageOf(*broken).pixel(0, 0)), 0);
}

TEST(Picture, AResourceNameWithItsOwnExtensionIsReadAsGiven) {
  App();
  fs::path dir = TempDir() / "images2";
  fs::create_directories(dir);
  ASSERT_TRUE(Filled(3, 2, kRed)->Save((dir / "palette.jpg").string(), fw::Picture::Format::JPEG));
  ASSERT_TRUE(Filled(2, 2, kRed)->Save((dir / "palette.jpg.png").string(), fw::Picture::Format::PNG));
  ASSERT_TRUE(Filled(4, 4, kRed)->Save((dir / "v1.2.png").string(), fw::Picture::Format::PNG));
  fw::detail::SetResourceFolder(dir.string());
  struct Case {
    const char* name;
    int width;  // 0: missing
  } cases[] = {
      {"palette.jpg", 3},  // its own extension, not "palette.jpg.png"
      {"v1.2", 0},         // "2" is taken as the extension: no such file
      {"v1.2.png", 4},
      {"missing.tiff", 0},
      {"trailingdot.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = fw::Picture::FromResource(c.name);
    if (c.width == 0) {
      EXPECT_FALSE(p);
    } else {
      ASSERT_TRUE(p);
      EXPECT_EQ(p->Width(), c.width);
    }
  }
}

// Pictures of every usual format are read from their bytes (each by the
// reader its signature names), and a picture of another format by the
// reader's own guess.
TEST(Picture, EveryUsualFormatIsReadFromItsBytes) {
  App();
  QImage red(5, 3, QImage::Format_RGB32);
  red.fill(Qt::red);
  for (const char* format : {"png", "jpeg", "bmp", "tiff", "ppm"}) {
    SCOPED_TRACE(format);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buf, format).write(red));
    auto p = fw::Picture::FromData(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 5);
    EXPECT_EQ(p->Height(), 3);
  }
  // GIF is read only (Qt writes none): a 1x1 GIF89a.
  const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0,
                               0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
  auto g = fw::Picture::FromData(std::string(reinterpret_cast<const char*>(gif), sizeof gif));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Width(), 1);
  EXPECT_FALSE(fw::Picture::FromData("BM not a picture"));
}

// The first bytes of a file tell whether it may be a picture of the formats
// named by their content: those of every such picture say yes, a text (also
// one that begins with a BMP file's two letters), a key file or another
// format say no.
TEST(Picture, TheFirstBytesOfAPictureFileTellItsFormat) {
  App();
  QImage red(5, 3, QImage::Format_RGB32);
  red.fill(Qt::red);
  for (const char* format : {"png", "jpeg", "bmp", "tiff"}) {
    SCOPED_TRACE(format);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buf, format).write(red));
    const std::string all(bytes.constData(), static_cast<size_t>(bytes.size()));
    EXPECT_TRUE(fw::Picture::HasPictureSignature(all.substr(0, fw::Picture::kSignatureLength)));
  }
  EXPECT_TRUE(fw::Picture::HasPictureSignature("GIF89a\x01\x00\x01\x00"));
  // A BMP file header (size, reserved bytes, offset) and its second header's size.
  const auto bmp = [](std::string_view reserved, std::string_view header) {
    return std::string("BM\x46\0\0\0", 6) + std::string(reserved) + std::string("\x36\0\0\0", 4) +
           std::string(header);
  };
  const std::string_view zeros("\0\0\0\0", 4), info("\x28\0\0\0", 4);
  EXPECT_TRUE(fw::Picture::HasPictureSignature(bmp(zeros, info)));
  for (const std::string& other :
       {std::string(), std::string("BM not a picture at all"), std::string("-----BEGIN OPENSSH PRIVATE KEY-----"),
        std::string("[report]\r\nname=x"), std::string("P6\n5 3\n255\n"), std::string("\x89PN"),
        // A known size of the second header, but reserved bytes that are not zero.
        bmp(std::string_view("ab\0\0", 4), info),
        // Reserved bytes zero, but a second header of no known size.
        bmp(zeros, std::string_view("\x29\0\0\0", 4))}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(fw::Picture::HasPictureSignature(other));
  }
}

}  // namespace
