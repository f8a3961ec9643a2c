// The small windows of the start: splash screen, about box, wait window and
// the first-run introduction.
#include <gtest/gtest.h>

#include "windows/Aboutform.h"
#include "windows/Splashscreen.h"
#include "windows/Waitform.h"
#include "app/ZOV.h"
#include "app/introform.h"
#include "fw/Application.h"
#include "fw/Label.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "online/Downloadform.h"

namespace {

// Opens the start's windows on a pretended screen of 1440 by 877 and reads back their texts,
// positions and frames. fw::Shared gives a window in its first state once the previous one is
// closed, so the tests close what they open. Screen, version and open windows are state of the
// whole process, which is why TearDown puts them back.
struct SmallWindows : ::testing::Test {
  void SetUp() override {
    fw::testing::Enable();
    fw::testing::Screens::Set({{1440, 877}});
  }
  void TearDown() override {
    fw::testing::Screens::Clear();
    fw::testing::Expect::ClearModals();
    while (fw::WindowCount() > 0) fw::WindowAt(0)->Close();
    fw::App().SetVersion(0, 1, 0);
  }
};

TEST_F(SmallWindows, SplashShowsTheVersionAndTheProgress) {
  struct Case {
    int major, minor, nonRelease;
    const char* text;
  } cases[] = {{3, 0, 0, "Version: 3.0.0"}, {2, 1, 7, "Version: 2.1.7"}};
  for (const Case& c : cases) {
    // The third number shown is the last argument, not the third: (2, 1, 0, 3, 7) reads "2.1.7".
    fw::App().SetVersion(c.major, c.minor, 0, 3, c.nonRelease);
    Splashscreen& splash = fw::Shared<Splashscreen>();
    EXPECT_EQ(splash.Get<fw::Label>("lblVer").Text(), fw::String(c.text));
    // In the second round this also shows that the 55 set before did not survive the Close.
    EXPECT_EQ(splash.Progress(), 1);
    splash.SetProgress(55);
    EXPECT_EQ(splash.Get<fw::ProgressBar>("ProgressBar1").Value(), 55);
    EXPECT_EQ(splash.Frame(), 4);  // a plain box: no title bar, no close box
    splash.Close();
  }
}

TEST_F(SmallWindows, AboutBoxIsCentredWithRoundedHalvesAndShowsTheBuildDate) {
  fw::App().SetVersion(2, 1, 0, 3, 7);
  fw::App().SetBuildDate("2016-05-12");
  fw::Ref<Aboutform> about = fw::New<Aboutform>();
  EXPECT_EQ(about->Left(), 448);
  EXPECT_EQ(about->Top(), 293);
  fw::String text = about->Get<fw::Label>("lblVer").Text();
  // The first 28 characters end with the day, the last four are the year: the date is turned round
  // from "2016-05-12". What stands between them is not compared.
  EXPECT_EQ(fw::Left(text, 28), fw::String("Version: 2.1.7 Builddate: 12"));
  EXPECT_EQ(fw::Right(text, 4), fw::String("2016"));
  about->Close();
}

TEST_F(SmallWindows, WaitWindowIsCentredAndHasNoCloseBox) {
  // Both halves go down to the whole pixel: 514.5 gives 514 and 346.5 gives 346.
  Waitform& wait = fw::Shared<Waitform>();
  EXPECT_TRUE(wait.Visible());
  EXPECT_EQ(wait.Left(), 514);  // 720 - 205.5, whole pixels
  EXPECT_EQ(wait.Top(), 346);   // 438.5 - 92
  EXPECT_EQ(wait.Frame(), 2);
  EXPECT_EQ(wait.Title(), fw::String("Moment bitte ..."));
  wait.Close();
}

TEST_F(SmallWindows, IntroductionOkOpensTheDownloadWindowTheCloseBoxDoesNot) {
  // OK goes first, so the loop must end by closing all windows, or the second round would find the
  // first one's download window.
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    introform& intro = fw::Shared<introform>();
    EXPECT_EQ(intro.Left(), 331);
    EXPECT_NE(intro.Get<fw::Label>("Label1").Text().Utf8().find("neue Datenbank im Benutzerordner"),
              std::string::npos);
    if (ok) intro.Get<fw::PushButton>("PushButton1").Push();
    else intro.Close();
    bool download = false;
    for (int i = 0; i < fw::WindowCount(); ++i)
      if (dynamic_cast<Downloadform*>(fw::WindowAt(i))) download = true;
    EXPECT_EQ(download, ok);
    while (fw::WindowCount() > 0) fw::WindowAt(0)->Close();
  }
}

}  // namespace
