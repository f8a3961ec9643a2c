// Menus: shortcut parsing, the item tree, shortcut matching through the key
// pipeline (duplicates, enabling, hidden bar, a floating window's keys), the
// dispatch chain, popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/Listbox.h"
#include "fw/TextField.h"
#include "fw/MenuBar.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "ui/Menu_p.h"

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

#include "ui/Control_p.h"

using fw::MenuBar;
using fw::MenuItem;
using fw::Ref;
using fw::String;
namespace Sim = fw::testing::Sim;

namespace {

Ref<MenuItem> Item(const char* name, const char* text, const char* shortcut = "") {
  auto m = fw::New<MenuItem>(text);
  m->SetName(name);
  m->SetKeyboardShortcut(shortcut);
  return m;
}

TEST(MenuShortcut, ParsingTable) {
  fw::testing::Enable();
  const struct {
    const char* text;
    const char* keys;
  } cases[] = {
      {"Cmd+Q", "Ctrl+Q"},
      {"Cmd+Shift+S", "Ctrl+Shift+S"},
      {"cmd+shift+p", "Ctrl+Shift+P"},
      {"Option+F4", "Alt+F4"},
      {"Cmd+Option+G", "Ctrl+Alt+G"},
      {"Cmd+Control+F", "Meta+Ctrl+F"},
      {"F5", "F5"},
      {"F12", "F12"},
      {"ESC", "Esc"},
      {"Return", "Return"},
      {"up", "Up"},
      {"Shift+Down", "Shift+Down"},
      {"Q", "Ctrl+Q"},  // a bare letter is a menu-key shortcut
      {"7", "Ctrl+7"},
      {" Cmd + D ", "Ctrl+D"},
      {"", ""},
      {"Cmd+", ""},       // no key
      {"Cmd++", "Ctrl++"},
      {"Hyper+Q", ""},    // unknown modifier
      {"Cmd+Foo", ""},    // unknown key
  };
  for (const auto& c : cases) {
    auto m = fw::New<MenuItem>("x");
    m->SetKeyboardShortcut(c.text);
    EXPECT_EQ(m->ShortcutKeys().Utf8(), std::string(c.keys)) << '"' << c.text << '"';
  }
}

TEST(MenuTree, AppendInsertRemoveAndLookups) {
  auto bar = fw::New<MenuBar>();
  auto file = Item("FileMenu", "&Ablage");
  auto view = Item("AnsichtMenu", "Ansicht");
  bar->Append(file);
  bar->Append(view);
  file->Append(Item("AblageNeu", "Neu", "Cmd+N"));
  file->Append(Item("Sep1", "-"));
  file->Insert(0, Item("AblageOeffnen", "Öffnen"));
  auto year = Item("ArbeitsjahrMenu", "Arbeitsjahr");
  view->Append(year);
  year->Append(Item("Jahr2024", "2024"));

  EXPECT_EQ(file->Count(), 3);
  EXPECT_EQ(file->Item(0)->Name(), "AblageOeffnen");
  EXPECT_TRUE(file->Item(2)->IsSeparator());
  EXPECT_EQ(bar->Child("filemenu"), file);  // names ignore case
  EXPECT_FALSE(bar->Child("AblageNeu"));    // Child is one level only
  EXPECT_EQ(bar->FindItem("jahr2024")->Text(), "2024");
  EXPECT_FALSE(bar->FindItem("Nothing"));
  EXPECT_EQ(year->Parent(), view.get());
  EXPECT_THROW(file->Item(3), fw::OutOfBoundsException);
  EXPECT_THROW(file->Item(-1), fw::OutOfBoundsException);
  EXPECT_THROW(file->Insert(5, Item("x", "x")), fw::OutOfBoundsException);
  EXPECT_THROW(year->Append(view), fw::InvalidParentException);  // a cycle

  // Moving an item takes it out of its old menu.
  view->Append(file->Item(0));
  EXPECT_EQ(file->Count(), 2);
  EXPECT_EQ(view->Item(1)->Name(), "AblageOeffnen");
  file->Remove(0);
  EXPECT_EQ(file->Count(), 1);
  EXPECT_THROW(file->Remove(1), fw::OutOfBoundsException);
  bar->RemoveAll();
  EXPECT_EQ(bar->Count(), 0);
  EXPECT_EQ(file->Parent(), nullptr);
}

class MenuDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    bar_ = fw::New<MenuBar>();
    auto file = Item("FileMenu", "&Ablage");
    bar_->Append(file);
    file->Append(Item("AblageSichernalsPDF", "Sichern als PDF", "Cmd+P"));
    file->Append(Item("Sep", "-"));
    file->Append(Item("AblageDrucken", "Drucken", "Cmd+P"));
    file->Append(Item("AblageNeu", "Neu", "Cmd+N"));
    auto mail = Item("MailMenu", "Mail");
    bar_->Append(mail);
    mail->Append(Item("MailNeuesMail", "Neues Mail", "Cmd+B"));
    win_ = fw::New<fw::Window>();
    win_->SetWidth(200);
    win_->SetHeight(150);
    auto list = fw::New<fw::Listbox>();
    list->SetBounds(10, 10, 100, 100);
    list_ = &static_cast<fw::Listbox&>(win_->AddControl(list));
    win_->SetMenuBar(bar_);
    win_->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    win_->Close();
    fw::testing::ProcessEvents();
  }
  void Press(const char* key) { Sim::Key(*win_, key, Sim::Control); }

  Ref<MenuBar> bar_;
  Ref<fw::Window> win_;
  fw::Listbox* list_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(MenuDispatch, DuplicateShortcutFirstEnabledItemWins) {
  win_->AddMenuHandler("AblageDrucken", [&] { log_.push_back("print"); return true; });
  // The PDF item has no handler: AutoEnable disables it, so printing wins.
  Press("p");
  EXPECT_EQ(log_, (std::vector<std::string>{"print"}));
  EXPECT_FALSE(bar_->FindItem("AblageSichernalsPDF")->Enabled());

  win_->AddMenuHandler("AblageSichernalsPDF", [&] { log_.push_back("pdf"); return true; });
  log_.clear();
  Press("p");
  EXPECT_EQ(log_, (std::vector<std::string>{"pdf"}));  // first in bar order

  // The window's enabling event runs before the match and may disable it.
  win_->EnableMenuItems = [&](fw::Window&) { bar_->FindItem("AblageSichernalsPDF")->SetEnabled(false); };
  log_.clear();
  Press("p");
  EXPECT_EQ(log_, (std::vector<std::string>{"print"}));

  // Shortcuts keep working while the bar is hidden.
  win_->SetMenuBarVisible(false);
  log_.clear();
  Press("p");
  EXPECT_EQ(log_, (std::vector<std::string>{"print"}));
}

