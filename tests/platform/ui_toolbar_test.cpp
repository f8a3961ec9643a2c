// Toolbar: items appended in order, their properties before and after the
// native widget exists, clicks on push buttons only, item rectangles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>
#include <string>
#include <vector>

#include "fw/Exceptions.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/Toolbar.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

// The bar is looked up by the name given in the table row, so the string in Bar() and the one in
// kControls must stay the same.
class BarWindow : public fw::Window {
 public:
  BarWindow() {
    SetWidth(500);
    SetHeight(200);
    // The 58 in this row is the bar's height. The item rectangles expected below follow from it:
    // items start at 2 and are 54 high, which leaves 2 below them.
    static const fw::ControlSpec kControls[] = {
        {"tbrMain", -1, "Toolbar", nullptr, 0, 0, 0, 500, 58, "LTR", -1, nullptr, {}},
    };
    fw::BuildForm(*this, kControls);
  }
  fw::Toolbar& Bar() const { return Get<fw::Toolbar>("tbrMain"); }
};

fw::Ref<fw::ToolButton> Button(const char* name, const char* caption, int style = fw::ToolButton::StylePush) {
  fw::Ref<fw::ToolButton> b = fw::New<fw::ToolButton>();
  b->SetName(name);
  b->SetCaption(caption);
  b->SetStyle(style);
  return b;
}

class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    w = fw::New<BarWindow>();
    fw::Toolbar& bar = w->Bar();
    // Two items before the window shows, the rest after.
    bar.Append(Button("tbnNew", "Neu"));
    bar.Append(Button("tbnSep", "", fw::ToolButton::StyleSeparator));
    // One handler on the bar serves every item, including the one appended after it was set. It
    // records names, so a test can compare the order of clicks as well as their number.
    bar.Action = [this](fw::Toolbar&, fw::ToolButton& item) { pressed.push_back(item.Name().Utf8()); };
    w->Show();
    fw::testing::ProcessEvents();
    // Appended when the window is already showing, so each test has items from both sides of that
    // moment; this one has index 2.
    bar.Append(Button("tbnSave", "Speichern"));
  }
  void TearDown() override {
    // A test may close the window itself, so only a window still open is closed here.
    if (!w->IsClosed()) w->Close();
    fw::testing::ProcessEvents();
  }
  // Clicks the middle of an item, in the bar's own coordinates. A failed ASSERT leaves only this
  // helper, and the calling test runs on.
  void ClickItem(int i) {
    int l = 0, t = 0, wd = 0, h = 0;
    ASSERT_TRUE(w->Bar().ItemBounds(i, l, t, wd, h));
    fw::testing::Sim::Click(w->Bar(), l + wd / 2, t + h / 2);
    fw::testing::ProcessEvents();
  }

  fw::Ref<BarWindow> w;
  std::vector<std::string> pressed;
};

TEST_F(ToolbarTest, ItemsStayInTheOrderTheyWereAppendedOnce) {
  fw::Toolbar& bar = w->Bar();
  ASSERT_EQ(bar.Count(), 3);
  EXPECT_EQ(bar.Item(0)->Name().Utf8(), "tbnNew");
  EXPECT_EQ(bar.Item(2)->Name().Utf8(), "tbnSave");
  EXPECT_EQ(bar.Item(1)->Parent(), &bar);
  bar.Append(bar.Item(0));  // already held: nothing
  bar.Append(nullptr);
  EXPECT_EQ(bar.Count(), 3);
  EXPECT_THROW(bar.Item(3), fw::OutOfBoundsException);
  EXPECT_THROW(bar.Item(-1), fw::OutOfBoundsException);
  EXPECT_EQ(bar.Height(), 58);
}

TEST_F(ToolbarTest, PlacesItemsLeftToRightAndClicksOnlyEnabledPushButtons) {
  fw::Toolbar& bar = w->Bar();
  // Starts at -1 so that a first item at 0 would pass. After that x is the previous item's right
  // edge, so the items may neither overlap nor touch.
  int x = -1;
  for (int i = 0; i < bar.Count(); ++i) {
    int l = 0, t = 0, wd = 0, h = 0;
    ASSERT_TRUE(bar.ItemBounds(i, l, t, wd, h)) << i;
    EXPECT_GT(l, x) << i;
    EXPECT_EQ(t, 2);
    EXPECT_EQ(h, 54);
    x = l + wd;
  }
  // An index past the end gives false here, where Item(3) throws.
  EXPECT_FALSE(bar.ItemBounds(3, x, x, x, x));

  ClickItem(0);
  ClickItem(1);  // a separator takes no click
  ClickItem(2);
  bar.Item(2)->SetEnabled(false);
  ClickItem(2);
  // A separator made a push button later takes clicks.
  bar.Item(1)->SetStyle(fw::ToolButton::StylePush);
  bar.Item(1)->SetCaption("Mitte");
  ClickItem(1);
  // Five clicks leave three names: the separator's first click and the one on the disabled item 2
  // add nothing, and tbnSep comes last because it was clicked again as a push button.
  EXPECT_EQ(pressed, (std::vector<std::string>{"tbnNew", "tbnSave", "tbnSep"}));
}

TEST_F(ToolbarTest, PropertiesShowAtOnceOnTheButton) {
  fw::Toolbar& bar = w->Bar();
  fw::Ref<fw::ToolButton> item = bar.Item(2);
  fw::Ref<fw::Picture> icon = fw::New<fw::Picture>(32, 32, 32);
  item->SetIcon(icon);
  item->SetHelpTag("Formular speichern...  Cmd+S");
  item->SetCaption("Sichern");
  EXPECT_EQ(item->Icon(), icon);
  int l = 0, t = 0, wd = 0, h = 0;
  ASSERT_TRUE(bar.ItemBounds(2, l, t, wd, h));
  // The native button shows what the item holds.
  QList<QToolButton*> buttons;
  // The native button is found by its caption, so SetCaption must have reached it before this
  // search.
  for (QWidget* top : QApplication::topLevelWidgets()) buttons += top->findChildren<QToolButton*>();
  const QToolButton* shown = nullptr;
  for (QToolButton* b : buttons)
    if (b->text() == "Sichern") shown = b;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->toolTip().toStdString(), "Formular speichern...  Cmd+S");
  EXPECT_FALSE(shown->icon().isNull());
  EXPECT_EQ(shown->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);
}

TEST_F(ToolbarTest, AnItemOutlivesItsToolbar) {
  fw::Ref<fw::ToolButton> kept = w->Bar().Item(0);
  w->Close();
  fw::testing::ProcessEvents();
  // Assigning a new window drops the fixture's reference to the old one, while kept still holds
  // the item. The item then has no parent, and changing its caption must work without a bar.
  w = fw::New<BarWindow>();
  w.get()->Show();
  fw::testing::ProcessEvents();
  EXPECT_EQ(kept->Parent(), nullptr);
  kept->SetCaption("still there");
  EXPECT_EQ(kept->Caption().Utf8(), "still there");
}

}  // namespace
