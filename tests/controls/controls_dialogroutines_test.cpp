// Modal dialogs and their button row, the yes/no question, and the common
// window look with the saved window bounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "runtime/ZOVShared.h"
#include "controls/DialogRoutines.h"
#include "common/WindowStyle.h"
#include "controls/btnPushButton.h"
#include "controls/infDialog.h"
#include "fw/CheckBox.h"
#include "fw/Label.h"
#include "fw/PushButton.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_windows.h"
#include "prefs/plist.h"

namespace {

// Minimal dialog whose Load answer a test can choose: 0 lets ShowDialog go on, -1 makes it refuse.
class Dlg : public fw::Window, public infDialog {
 public:
  Dlg() {
    SetTitle("Dialog");
    SetBounds(0, 0, 400, 300);
  }
  int32_t Load() override { return load; }
  // Each button starts at 0,0 without a caption, so any position or caption found later was set by
  // the layout routines, which pick buttons by name.
  fw::PushButton& Button(const char* name, int width = 80, int height = 24) {
    auto b = fw::New<fw::PushButton>();
    b->SetName(name);
    b->SetBounds(0, 0, width, height);
    return static_cast<fw::PushButton&>(AddControl(b));
  }
  int32_t load = 0;
};

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { fw::testing::Enable(); }
  // Drops expectations a failed test may have left behind, so they can't answer a dialog of the
  // next test.
  void TearDown() override {
    fw::testing::Expect::ClearDialogs();
    fw::testing::Expect::ClearModals();
  }
};

// The check box bears an OK name but is no push button, so Cancel counts as the only one and takes
// the right-hand place: left edge 270, top 267 in the 400 x 300 window.
TEST_F(Dialogs, OnlyCancelBecomesFertigAtTheRight) {
  auto d = fw::New<Dlg>();
  fw::PushButton& cancel = d->Button("btnCancel");
  fw::CheckBox& notAButton = static_cast<fw::CheckBox&>(d->AddControl(fw::New<fw::CheckBox>()));
  notAButton.SetName("btnok");
  LayoutDialogButtons(*d);
  EXPECT_EQ(cancel.Caption().Utf8(), "&Fertig");
  EXPECT_EQ(cancel.Left() + cancel.Width(), 400 - 30);
  EXPECT_EQ(cancel.Top() + cancel.Height(), 300 - 13);
  EXPECT_EQ(cancel.Width(), 100);
  EXPECT_EQ(cancel.Height(), 20);
  EXPECT_TRUE(cancel.Cancel());
}

// The row is built from the right with gaps of 10: Next at 270, Previous at 270 - 10 - 90 = 170,
// OK at 170 - 10 - 100 = 60, while Cancel goes to the far left. Names match in any case. A width
// of 80 grows to 100, but 90 is kept.
TEST_F(Dialogs, WizardRowAndSizes) {
  auto d = fw::New<Dlg>();
  fw::PushButton& next = d->Button("btnNext");
  fw::PushButton& prev = d->Button("BTNPREVIOUS", 90);
  fw::PushButton& cancel = d->Button("btncancel");
  auto lib = fw::New<btnPushButton>();
  lib->SetName("btnOK");
  lib->SetBounds(0, 0, 80, 24);
  auto& ok = static_cast<fw::PushButton&>(d->AddControl(lib));
  LayoutDialogButtons(*d);
  EXPECT_EQ(next.Caption().Utf8(), "&Fortfahren");
  EXPECT_EQ(next.Left(), 400 - 30 - 100);
  EXPECT_EQ(prev.Caption().Utf8(), "&Zurück");
  EXPECT_EQ(prev.Width(), 90);
  EXPECT_EQ(prev.Left(), next.Left() - 10 - 90);
  EXPECT_EQ(ok.Left(), prev.Left() - 10 - 100);
  EXPECT_EQ(ok.Height(), 24);  // the library's button keeps its height
  EXPECT_EQ(cancel.Caption().Utf8(), "Abbre&chen");
  EXPECT_EQ(cancel.Left(), 15);
}