// A floating window floats above the document window: shown after it, or
// shown before it and taken over when it shows; a key pressed in the
// floating window reaches the document window's menu bar and handlers.
TEST_F(MenuDispatch, AFloatingWindowFloatsAboveTheDocumentWindowAndKeepsItsShortcuts) {
  win_->AddMenuHandler("AblageNeu", [&] { log_.push_back("new"); return true; });
  auto transientOf = [](fw::Window& w) {
    QMainWindow* n = fw::detail::NativeWindow(w);
    return n && n->windowHandle() ? n->windowHandle()->transientParent() : nullptr;
  };
  auto floating = [] {
    auto f = fw::New<fw::Window>();
    f->SetFrame(3);
    f->SetWidth(120);
    f->SetHeight(80);
    return f;
  };
  Ref<fw::Window> after = floating();
  after->Show();
  fw::testing::ProcessEvents();
  EXPECT_EQ(transientOf(*after), fw::detail::NativeWindow(*win_)->windowHandle());
  Sim::Key(*after, "n", Sim::Control);
  EXPECT_EQ(log_, (std::vector<std::string>{"new"}));
  after->Close();

  // Shown before any document window: the document window takes it.
  win_->Hide();
  Ref<fw::Window> before = floating();
  before->Show();
  fw::testing::ProcessEvents();
  EXPECT_EQ(transientOf(*before), nullptr);
  win_->Show();
  fw::testing::ProcessEvents();
  EXPECT_EQ(transientOf(*before), fw::detail::NativeWindow(*win_)->windowHandle());
  EXPECT_TRUE(fw::detail::NativeWindow(*before)->isVisible());
  log_.clear();
  Sim::Key(*before, "n", Sim::Control);
  EXPECT_EQ(log_, (std::vector<std::string>{"new"}));
  before->Close();
  fw::testing::ProcessEvents();
}

