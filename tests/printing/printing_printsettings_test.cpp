// The printer settings file: "Printing" in the folder "ZOV" of the home
// folder, holding the setup string of the last confirmed page setup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fw/PrinterSetup.h"
#include "printing/PrintSettings.h"
#include "runtime/ZOVShared.h"

namespace fs = std::filesystem;

namespace {

class PrintSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(std::getenv("HOME")) / "ZOV";
    fs::remove_all(folder);
    PrintSettings::PrinterSetupString = "";
  }
  void TearDown() override {
    fs::remove_all(folder);
    PrintSettings::PrinterSetupString = "";
  }
  void Put(const std::string& bytes) const {
    fs::create_directories(folder);
    std::ofstream(folder / "Printing", std::ios::binary) << bytes;
  }
  std::string Stored() const {
    std::ifstream in(folder / "Printing", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static fw::String A5Landscape() {
    fw::PrinterSetup setup;
    setup.SetPaper("A5");
    setup.SetLandscape(true);
    return setup.SetupString();
  }

  // The setup followed by spaces up to `size` bytes: still the same setup.
  static std::string Padded(const std::string& setup, std::int64_t size) {
    return setup + std::string(static_cast<std::size_t>(size) - setup.size(), ' ');
  }

  fs::path folder;
};

TEST_F(PrintSettingsTest, SavedSetupComesBackUnchangedInANewRun) {
  const fw::String setup = A5Landscape();
  PrintSettings::PrinterSetupString = setup;
  ASSERT_TRUE(PrintSettings::SavePrintSettings());  // makes the folder
  EXPECT_EQ(Stored(), setup.Utf8());

  PrintSettings::PrinterSetupString = "";  // the next start
  PrintSettings::LoadPrintSettings();
  EXPECT_EQ(PrintSettings::PrinterSetupString.Utf8(), setup.Utf8());
  fw::PrinterSetup read;
  read.SetSetupString(PrintSettings::PrinterSetupString);
  EXPECT_EQ(read.PaperName().Utf8(), "A5");
  EXPECT_TRUE(read.Landscape());
}

TEST_F(PrintSettingsTest, LoadWithoutFileKeepsAndStoresTheSetupInMemory) {
  PrintSettings::LoadPrintSettings();  // nothing known, nothing stored
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder / "Printing"));
  EXPECT_TRUE(PrintSettings::PrinterSetupString.IsEmpty());

  const fw::String setup = A5Landscape();
  PrintSettings::PrinterSetupString = setup;
  PrintSettings::LoadPrintSettings();
  EXPECT_EQ(PrintSettings::PrinterSetupString.Utf8(), setup.Utf8());
  EXPECT_EQ(Stored(), setup.Utf8());
}

// A damaged or foreign file is no setup: the page setup dialog shows again.
TEST_F(PrintSettingsTest, FileThatHoldsNoSetupStringCountsAsEmpty) {
  const std::string valid = A5Landscape().Utf8();
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"empty file", ""},
      {"text", "not a printer setup"},
      {"not UTF-8", std::string("\xff\xfe\x00\x01", 4)},
      {"setup cut off before its paper", valid.substr(0, valid.find("Rect"))},
      {"over the size bound", valid + std::string(PrintSettings::kMaxPrintSettingsBytes, ' ')},
      {"a valid setup one byte over the bound", Padded(valid, PrintSettings::kMaxPrintSettingsBytes + 1)},
  };
  for (const auto& c : cases) {
    Put(c.content);
    PrintSettings::PrinterSetupString = "left from before";
    PrintSettings::LoadPrintSettings();
    EXPECT_TRUE(PrintSettings::PrinterSetupString.IsEmpty()) << c.what;
  }
  for (const std::string& kept : {valid, Padded(valid, PrintSettings::kMaxPrintSettingsBytes)}) {
    Put(kept);
    PrintSettings::PrinterSetupString = "left from before";
    PrintSettings::LoadPrintSettings();
    EXPECT_EQ(PrintSettings::PrinterSetupString.Utf8(), kept) << kept.size() << " bytes";
  }
}

