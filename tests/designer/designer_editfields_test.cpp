// The designer's edit fields: the whole text as tooltip while hovering a
// field it does not fit (and the earlier help tag back on leaving), the
// Edit menu's Copy, Cut and Paste on the focused field before the window's
// own handlers, and a number field that is never left empty unless its
// owner allows it while it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/edtField_RD.h"
#include "fw/Clipboard.h"
#include "fw/FormBuilder.h"
#include "fw/MenuBar.h"
#include "fw/MenuItem.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

namespace Sim = fw::testing::Sim;

fw::Ref<fw::MenuItem> Item(const char* name, const char* text, const char* shortcut = "") {
  auto m = fw::New<fw::MenuItem>(text);
  m->SetName(name);
  m->SetKeyboardShortcut(shortcut);
  return m;
}

class FieldsWindow : public fw::Window {
 public:
  FieldsWindow() {
    SetWidth(400);
    SetHeight(300);
    static const fw::ControlSpec kControls[] = {
        {"name", -1, "edtField_RD", nullptr, 0, 10, 10, 120, 22, "LT", 0, nullptr, {}},
        {"area", -1, "edtArea_RD", nullptr, 0, 10, 40, 120, 120, "LT", 1, nullptr, {}},
        {"num", -1, "edtNumber_RD", nullptr, 0, 10, 170, 80, 22, "LT", 2, nullptr, {{"EmptyAllowed", true}}},
        {"numEmpty", -1, "edtNumber_RD", nullptr, 0, 100, 170, 80, 22, "LT", 3, nullptr, {}},
        {"other", -1, "edtField", nullptr, 0, 10, 200, 80, 22, "LT", 4, nullptr, {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(numEmpty, OnOpen, &FieldsWindow::numEmpty_OnOpen),
    };
    auto bar = fw::New<fw::MenuBar>();
    auto edit = Item("mniEdit", "&Bearbeiten");
    bar->Append(edit);
    edit->Append(Item("mniEdit_Cut", "Ausschneiden", "Cmd+X"));
    edit->Append(Item("mniEdit_Copy", "Kopieren", "Cmd+C"));
    edit->Append(Item("mniEdit_Paste", "Einfügen", "Cmd+V"));
    SetMenuBar(bar);
    // The window's own handlers: what the commands do without a field.
    for (const char* item : {"mniEdit_Cut", "mniEdit_Copy", "mniEdit_Paste"})
      AddMenuHandler(item, [this, item] {
        windowCommands.push_back(item);
        return true;
      });
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void numEmpty_OnOpen(edtNumber_RD& sender) {
    ++opened;
    emptyAllowedAtOpen = sender.EmptyAllowed();
    sender.SetEmptyAllowed(true);
  }
  edtField_RD& Name() const { return Get<edtField_RD>("name"); }
  edtArea_RD& Area() const { return Get<edtArea_RD>("area"); }
  edtNumber_RD& Num() const { return Get<edtNumber_RD>("num"); }
  edtNumber_RD& NumEmpty() const { return Get<edtNumber_RD>("numEmpty"); }
  fw::RectControl& Other() const { return Get<fw::RectControl>("other"); }

  std::vector<std::string> windowCommands;
  int opened = 0;
  bool emptyAllowedAtOpen = true;
};

std::string Clip() { return fw::Clipboard().Text().Utf8(); }

TEST(DesignerEditFields, HoveringShowsTheWholeTextOnlyWhereItDoesNotFit) {
  fw::testing::Enable();
  auto w = fw::New<FieldsWindow>();
  w->Show();
  edtField_RD& name = w->Name();
  EXPECT_TRUE(name.ShowHelptag);
  const std::string longText = "Ein sehr langer Text, der in dieses Feld niemals hineinpasst";

  struct Case {
    const char* helpTag;  // the field's help tag before hovering
    std::string text;
    const char* shown;  // the help tag while hovered
  };
  const Case cases[] = {
      {"", "kurz", ""},
      {"Name", "kurz", "Name"},
      {"", longText, longText.c_str()},
      {"Name", longText, longText.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.helpTag);
    name.SetHelpTag(c.helpTag);
    name.SetText(c.text);
    Sim::Move(name, 5, 5);
    EXPECT_EQ(name.HelpTag().Utf8(), c.shown);
    Sim::Move(name, 300, 250);
    EXPECT_EQ(name.HelpTag().Utf8(), c.helpTag);
  }
  // A help tag set while the pointer is inside gives way to the saved one.
  name.SetHelpTag("vorher");
  Sim::Move(name, 5, 5);
  name.SetHelpTag("inzwischen");
  Sim::Move(name, 300, 250);
  EXPECT_EQ(name.HelpTag().Utf8(), "vorher");
  // Switched off, hovering changes nothing.
  name.ShowHelptag = false;
  name.SetHelpTag("");
  Sim::Move(name, 5, 5);
  EXPECT_EQ(name.HelpTag().Utf8(), "");
  Sim::Move(name, 300, 250);

  // In a text area only the widest line counts.
  edtArea_RD& area = w->Area();
  fw::String lines;
  for (int i = 0; i < 12; ++i) lines = lines + (i ? "\n" : "") + "Zeile " + fw::Str(i);
  area.SetText(lines);
  Sim::Move(area, 5, 5);
  EXPECT_EQ(area.HelpTag().Utf8(), "");
  Sim::Move(area, 300, 250);
  area.SetText(longText);
  Sim::Move(area, 5, 5);
  EXPECT_EQ(area.HelpTag().Utf8(), longText);
  Sim::Move(area, 300, 250);
  EXPECT_EQ(area.HelpTag().Utf8(), "");
  w->Close();
}

TEST(DesignerEditFields, TheEditMenuActsOnTheFocusedFieldBeforeTheWindow) {
  fw::testing::Enable();
  auto w = fw::New<FieldsWindow>();
  w->Show();
  fw::Clipboard clip;

  // A text field acts on its selection.
  edtField_RD& name = w->Name();
  name.SetText("Rechnung 2024");
  name.SetFocus();
  name.SetSelStart(0);
  name.SetSelLength(8);
  Sim::Key(name, "c", Sim::Control);
  EXPECT_EQ(Clip(), "Rechnung");
  name.SetSelStart(8);
  name.SetSelLength(5);
  Sim::Key(name, "x", Sim::Control);
  EXPECT_EQ(Clip(), " 2024");
  EXPECT_EQ(name.Text().Utf8(), "Rechnung");
  name.SetSelStart(0);
  name.SetSelLength(0);
  clip.SetText("Neue ");
  Sim::Key(name, "v", Sim::Control);
  EXPECT_EQ(name.Text().Utf8(), "Neue Rechnung");
  // Nothing selected: Copy puts an empty text there; an empty clipboard
  // pastes the selection away.
  name.SetSelStart(2);
  name.SetSelLength(0);
  Sim::Key(name, "c", Sim::Control);
  EXPECT_EQ(Clip(), "");
  name.SetSelStart(0);
  name.SetSelLength(5);
  Sim::Key(name, "v", Sim::Control);
  EXPECT_EQ(name.Text().Utf8(), "Rechnung");

  // The text area likewise.
  edtArea_RD& area = w->Area();
  area.SetText("eins\nzwei");
  area.SetFocus();
  area.SetSelStart(5);
  area.SetSelLength(4);
  Sim::Key(area, "x", Sim::Control);
  EXPECT_EQ(Clip(), "zwei");
  EXPECT_EQ(area.Text().Utf8(), "eins\n");

  // A number field acts on its whole text, and a cut or a paste counts as
  // typing (its change event follows).
  edtNumber_RD& num = w->Num();
  int changes = 0;
  num.OnDataChanged = [&](edtNumber&) { ++changes; };
  num.SetText("12.5");
  changes = 0;
  num.SetFocus();
  num.SetSelStart(1);
  num.SetSelLength(1);
  Sim::Key(num, "c", Sim::Control);
  EXPECT_EQ(Clip(), "12.5");
  clip.SetText("7");
  Sim::Key(num, "v", Sim::Control);
  EXPECT_EQ(num.Text().Utf8(), "7");
  EXPECT_EQ(changes, 1);
  Sim::Key(num, "x", Sim::Control);
  EXPECT_EQ(Clip(), "7");
  EXPECT_EQ(num.Text().Utf8(), "");
  EXPECT_EQ(changes, 2);
  // Emptied, it shows the formatted zero once it loses the focus.
  w->Other().SetFocus();
  fw::testing::ProcessEvents();
  EXPECT_EQ(num.Text().Utf8(), "0");
  clip.SetText("");
  num.SetText("3");
  num.SetFocus();
  Sim::Key(num, "v", Sim::Control);
  EXPECT_EQ(num.Text().Utf8(), "");

  // None of it reached the window; with a plain field focused it does.
  EXPECT_TRUE(w->windowCommands.empty());
  w->Other().SetFocus();
  Sim::Key(w->Other(), "c", Sim::Control);
  EXPECT_EQ(w->windowCommands, (std::vector<std::string>{"mniEdit_Copy"}));
  w->Close();
}

TEST(DesignerEditFields, ANumberFieldIsNeverLeftEmptyUnlessItsOwnerSaysSoWhileItOpens) {
  fw::testing::Enable();
  auto w = fw::New<FieldsWindow>();
  // Made with EmptyAllowed on and no text: it shows a value once open.
  w->Show();
  EXPECT_FALSE(w->Num().EmptyAllowed());
  EXPECT_EQ(w->Num().Text().Utf8(), "0");
  // The owner's OnOpen comes after the switch and may turn it back.
  EXPECT_EQ(w->opened, 1);
  EXPECT_FALSE(w->emptyAllowedAtOpen);
  EXPECT_TRUE(w->NumEmpty().EmptyAllowed());
  EXPECT_EQ(w->NumEmpty().Text().Utf8(), "");
  w->NumEmpty().SetFocus();
  w->Other().SetFocus();
  fw::testing::ProcessEvents();
  EXPECT_EQ(w->NumEmpty().Text().Utf8(), "");
  w->Close();
}

}  // namespace