TEST_F(MenuDispatch, ChainRunsFocusedControlThenWindowThenApplication) {
  auto& app = fw::App();
  bool controlTakes = false, windowTakes = false;
  list_->AddMenuHandler("MailNeuesMail", [&] { log_.push_back("control"); return controlTakes; });
  win_->AddMenuHandler("MailNeuesMail", [&] { log_.push_back("window"); return windowTakes; });
  app.AddMenuHandler("MailNeuesMail", [&] { log_.push_back("app"); return true; });
  list_->SetFocus();
  ASSERT_EQ(win_->Focus(), list_);

  Press("b");
  EXPECT_EQ(log_, (std::vector<std::string>{"control", "window", "app"}));
  log_.clear();
  windowTakes = true;
  Press("b");
  EXPECT_EQ(log_, (std::vector<std::string>{"control", "window"}));
  log_.clear();
  controlTakes = true;
  Press("b");
  EXPECT_EQ(log_, (std::vector<std::string>{"control"}));

  // The item's own Action comes first and may take the choice.
  bar_->FindItem("MailNeuesMail")->Action = [&](MenuItem&) { log_.push_back("item"); return true; };
  log_.clear();
  Press("b");
  EXPECT_EQ(log_, (std::vector<std::string>{"item"}));
  app.AddMenuHandler("MailNeuesMail", [] { return false; });  // outlives this test
}

TEST_F(MenuDispatch, AutoEnableFollowsHandlersAndManualItemsStay) {
  auto neu = bar_->FindItem("AblageNeu");
  auto pdf = bar_->FindItem("AblageSichernalsPDF");
  pdf->SetAutoEnable(false);
  pdf->SetEnabled(true);
  pdf->Action = [&](MenuItem&) { log_.push_back("pdf-action"); return true; };
  Press("n");  // no handler anywhere: disabled, the key is not taken
  EXPECT_FALSE(neu->Enabled());
  EXPECT_TRUE(log_.empty());
  Press("p");  // not auto-enabled: stays enabled and is first
  EXPECT_EQ(log_, (std::vector<std::string>{"pdf-action"}));
  EXPECT_TRUE(pdf->Enabled());
  win_->AddMenuHandler("AblageNeu", [&] { log_.push_back("neu"); return true; });
  Press("n");
  EXPECT_TRUE(neu->Enabled());
  EXPECT_EQ(log_.back(), "neu");
}