TEST_F(PrintSettingsTest, FailedSaveIsReportedAndLoadKeepsTheSetupInUse) {
  fs::create_directories(folder / "Printing");  // a folder where the file goes
  const fw::String setup = A5Landscape();
  PrintSettings::PrinterSetupString = setup;
  EXPECT_FALSE(PrintSettings::SavePrintSettings());
  EXPECT_TRUE(fs::is_directory(folder / "Printing"));
  PrintSettings::LoadPrintSettings();
  EXPECT_EQ(PrintSettings::PrinterSetupString.Utf8(), setup.Utf8());
  EXPECT_TRUE(fs::is_directory(folder / "Printing"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no temporary left

  // "ZOV" itself a file: nothing is written, nothing in memory lost.
  fs::remove_all(folder);
  std::ofstream(folder, std::ios::binary) << "x";
  EXPECT_FALSE(PrintSettings::SavePrintSettings());
  PrintSettings::LoadPrintSettings();
  EXPECT_EQ(PrintSettings::PrinterSetupString.Utf8(), setup.Utf8());
  EXPECT_TRUE(fs::is_regular_file(folder));
  EXPECT_EQ(fs::file_size(folder), 1u);
  fs::remove(folder);
}

// The file is the setup string's bytes, nothing before or after.
TEST_F(PrintSettingsTest, TheFileHoldsExactlyTheSetupStringsBytes) {
  const std::string bytes = A5Landscape().Utf8();
  Put(bytes);
  PrintSettings::LoadPrintSettings();
  EXPECT_EQ(PrintSettings::PrinterSetupString.Utf8(), bytes);
  fs::remove(folder / "Printing");  // deleted while the program runs
  PrintSettings::LoadPrintSettings();  // written again from memory
  EXPECT_EQ(fs::file_size(folder / "Printing"), bytes.size());
  EXPECT_EQ(Stored(), bytes);
  ASSERT_TRUE(PrintSettings::SavePrintSettings());
  EXPECT_EQ(Stored(), bytes);
}

// A damaged file does not cost the setup confirmed earlier in the run: it
// stays and is written over the file. An empty file asks again.
TEST_F(PrintSettingsTest, ADamagedFileLosesNoSetupInUse) {
  const std::string valid = A5Landscape().Utf8();
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"text", "not a printer setup"},
      {"not UTF-8", std::string("\xff\xfe\x00\x01", 4)},
      {"setup cut off before its paper", valid.substr(0, valid.find("Rect"))},
      {"over the size bound", valid + std::string(PrintSettings::kMaxPrintSettingsBytes, ' ')},
  };
  for (const auto& c : cases) {
    Put(c.content);
    PrintSettings::PrinterSetupString = fw::String(valid);
    PrintSettings::LoadPrintSettings();
    EXPECT_EQ(PrintSettings::PrinterSetupString.Utf8(), valid) << c.what;
    EXPECT_EQ(Stored(), valid) << c.what;
  }
  Put("");
  PrintSettings::LoadPrintSettings();
  EXPECT_TRUE(PrintSettings::PrinterSetupString.IsEmpty());
  EXPECT_EQ(Stored(), "");
}

TEST_F(PrintSettingsTest, TheFileStaysInTheHomeFolderWhereverTheDataGoes) {
  const fs::path data = fs::path(std::getenv("HOME")) / "elsewhere-data";
  fs::create_directories(data);
  ZOVShared::DataFolder = fw::GetFolderItem(fw::String(data.string()));
  ZOVShared::DataFolderPath = fw::String(data.string());
  PrintSettings::PrinterSetupString = A5Landscape();
  EXPECT_TRUE(PrintSettings::SavePrintSettings());
  EXPECT_TRUE(fs::exists(folder / "Printing"));
  EXPECT_TRUE(fs::is_empty(data));
  ZOVShared::DataFolder = nullptr;
  ZOVShared::DataFolderPath = "";
  fs::remove_all(data);
}

}  // namespace