TEST_F(Dialogs, CloseButtonsLayout) {
  auto d = fw::New<Dlg>();
  fw::PushButton& ok = d->Button("btnOK");
  fw::PushButton& cancel = d->Button("btnCancel");
  fw::PushButton& apply = d->Button("btnApply");
  LayoutDialogButtons(*d);
  LayoutCloseButtons(*d);
  EXPECT_EQ(cancel.Caption().Utf8(), "S&chliessen");
  EXPECT_EQ(cancel.Left() + cancel.Width(), 400 - 30);
  EXPECT_FALSE(ok.Visible());
  EXPECT_FALSE(apply.Visible());
  // With a Next button present, LayoutCloseButtons leaves Cancel alone, so its caption is still
  // empty.
  auto w = fw::New<Dlg>();
  fw::PushButton& c2 = w->Button("btnCancel");
  w->Button("btnNext");
  LayoutCloseButtons(*w);
  EXPECT_EQ(c2.Caption().Utf8(), "");
}

TEST_F(Dialogs, ShowDialogPreparesShowsAndStacks) {
  // A leftover result shows that ShowDialog resets DialogResult even when it gets no window.
  DialogResult = 5;
  ShowDialog(nullptr, 1, nullptr);
  EXPECT_EQ(DialogResult, 0);

  auto refused = fw::New<Dlg>();
  // A refused dialog is neither shown nor left on the stack, yet DialogParam already holds the new
  // value.
  refused->load = -1;
  ShowDialog(refused.get(), 3, nullptr);
  EXPECT_TRUE(OpenDialogs.empty());
  EXPECT_EQ(DialogParam, 3);
  EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);

  auto parent = fw::New<fw::Window>();
  parent->SetBounds(10, 100, 200, 300);
  auto outer = fw::New<Dlg>();
  auto inner = fw::New<Dlg>();
  fw::Window* topDuringInner = nullptr;
  // The handler must be registered before ShowDialog, which returns only once the dialog has
  // closed. For the same reason the inner dialog's handler is registered inside the outer one's.
  fw::testing::Expect::Modal<Dlg>([&](Dlg& w) {
    EXPECT_EQ(TopDialog(), &w);
    // 10 + (200 - 400) / 2 is raised to 0: the frame starts at the screen's
    // left edge.
    EXPECT_EQ(fw::testing::OuterFrame(w).left, 0);
    EXPECT_EQ(w.Frame(), 1);
    EXPECT_FALSE(w.MinimizeButton());
    fw::testing::Expect::Modal<Dlg>([&](Dlg& in) {
      topDuringInner = TopDialog();
      DialogResult = 1;
      in.Close();
    });
    ShowDialog(inner.get(), 2, nullptr);
    // Closing the inner dialog has taken it off the stack, so the outer one is on top again.
    EXPECT_EQ(TopDialog(), &w);
    // Both levels share one DialogResult, so the outer dialog sets its own after the inner call
    // has returned.
    DialogResult = 1;
    w.Close();
  });
  ShowDialog(outer.get(), 1, parent.get());
  EXPECT_EQ(topDuringInner, inner.get());
  EXPECT_EQ(DialogResult, 1);
  EXPECT_EQ(TopDialog(), nullptr);
}

// Answers may be given by button caption or by index; index 0 counts as No.
TEST_F(Dialogs, ConfirmYesNo) {
  fw::testing::Expect::Message().Answer("Ja");
  EXPECT_TRUE(ConfirmYesNo("Löschen?"));
  fw::testing::Expect::Message().Answer(0);
  EXPECT_FALSE(ConfirmYesNo("Löschen?"));
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(), "Löschen?");
}