// The edit menu with the cursor in a text field: its items are enabled
// there (not elsewhere) and act on the field, from the menu and its keys.
TEST_F(MenuDispatch, TheEditMenuActsOnTheTextFieldThatHasTheFocus) {
  auto edit = Item("EditMenu", "&Bearbeiten");
  bar_->Append(edit);
  for (auto [name, keys] : {std::pair{"EditCut", "Cmd+X"}, {"EditCopy", "Cmd+C"}, {"EditPaste", "Cmd+V"},
                            {"EditClear", ""}, {"EditSelectAll", "Cmd+A"}})
    edit->Append(Item(name, name, keys));
  auto make = [&](int top) {
    auto f = fw::New<fw::TextField>();
    f->SetBounds(120, top, 70, 22);
    return &static_cast<fw::TextField&>(win_->AddControl(f));
  };
  fw::TextField* one = make(10);
  fw::TextField* two = make(40);
  fw::TextField* locked = make(70);
  locked->SetReadOnly(true);
  locked->SetText("fest");
  fw::testing::ProcessEvents();
  auto enabled = [&] {
    fw::detail::EnableMenuItems(*bar_, win_.get());
    std::string out;
    for (int i = 0; i < edit->Count(); ++i) out += edit->Item(i)->Enabled() ? '1' : '0';
    return out;
  };
  list_->SetFocus();
  EXPECT_EQ(enabled(), "00000");
  one->SetFocus();
  ASSERT_EQ(win_->Focus(), one);
  EXPECT_EQ(enabled(), "11111");
  // The menu bar taking the keyboard for a while (opened from the keyboard,
  // or going from one menu to the next) leaves the field the window's focus.
  QMenuBar* qbar = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* mw = qobject_cast<QMainWindow*>(t); mw && mw->isVisible())
      if (auto* mb = qobject_cast<QMenuBar*>(mw->menuWidget())) qbar = mb;
  ASSERT_TRUE(qbar);
  qbar->setFocus(Qt::MenuBarFocusReason);
  fw::testing::ProcessEvents();
  ASSERT_EQ(QApplication::focusWidget(), qbar);
  EXPECT_EQ(win_->Focus(), one);
  EXPECT_EQ(enabled(), "11111");
  one->SetFocus();

  Sim::Type(*one, "Bar Geld");
  Press("a");
  EXPECT_EQ(one->SelLength(), 8);
  Press("c");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Bar Geld");
  Press("x");
  EXPECT_EQ(one->Text().Utf8(), "");
  two->SetFocus();
  Press("v");
  EXPECT_EQ(two->Text().Utf8(), "Bar Geld");
  two->SetSelStart(0);
  two->SetSelLength(4);
  fw::detail::DispatchMenuItem(*bar_->FindItem("EditClear"), win_.get());
  EXPECT_EQ(two->Text().Utf8(), "Geld");
  // A read-only field copies and selects, but nothing changes its text.
  locked->SetFocus();
  Press("a");
  Press("c");
  two->SetFocus();
  two->SelectAll();
  Press("v");
  EXPECT_EQ(two->Text().Utf8(), "fest");
  QApplication::clipboard()->setText("anders");
  locked->SetFocus();
  Press("x");
  Press("v");
  fw::detail::DispatchMenuItem(*bar_->FindItem("EditClear"), win_.get());
  EXPECT_EQ(locked->Text().Utf8(), "fest");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "anders");
}

// A text field's edit menu handlers are its own in any case of the item's
// name; a handler the control adds replaces the field's by name (one bound
// to nothing passes), the others stay; a control of another kind has none.
TEST(MenuHandlers, AControlsOwnHandlerReplacesATextFieldsEditHandler) {
  auto field = fw::New<fw::TextField>();
  field->SetText("Rechnung");
  for (const char* name : {"EditCut", "editcopy", "EDITPASTE", "EditClear", "editSelectAll"})
    EXPECT_TRUE(field->HasMenuHandler(name)) << name;
  EXPECT_FALSE(field->HasMenuHandler("EditUndo"));
  EXPECT_FALSE(field->InvokeMenuHandler("EditUndo"));
  EXPECT_TRUE(field->InvokeMenuHandler("editselectall"));
  EXPECT_EQ(field->SelLength(), 8);
  int copies = 0;
  field->AddMenuHandler("EDITCOPY", [&] {
    ++copies;
    return false;
  });
  field->AddMenuHandler("EditClear", nullptr);
  EXPECT_FALSE(field->InvokeMenuHandler("EditCopy"));
  EXPECT_EQ(copies, 1);
  EXPECT_TRUE(field->HasMenuHandler("editclear"));
  EXPECT_FALSE(field->InvokeMenuHandler("EditClear"));
  EXPECT_EQ(field->Text().Utf8(), "Rechnung");
  EXPECT_TRUE(field->HasMenuHandler("EditCut"));
  auto canvas = fw::New<fw::Canvas>();
  EXPECT_FALSE(canvas->HasMenuHandler("EditCut"));
  EXPECT_FALSE(canvas->InvokeMenuHandler("EditSelectAll"));
}

