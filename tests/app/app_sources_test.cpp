// What the program's sources ask for is there: every picture named in them
// ships in share/images (a missing one is only a line in the log and a blank
// where it belonged), and no command is answered with a note that it is not
// available (every function of the menus exists).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(ZOV_SOURCE_DIR);

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The program's own sources (the layer's excepted: it names no picture of
// the program's).
template <typename Visit>
void EachSource(Visit visit) {
  for (const auto& e : fs::recursive_directory_iterator(kSource / "src")) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    if (e.path().string().find("/src/platform/") != std::string::npos) continue;
    visit(e.path(), Read(e.path()));
  }
}

TEST(Sources, EveryPictureTheProgramNamesShips) {
  // Picture::FromResource("name") and a form's {"Backdrop", "name"}; a bare
  // name is a PNG.
  const std::regex named(R"re((?:FromResource\(|\{"Backdrop",\s*)"([^"]+)")re");
  std::set<std::string> missing;
  int found = 0;
  EachSource([&](const fs::path& file, const std::string& text) {
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
      std::string name = (*it)[1];
      if (fs::path(name).extension().empty()) name += ".png";
      ++found;
      if (!fs::is_regular_file(kSource / "share/images" / name))
        missing.insert(name + " (" + fs::relative(file, kSource).string() + ")");
    }
  });
  EXPECT_GT(found, 20);
  for (const std::string& m : missing) ADD_FAILURE() << "not shipped: " << m;
}

TEST(Sources, NoCommandSaysItIsNotAvailable) {
  EachSource([&](const fs::path& file, const std::string& text) {
    EXPECT_EQ(text.find("noch nicht verfügbar"), std::string::npos) << fs::relative(file, kSource);
    EXPECT_EQ(text.find("ShowNotAvailable"), std::string::npos) << fs::relative(file, kSource);
  });
}

}  // namespace