// Adds a preferences file in a temporary directory of its own, so each test starts without saved
// settings.
class WindowLook : public Dialogs {
 protected:
  void SetUp() override {
    Dialogs::SetUp();
    // Must be a writable array: mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/zovlookXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    file_ = fw::New<fw::FolderItem>(dir_ + "/zov.plist");
    ZOVShared::Prefs = fw::New<plist>(file_);
  }
  void TearDown() override {
    // Prefs is shared by the whole program, so it is released here; otherwise the next test would
    // see this one's settings.
    ZOVShared::Prefs = nullptr;
    std::filesystem::remove_all(dir_);
    Dialogs::TearDown();
  }
  std::string dir_;
  fw::Ref<fw::FolderItem> file_;
};

TEST_F(WindowLook, BackgroundAndChosenFont) {
  auto w = fw::New<fw::Window>();
  auto& field = static_cast<fw::TextField&>(w->AddControl(fw::New<fw::TextField>()));
  auto& label = static_cast<fw::Label&>(w->AddControl(fw::New<fw::Label>()));
  auto& check = static_cast<fw::CheckBox&>(w->AddControl(fw::New<fw::CheckBox>()));
  check.SetTextFont("Keep");
  ApplyWindowStyle(*w);
  EXPECT_TRUE(w->HasBackColor());
  EXPECT_EQ(w->BackColor(), fw::Color::RGB(0xEC, 0xEC, 0xE6));
  // The fallback `x` doesn't come back, so the first ApplyWindowStyle call has itself stored
  // `System`.
  EXPECT_EQ(ZOVShared::Prefs->root->GetString("Systemfont", "x").Utf8(), "System");
  // The default name is recognised in any case and leaves the controls' fonts alone. Another name
  // is applied to text fields and labels, but not to check boxes.
  ZOVShared::Prefs->root->SetString("Systemfont", "SYSTEM");
  field.SetTextFont("Mine");
  ApplyWindowStyle(*w);
  EXPECT_EQ(field.TextFont().Utf8(), "Mine");
  ZOVShared::Prefs->root->SetString("Systemfont", "DejaVu Sans");
  ApplyWindowStyle(*w);
  EXPECT_EQ(field.TextFont().Utf8(), "DejaVu Sans");
  EXPECT_EQ(label.TextFont().Utf8(), "DejaVu Sans");
  EXPECT_EQ(check.TextFont().Utf8(), "Keep");
  ZOVShared::Prefs = nullptr;
  EXPECT_THROW(ApplyWindowStyle(*w), fw::NilObjectException);
}

TEST_F(WindowLook, BoundsAreSavedAndCorrected) {
  auto w = fw::New<fw::Window>();
  w->SetTitle("ZOV");
  // A left edge of -20 resets both coordinates to 1, although the top of 5 was valid. Loading
  // alone writes no file.
  w->SetBounds(-20, 5, 640, 480);
  LoadWindowSize(w.get());
  EXPECT_EQ(w->Top(), 1);
  EXPECT_EQ(w->Left(), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/zov.plist"));
  w->SetBounds(0, 10, 700, 500);
  SaveWindowSize(w.get());
  ASSERT_TRUE(std::filesystem::exists(dir_ + "/zov.plist"));
  // A fresh plist on the same file forces the bounds to come from disk, not from the object that
  // saved them. Left 0 is accepted unchanged.
  ZOVShared::Prefs = fw::New<plist>(file_);
  auto again = fw::New<fw::Window>();
  again->SetTitle("ZOV");
  LoadWindowSize(again.get());
  EXPECT_EQ(again->Left(), 0);
  EXPECT_EQ(again->Top(), 10);
  EXPECT_EQ(again->Width(), 700);
  EXPECT_EQ(again->Height(), 500);
  // Without preferences, loading and saving each show one message and leave the window's size as
  // it was.
  ZOVShared::Prefs = nullptr;
  fw::testing::Expect::Message({.message = "Loading Sizing values from form"}).Answer(1);
  LoadWindowSize(again.get());
  fw::testing::Expect::Message({.message = "Saving Sizing values from form"}).Answer(1);
  SaveWindowSize(again.get());
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  EXPECT_EQ(again->Width(), 700);
}

}  // namespace