// An item that does its work in Event_Action and names no handler, as an
// application's quit item.
class SelfActingItem : public MenuItem {
 public:
  using MenuItem::MenuItem;
  bool Event_Action() override {
    ++chosen;
    return true;
  }
  bool ActsItself() const override { return true; }
  int chosen = 0;
};

TEST_F(MenuDispatch, AnItemThatActsItselfStaysEnabledAndItsKeyReachesIt) {
  auto quit = fw::New<SelfActingItem>("Beenden");
  quit->SetName("FileQuit");
  quit->SetKeyboardShortcut("Cmd+Q");
  bar_->FindItem("FileMenu")->Append(quit);
  EXPECT_FALSE(fw::New<MenuItem>("x")->ActsItself());
  Press("q");
  EXPECT_TRUE(quit->Enabled());
  EXPECT_EQ(quit->chosen, 1);
  // The enabling that runs before a menu opens leaves it on as well.
  quit->SetEnabled(false);
  fw::detail::EnableMenuItems(*bar_, win_.get());
  EXPECT_TRUE(quit->Enabled());
}

TEST(MenuPopUp, AnsweredThroughTheSeam) {
  fw::testing::Enable();
  fw::testing::Expect::ClearDialogs();
  auto menu = fw::New<MenuItem>();
  auto ansicht = Item("Ansicht", "&Ansicht");
  menu->Append(ansicht);
  auto half = Item("z50", "50 %");
  ansicht->Append(half);
  auto full = Item("z100", "100 %");
  full->SetChecked(true);
  ansicht->Append(full);
  auto off = Item("off", "Aus");
  off->SetEnabled(false);
  menu->Append(off);

  fw::testing::Expect::PopUp("Ansicht/50 %");
  EXPECT_EQ(menu->PopUp(), half);
  fw::testing::Expect::DismissPopUp();
  EXPECT_FALSE(menu->PopUp(10, 10));
  const auto& rec = fw::testing::Recorded::PopUps().back();
  ASSERT_EQ(rec.size(), 4u);
  EXPECT_EQ(rec[2].path, "Ansicht/100 %");
  EXPECT_TRUE(rec[2].checked);
  EXPECT_FALSE(rec[3].enabled);

  fw::testing::Expect::PopUp("Aus");  // disabled: a user cannot choose it
  EXPECT_THROW(menu->PopUp(), fw::testing::UnexpectedModal);
  EXPECT_THROW(menu->PopUp(), fw::testing::UnexpectedModal);  // nothing expected
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
}

TEST(MenuPopUp, SeparatorsAreRecordedInTheirPlace) {
  fw::testing::Enable();
  fw::testing::Expect::ClearDialogs();
  auto menu = fw::New<MenuItem>();
  menu->Append(Item("neu", "Neu"));
  menu->Append(Item("", "-"));
  auto ansicht = Item("Ansicht", "Ansicht");
  menu->Append(ansicht);
  ansicht->Append(Item("z50", "50 %"));
  ansicht->Append(Item("", "-"));
  ansicht->Append(Item("z100", "100 %"));
  auto hidden = Item("", "-");
  hidden->SetVisible(false);
  menu->Append(hidden);

  fw::testing::Expect::DismissPopUp();
  EXPECT_FALSE(menu->PopUp());
  const auto& rec = fw::testing::Recorded::PopUps().back();
  std::vector<std::string> paths;
  for (const auto& item : rec) paths.push_back(item.path.Utf8() + (item.separator ? " sep" : ""));
  EXPECT_EQ(paths, (std::vector<std::string>{"Neu", "- sep", "Ansicht", "Ansicht/50 %", "Ansicht/- sep",
                                             "Ansicht/100 %"}));
  EXPECT_FALSE(rec[1].enabled);
  // A separator is no choice.
  fw::testing::Expect::PopUp("-");
  EXPECT_THROW(menu->PopUp(), fw::testing::UnexpectedModal);
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
}

