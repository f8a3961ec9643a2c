// Focus chaining through the library controls: Return, Tab and Shift+Tab,
// the window's successor, arrow keys a data-entry window maps to the walk,
// Control+Return with an OK/Next button that is disabled or hidden, and the
// plain-text paste that leaves the clipboard alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/FocusNavigation.h"
#include "controls/btnPushButton.h"
#include "controls/controls_library_util.h"
#include "controls/edtDate.h"
#include "controls/edtField.h"
#include "controls/edtMemoBox.h"
#include "controls/edtNumber.h"
#include "controls/lstPopup.h"
#include "fw/Clipboard.h"
#include "fw/FormBuilder.h"
#include "fw/MenuBar.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "support/Keys.h"

namespace {

using fw::String;
namespace Sim = fw::testing::Sim;

class FormWindow : public fw::Window {
 public:
  FormWindow() {
    SetTitle("Form");
    SetWidth(500);
    SetHeight(300);
    static const fw::ControlSpec kControls[] = {
        {"txtName", -1, "edtField", nullptr, 0, 10, 10, 100, 22, "", 0, "Meier", {}},
        {"txtBetrag", -1, "edtNumber", nullptr, 0, 10, 40, 100, 22, "", 1, "12,5", {}},
        {"popArt", -1, "lstPopup", nullptr, 0, 10, 70, 100, 22, "", 2, nullptr, {}},
        {"txtNotiz", -1, "edtMemoBox", nullptr, 0, 10, 100, 200, 60, "", 3, "", {}},
        {"txtDatum", -1, "edtDate", nullptr, 0, 10, 170, 100, 22, "", 4, "", {}},
        {"btnCancel", -1, "btnPushButton", nullptr, 0, 300, 260, 80, 22, "", 5, "Abbrechen", {}},
        {"btnOK", -1, "btnPushButton", nullptr, 0, 400, 260, 80, 22, "", 6, "OK", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(btnOK, Action, &FormWindow::Pushed),
        FW_ON(btnCancel, Action, &FormWindow::Pushed),
        FW_ON(txtName, OnKeyDown, &FormWindow::ArrowKeys),
    };
    fw::BuildForm(*this, kControls, kHandlers);
    // An edit menu whose Paste runs through the menu path (EnableMenuItems
    // on the focused field first, then the handler).
    auto bar = fw::New<fw::MenuBar>();
    auto edit = fw::New<fw::MenuItem>("Bearbeiten");
    auto paste = fw::New<fw::MenuItem>("Einsetzen");
    paste->SetName("EditPaste");
    paste->SetKeyboardShortcut("Cmd+V");
    edit->Append(paste);
    bar->Append(edit);
    SetMenuBar(bar);
    AddMenuHandler("EditPaste", [this] {
      if (auto* f = dynamic_cast<fw::TextEdit*>(Focus())) f->Paste();
      ++menuPastes;
      return true;
    });
  }
  int menuPastes = 0;
  void Pushed(fw::PushButton& b) { pushed.push_back(b.Name().Utf8()); }
  // Data-entry windows move with the arrows as with Return and Shift+Return.
  bool ArrowKeys(edtField& f, const String& key) {
    if (key.Exact(String(Keys::Down))) {
      FocusNextControl(&f, true, false, true);
      return true;
    }
    return false;
  }
  std::string FocusName() { return Focus() ? Focus()->Name().Utf8() : "(none)"; }
  std::vector<std::string> pushed;
};

class FocusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { controls_test::SetUpLibrary(); }
  void SetUp() override {
    controls_test::UseLocale("de_DE.UTF-8");
    w = fw::New<FormWindow>();
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    w->Close();
    controls_test::ResetLocale();
  }
  fw::RectControl& C(const char* name) { return *w->FindControl(name); }
  fw::Ref<FormWindow> w;
};

TEST_F(FocusTest, ReturnWalksTheFieldsAndPushesOK) {
  auto& name = w->Get<edtField>("txtName");
  name.SetFocus();
  Sim::Key(name, Keys::Return);
  // The number field takes the focus with the caret at the end, unselected.
  EXPECT_EQ(w->FocusName(), "txtBetrag");
  auto& num = w->Get<edtNumber>("txtBetrag");
  EXPECT_EQ(num.SelStart(), num.Text().Length());
  EXPECT_EQ(num.SelLength(), 0);
  // Popups and the memo (EnterStop off) are passed over.
  Sim::Key(*w, Keys::Return);
  EXPECT_EQ(w->FocusName(), "txtDatum");
  // Cancel comes first in the order and pushes OK.
  Sim::Key(*w, Keys::Return);
  EXPECT_EQ(w->pushed, (std::vector<std::string>{"btnOK"}));
}

TEST_F(FocusTest, TabStopsInTheMemoSkipsButtonsAndShiftTabGoesBack) {
  auto& num = w->Get<edtNumber>("txtBetrag");
  num.SetFocus();
  Sim::Key(num, Keys::Tab);
  EXPECT_EQ(w->FocusName(), "txtNotiz");
  Sim::Key(*w, Keys::Tab);
  EXPECT_EQ(w->FocusName(), "txtDatum");
  Sim::Key(*w, Keys::Tab);  // wraps past the buttons to the first field, text selected
  EXPECT_EQ(w->FocusName(), "txtName");
  auto& name = w->Get<edtField>("txtName");
  EXPECT_EQ(name.SelLength(), name.Text().Length());
  Sim::Key(*w, Keys::Tab, Sim::Shift);
  EXPECT_EQ(w->FocusName(), "txtDatum");
  EXPECT_TRUE(w->pushed.empty());
}

TEST_F(FocusTest, WindowMappedDownArrowMovesLikeReturn) {
  auto& name = w->Get<edtField>("txtName");
  name.SetFocus();
  Sim::Key(name, Keys::Down);
  EXPECT_EQ(w->FocusName(), "txtBetrag");
}

TEST_F(FocusTest, ControlReturnNeverPushesADisabledOrHiddenOK) {
  struct Case {
    bool okEnabled, okVisible;
    bool pushed;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    w->pushed.clear();
    auto& ok = w->Get<btnPushButton>("btnOK");
    ok.SetEnabled(c.okEnabled);
    ok.SetVisible(c.okVisible);
    auto& name = w->Get<edtField>("txtName");
    name.SetFocus();
    Sim::Key(name, Keys::Return, Sim::Control);
    EXPECT_EQ(w->pushed.size(), c.pushed ? 1u : 0u) << c.okEnabled << c.okVisible;
    // From the last field a plain Return reaches Cancel/OK: also no push then.
    w->pushed.clear();
    auto& dat = w->Get<edtDate>("txtDatum");
    dat.SetFocus();
    Sim::Key(dat, Keys::Return);
    EXPECT_EQ(w->pushed.size(), c.pushed ? 1u : 0u) << c.okEnabled << c.okVisible;
  }
}

TEST_F(FocusTest, ControlReturnInAMemoPushesOKPlainReturnTypesALine) {
  auto& memo = w->Get<edtMemoBox>("txtNotiz");
  memo.SetFocus();
  Sim::Type(memo, "a");
  Sim::Key(memo, Keys::Return);
  Sim::Type(memo, "b");
  EXPECT_EQ(memo.Text().Utf8(), "a\nb");
  Sim::Key(memo, Keys::Return, Sim::Control);
  EXPECT_EQ(w->pushed, (std::vector<std::string>{"btnOK"}));
}

TEST_F(FocusTest, PasteKeepsTheClipboardAndAPictureOnIt) {
  auto& name = w->Get<edtField>("txtName");
  fw::Clipboard clip;
  clip.SetText("Text vom Brett");
  name.SetText("");
  name.SetFocus();
  Sim::Key(name, "v", Sim::Control);
  EXPECT_EQ(name.Text().Utf8(), "Text vom Brett");
  EXPECT_EQ(clip.Text().Utf8(), "Text vom Brett");

  fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(4, 4);
  clip.SetPicture(pic);
  ASSERT_TRUE(clip.PictureAvailable());
  for (fw::TextEdit* f : {static_cast<fw::TextEdit*>(&name),
                          static_cast<fw::TextEdit*>(&w->Get<edtNumber>("txtBetrag")),
                          static_cast<fw::TextEdit*>(&w->Get<edtMemoBox>("txtNotiz"))}) {
    f->SetFocus();
    Sim::Key(*f, "v", Sim::Control);
    EXPECT_TRUE(clip.PictureAvailable()) << f->Name().Utf8();
  }
  // The fields take the menu's Paste themselves; the window's handler is
  // reached from a control without one.
  EXPECT_EQ(w->menuPastes, 0);
  auto& popup = w->Get<lstPopup>("popArt");
  popup.SetFocus();
  ASSERT_EQ(w->Focus(), &popup);
  Sim::Key(popup, "v", Sim::Control);
  EXPECT_EQ(w->menuPastes, 1);
  EXPECT_TRUE(clip.PictureAvailable());
}

}  // namespace
