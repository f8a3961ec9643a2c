// The main window opens the client chooser for the central view's shown
// document: for its client with the list at top 90 and the title "Kunden
// auswählen", or for its carrier; a confirmed client reaches the view.
#include "mainwindow_test_util.h"

#include "controls/ActionBar.h"
#include "mainwindow/NewClient.h"
#include "registry/Listencontrol.h"

namespace {

using namespace mwtest;

class ClientChooser : public MainWindowTest {};

TEST_F(ClientChooser, ClientAndCarrierModes) {
  Insert("Clients", {{"Name", "Anna Berger"}, {"Adresse", "Hauptstr. 1"}});
  Insert("Clients", {{"Name", "Bruno Rossi"}});
  Invoiceform& w = Open();
  bool seen = false;
  fw::testing::Expect::Modal<NewClient>([&](NewClient& d) {
    seen = true;
    EXPECT_TRUE(d.ChangeClient);
    EXPECT_FALSE(d.Fraechter);
    EXPECT_EQ(d.Controlneu().Top(), 90);
    EXPECT_EQ(d.Header().HeaderText(), "Kunden auswählen");
    d.Close();
  });
  w.ShowClientChooser(false);
  EXPECT_TRUE(seen);
  seen = false;
  fw::testing::Expect::Modal<NewClient>([&](NewClient& d) {
    seen = true;
    EXPECT_TRUE(d.Fraechter);
    EXPECT_FALSE(d.ChangeClient);
    d.Close();
  });
  w.ShowClientChooser(true);
  EXPECT_TRUE(seen);
}

}  // namespace