// The native bars built for each window showing the bar.
std::vector<QMenuBar*> NativeBars() {
  std::vector<QMenuBar*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* mw = qobject_cast<QMainWindow*>(w))
      if (auto* mb = qobject_cast<QMenuBar*>(mw->menuWidget())) out.push_back(mb);
  return out;
}

TEST_F(MenuDispatch, EachWindowBuildsItsOwnBarThatEnablesWhenOpened) {
  auto second = fw::New<fw::Window>();
  second->SetMenuBar(bar_);
  second->Show();
  fw::testing::ProcessEvents();
  std::vector<QMenuBar*> bars = NativeBars();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_NE(bars[0], bars[1]);

  QMenuBar* mine = bars[0];
  ASSERT_EQ(mine->actions().size(), 2);
  EXPECT_EQ(mine->actions()[0]->text(), "&Ablage");
  QMenu* file = mine->actions()[0]->menu();
  ASSERT_TRUE(file);

  win_->AddMenuHandler("AblageDrucken", [&] { log_.push_back("print"); return true; });
  second->AddMenuHandler("AblageDrucken", [&] { log_.push_back("print2"); return true; });
  emit file->aboutToShow();  // as when the user opens the menu
  const QList<QAction*> acts = file->actions();
  ASSERT_EQ(acts.size(), 4);
  EXPECT_TRUE(acts[0]->text().startsWith("Sichern als PDF\t"));
  EXPECT_TRUE(acts[1]->isSeparator());
  // Enabled by the handler of the window that owns that native bar.
  EXPECT_FALSE(acts[0]->isEnabled());
  EXPECT_TRUE(acts[2]->isEnabled());
  acts[2]->trigger();
  EXPECT_EQ(log_.size(), 1u);

  // A title added to the model shows in every window's bar.
  bar_->Append(Item("Extra", "Extras"));
  fw::testing::ProcessEvents();
  for (QMenuBar* b : NativeBars()) EXPECT_EQ(b->actions().size(), 3);
  second->Close();
}

// Items added under a title leave the native bar as it is (a menu reads its
// items when it opens); a title's new text builds the titles again.
TEST_F(MenuDispatch, OnlyAChangeOfTheTitlesRebuildsTheBar) {
  fw::testing::ProcessEvents();
  QMenuBar* mine = qobject_cast<QMenuBar*>(fw::detail::NativeWindow(*win_)->menuWidget());
  ASSERT_TRUE(mine);
  QPointer<QMenu> file = mine->actions()[0]->menu();
  ASSERT_TRUE(file);
  bar_->Item(0)->Append(Item("AblageNeu", "Neu"));
  fw::testing::ProcessEvents();
  ASSERT_TRUE(file);
  EXPECT_EQ(mine->actions()[0]->menu(), file.data());
  emit file->aboutToShow();
  EXPECT_EQ(file->actions().size(), 5);
  EXPECT_TRUE(file->actions()[4]->text().startsWith("Neu"));

  bar_->Item(0)->SetText("Datei");
  fw::testing::ProcessEvents();
  ASSERT_EQ(mine->actions().size(), 2);
  EXPECT_EQ(mine->actions()[0]->text(), "Datei");
  EXPECT_NE(mine->actions()[0]->menu(), file.data());
}

TEST_F(MenuDispatch, ABarOutlivingItsWindowNeverReachesIt) {
  auto second = fw::New<fw::Window>();
  second->SetMenuBar(bar_);
  second->Show();
  fw::testing::ProcessEvents();
  QPointer<QMenuBar> orphan = qobject_cast<QMenuBar*>(fw::detail::NativeWindow(*second)->menuWidget());
  ASSERT_TRUE(orphan);
  QMenu* file = orphan->actions()[0]->menu();

  // A change queues a rebuild of each bar; the second window goes before it
  // runs, while Qt still holds its native bar.
  bar_->Append(Item("Extra", "Extras"));
  std::weak_ptr<fw::Window> gone = second.Shared();
  second->Close();
  second = nullptr;
  // The layer lets the window go from the event loop; only that call is
  // delivered here, not Qt's deferred deletes of its widgets.
  QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
  ASSERT_TRUE(gone.expired());
  ASSERT_TRUE(orphan);
  emit file->aboutToShow();
  EXPECT_TRUE(file->actions().isEmpty());
  fw::testing::ProcessEvents();

  QMenuBar* mine = qobject_cast<QMenuBar*>(fw::detail::NativeWindow(*win_)->menuWidget());
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->actions().size(), 3);
}

}  // namespace

