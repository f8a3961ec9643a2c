// The update check from its three callers in the running program, against a
// loopback server named by the preference "UpdateServerURL": the start-up
// check (preference "Autoupdate") offers the newer version before the user
// can work, and so do the help menu's "ZOV - Aktualisierung" and the
// settings dialog's "Auf Updates überprüfen"; each asks for version.txt once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ZOV.h"
#include "app/introform.h"
#include "fw/Application.h"
#include "fw/Label.h"
#include "fw/MenuBar.h"
#include "fw/MenuItem.h"
#include "fw/PushButton.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "mainwindow/Invoiceform.h"
#include "online/wUpdateWindow.h"
#include "settings/Settingsform.h"
#include "support/HttpsServer.h"

namespace fs = std::filesystem;
namespace Expect = fw::testing::Expect;

namespace {

char kName[] = "zov";
// The list ends in a null pointer as argv does, and kName is a writable array because argv's
// strings are not const.
char* kArgv[] = {kName, nullptr};

TEST(UpdateCheck, StartUpHelpMenuAndSettingsDialogOfferTheNewerVersion) {
  fw::testing::Enable();
  // HOME is read here, before it is pointed at this directory below; the wipe that follows keeps
  // files of an earlier run out of the test.
  const fs::path home = fs::path(std::getenv("HOME")) / "updatecheck";
  fs::remove_all(home);
  fs::create_directories(home / ".config" / "zov");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  testsupport::HttpsServer server(home / "srv");
  ASSERT_TRUE(server.Started());
  server.Put("/updates/ZOV/version.txt", "0.1.0\n1.2.3\n");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the program object is built.
  std::ofstream(home / ".config" / "zov" / "it.zov.ZOV.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      << "<key>Autoupdate</key><true/><key>UpdateServerURL</key><string>" << server.Base()
      << "</string></dict></plist>\n";

  std::vector<std::string> offers;
  // Shared by all three callers: it records "current -> latest" and leaves through the close
  // button, so nothing is installed.
  auto answer = [&offers](wUpdateWindow& w) {
    offers.push_back(w.lblCurrentVersion().Text().Utf8() + " -> " + w.lblLatestVersion().Text().Utf8());
    EXPECT_TRUE(w.btnInstall().Enabled());
    w.btnClose().Push();
  };
  // These expectations are registered before the program object exists, so that they are in place
  // for whatever dialogs the start brings up.
  Expect::Message({.title = "ZOV Datenbank", .message = "Die Datenbank fehlt!"}).Answer("&Ja");
  Expect::Modal<introform>([](introform& w) { w.Get<fw::PushButton>("PushButton1").Push(); });
  Expect::Modal<wUpdateWindow>(answer);  // the start-up check
  {
    int argc = 1;
    ZOV app(argc, kArgv);
    // Held by value in the closure, so the flag outlives this block; a queued call that runs later
    // sees false and returns before it touches the dead app.
    auto alive = std::make_shared<bool>(true);
    auto check = std::make_shared<std::function<void()>>();
    // The closure is stored in *check, so capturing check itself would be a cycle that is never
    // freed.
    std::weak_ptr<std::function<void()>> again = check;
    *check = [&app, again, alive, &answer, &offers] {
      if (!*alive) return;
      // Until progress reaches 100 and the first offer is recorded, the step posts itself again
      // and lets the event loop go on.
      if (app.StartProgress() < 100 || offers.empty()) {
        if (auto next = again.lock()) fw::PostToMain(*next);
        return;
      }
      fw::Window& main = *ZOV::StartWindow;
      // The help menu.
      Expect::Modal<wUpdateWindow>(answer);
      fw::Ref<fw::MenuItem> item = main.MenuBar()->FindItem("HilfeAktualisierung");
      // The || stops at the first handler that returns true, so one menu choice does not start two
      // checks.
      EXPECT_TRUE(item && (item->Event_Action() || main.InvokeMenuHandler("HilfeAktualisierung")));
      // The settings dialog's button.
      Expect::Modal<Settingsform>([&answer](Settingsform& s) {
        // Registered before the push, from inside the open settings dialog, because the update
        // window opens on top of it.
        Expect::Modal<wUpdateWindow>(answer);
        s.PushButton1().Push();
        s.Close();
      });
      item = main.MenuBar()->FindItem("mEinstellungen");
      EXPECT_TRUE(item && (item->Event_Action() || main.InvokeMenuHandler("mEinstellungen") ||
                           fw::App().InvokeMenuHandler("mEinstellungen")));
      while (fw::WindowCount() > 0) fw::WindowAt(0)->Close();
    };
    // Posted before Run, whose loop then carries it out.
    fw::PostToMain(*check);
    EXPECT_EQ(app.Run(), 0);
    *alive = false;
    fw::testing::RethrowUnhandled();
  }
  EXPECT_EQ(Expect::PendingModals(), 0);
  // Three offers against three requests below: one request for each caller.
  ASSERT_EQ(offers.size(), 3u);
  for (const std::string& o : offers) EXPECT_EQ(o, "0.1.0 -> 1.2.3");
  const auto lines = server.Requests();
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& l : lines) EXPECT_EQ(l, "GET /updates/ZOV/version.txt HTTP/1.1");
  EXPECT_TRUE(fs::is_directory(home / "Downloads"));
  Expect::ClearModals();
  Expect::ClearDialogs();
  ZOV::ResetSharedState();
}

}  // namespace