namespace {

// The menu the native bar of the window shows open; "" for none.
std::string OpenMenu(fw::Window& w) {
  auto* bar = qobject_cast<QMenuBar*>(fw::detail::NativeWindow(w)->menuWidget());
  if (!bar) return "<no bar>";
  QAction* active = bar->activeAction();
  if (!active || !active->menu() || !active->menu()->isVisible()) return "";
  return active->text().toStdString();
}

void CloseMenus(fw::Window& w) {
  auto* bar = qobject_cast<QMenuBar*>(fw::detail::NativeWindow(w)->menuWidget());
  for (QAction* a : bar->actions())
    if (a->menu()) a->menu()->hide();
  fw::testing::ProcessEvents();
}

// F10 as the keyboard sends it to the focused widget (the layer's key names
// have none for it).
void PressF10(fw::Window& w) {
  QWidget* target = fw::detail::NativeWindow(w)->focusWidget();
  if (!target) target = fw::detail::NativeWindow(w);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
  fw::testing::ProcessEvents();
}

}  // namespace

// Alt with a title's underlined letter opens that menu, F10 the first, from
// whatever has the focus; a title without the letter, a disabled title, a
// hidden bar and a shortcut of the same keys (which wins) open none.
TEST_F(MenuDispatch, AltWithTheUnderlinedLetterAndF10OpenTheMenus) {
  win_->AddMenuHandler("AblageDrucken", [&] { log_.push_back("print"); return true; });
  list_->SetFocus();
  fw::testing::ProcessEvents();
  Sim::Key(*win_, "a", Sim::Alt);
  fw::testing::ProcessEvents();
  EXPECT_EQ(OpenMenu(*win_), "&Ablage");
  // Opened from the keyboard: its first enabled item is chosen (Return takes it).
  auto* bar = qobject_cast<QMenuBar*>(fw::detail::NativeWindow(*win_)->menuWidget());
  QAction* chosen = bar->actions()[0]->menu()->activeAction();
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(chosen->text().startsWith("Drucken"));
  CloseMenus(*win_);

  Sim::Key(*win_, "m", Sim::Alt);  // "Mail" underlines no letter
  fw::testing::ProcessEvents();
  EXPECT_EQ(OpenMenu(*win_), "");

  PressF10(*win_);
  EXPECT_EQ(OpenMenu(*win_), "&Ablage");
  CloseMenus(*win_);

  bar_->Item(0)->SetEnabled(false);
  fw::testing::ProcessEvents();
  Sim::Key(*win_, "a", Sim::Alt);
  fw::testing::ProcessEvents();
  EXPECT_EQ(OpenMenu(*win_), "");
  PressF10(*win_);  // the first title that opens
  EXPECT_EQ(OpenMenu(*win_), "Mail");
  CloseMenus(*win_);
  bar_->Item(0)->SetEnabled(true);
  fw::testing::ProcessEvents();

  // A shortcut of the same keys is the shortcut's.
  bar_->Item(1)->Item(0)->SetKeyboardShortcut("Alt+A");
  win_->AddMenuHandler("MailNeuesMail", [&] { log_.push_back("mail"); return true; });
  Sim::Key(*win_, "a", Sim::Alt);
  fw::testing::ProcessEvents();
  EXPECT_EQ(log_, std::vector<std::string>{"mail"});
  EXPECT_EQ(OpenMenu(*win_), "");

  win_->SetMenuBarVisible(false);
  fw::testing::ProcessEvents();
  PressF10(*win_);
  Sim::Key(*win_, "b", Sim::Alt);
  EXPECT_EQ(fw::detail::NativeWindow(*win_)->menuWidget(), nullptr);
}
