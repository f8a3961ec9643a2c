// The designer's menu bar and the window's menu commands.
#include "common/AmountTexts.h"
#include "common/MenuTables.h"
#include "designer/ReportLoader.h"
#include "designer/cntBuilder.h"
#include "designer/dlgMemo.h"
#include "designer/wndQVReportDesigner.h"
#include "fw/Application.h"
#include "fw/MessageDialog.h"
#include "fw/Text.h"

namespace {

using Row = MenuRow<int>;

// Every entry is a plain item; the index column names an item array's member
// (-1: none).
fw::Ref<fw::MenuItem> MakeItem(int index) {
  // The test is >= 0 because 0 is a real member number: "&Genau", "75%" and "M&illimeter" are each
  // member 0 of their array. With -1 the item keeps whatever index a new fw::MenuItem has.
  fw::Ref<fw::MenuItem> item = fw::New<fw::MenuItem>();
  if (index >= 0) item->SetIndex(index);
  return item;
}

// The new item passed here becomes the top-level menu `name`, and MakeItem is handed over as the
// factory for its rows, so a row's last column ends up as the item's index here just as in
// AppendRows.
void BuildMenu(fw::MenuBar& bar, const char* name, const char* text, std::initializer_list<Row> rows) {
  BuildMenuFromRows(bar, fw::New<fw::MenuItem>(), name, text, rows, MakeItem);
}

// Appends rows under `parent`, found by name below the bar.
void AppendRows(fw::MenuBar& bar, const char* parent, std::initializer_list<Row> rows) {
  // The result is used without a test, so `parent` must already hang below the bar. That fixes the
  // order of the calls in Untitled2: a submenu's own row has to be added before rows are appended
  // under it.
  fw::Ref<fw::MenuItem> menu = bar.FindItem(parent);
  for (const Row& row : rows) AppendMenuRow(*menu, MakeItem(row.kind), row.name, row.text, row.shortcut);
}

}  // namespace

// ---- the menu bar --------------------------------------------------------------------------

mniReportDesigner::mniReportDesigner() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
}

fw::Ref<mniReportDesigner> mniReportDesigner::Shared() {
  // Built on the first call and kept for the rest of the run. All callers get the same bar, so a
  // text, check mark or enabled state set through one window shows for every window that uses it.
  static fw::Ref<mniReportDesigner> bar = fw::New<mniReportDesigner>();
  return bar;
}

void mniReportDesigner::Untitled0() {
  // The names in the first column are the keys by which AddMenuHandlers binds the commands and
  // MenuItemNamed finds the items. Renaming a row here means renaming it there too, since the link
  // is by text and the compiler cannot check it.
  BuildMenu(*this, "mniFile", "&Datei",
            {
                {"mniFileNew", "&Neues Formular...", "Cmd+N", -1},
                {"mniFileOpen", "F&ormular öffnen...", "Cmd+O", -1},
                {"mniFileSave", "&Speichern", "Cmd+S", -1},
                {"UntitledSeparator", "-", "", -1},
                {"mniFilePrefs", "Formular-&Einstellungen...", "Cmd+E", -1},
                {"mniFileAddPage", "Neue Seite", "", -1},
                {"UntitledSeparator1", "-", "", -1},
                {"mniFilePrint", "&Drucken...", "Cmd+P", -1},
                {"mniFilePrintCurrent", "&Aktuelle Seite drucken", "Cmd+Shift+P", -1},
                {"UntitledSeparator0", "-", "", -1},
                {"mniFileQuit", "&Beenden", "Cmd+Q", -1},
            });
}

void mniReportDesigner::Untitled1() {
  BuildMenu(*this, "mniEdit", "&Bearbeiten",
            {
                {"mniEdit_Return", "&Rückgängig", "Cmd+Z", -1},
                {"UntitledMenu1", "-", "", -1},
                {"mniEdit_Cut", "&Ausschneiden", "Cmd+X", -1},
                {"mniEdit_Copy", "&Kopieren", "Cmd+C", -1},
                {"mniEdit_Paste", "&Einfügen", "Cmd+V", -1},
                {"mniEdit_Delete", "&Löschen", "", -1},
                {"UntitledMenu0", "-", "", -1},
                {"mniEdit_MarkAll", "Alles &markieren", "Cmd+A", -1},
                {"UntitledSeparator3", "-", "", -1},
                {"mniEdit_ElementOrder", "Elementreihenf&olge bearbeiten...", "", -1},
            });
  // Event_EnableMenuItems decides about this entry by whether the surface has a current report, so
  // it is taken out of the automatic enabling. The lookup is not tested: the row above must exist
  // under exactly this name.
  FindItem("mniEdit_ElementOrder")->SetAutoEnable(false);
}

void mniReportDesigner::Untitled2() {
  BuildMenu(*this, "mniView", "&Darstellung",
            {
                {"mniView_Raster", "&Raster", "", -1},
                {"mniView_Zoom", "&Zoom", "", -1},
                {"mniView_MeasuringUnit", "&Masseinheit", "", -1},
            });
  // These two rows go under "mniView_Raster", which the call above created; the next call in turn
  // needs "mniView_Raster_Width" from this one.
  AppendRows(*this, "mniView_Raster",
             {
                 {"mniView_Raster_Width", "&Einstellung", "", -1},
                 {"mniRaster_Show", "&Anzeigen", "", -1},
             });
  // Four members share one name and differ only by index 0 to 3, the number that
  // _mniRaster_Data_Action passes to Raster_Set. The texts are starting values:
  // SetRasterMenuCaption replaces them to suit the measuring unit.
  AppendRows(*this, "mniView_Raster_Width",
             {
                 {"mniRaster_Data", "&Genau", "", 0},
                 {"mniRaster_Data", "&1 mm", "", 1},
                 {"mniRaster_Data", "&5 mm", "", 2},
                 {"mniRaster_Data", "1&0 mm", "", 3},
             });
  // The index, not the percentage, is what reaches Zoom_Set: choosing "125%" passes 2.
  AppendRows(*this, "mniView_Zoom",
             {
                 {"mniRaster_Zoom_Value", "75%", "", 0},
                 {"mniRaster_Zoom_Value", "100%", "", 1},
                 {"mniRaster_Zoom_Value", "125%", "", 2},
                 {"mniRaster_Zoom_Value", "150%", "", 3},
                 {"mniRaster_Zoom_Value", "175%", "", 4},
                 {"mniRaster_Zoom_Value", "200%", "", 5},
             });
  // Indexes count from 0 here while the surface's units count from 1;
  // _mniView_MeasuringUnit_Value_Action adds the difference.
  AppendRows(*this, "mniView_MeasuringUnit",
             {
                 {"mniView_MeasuringUnit_Value", "M&illimeter", "", 0},
                 {"mniView_MeasuringUnit_Value", "Pi&xel", "", 1},
                 {"mniView_MeasuringUnit_Value", "Inc&h", "", 2},
             });
}

void mniReportDesigner::Untitled3() {
  BuildMenu(*this, "ExtrasMenu", "E&xtras",
            {
                {"mniLog", "Ablaufprotoko&ll anzeigen...", "", -1},
                {"mniRepText", "F&ormular als Text", "", -1},
            });
}

void mniReportDesigner::Untitled4() {
  BuildMenu(*this, "mnuHelp", "&Hilfe",
            {
                {"mnuHelp_About", "&Infos über...", "", -1},
            });
}

// ---- menu items of the window ----------------------------------------------------------

fw::Ref<fw::MenuItem> wndQVReportDesigner::MenuItemNamed(const fw::String& name) const {
  // Gives nil both when the window has no menu bar and when the bar has no such item, so callers
  // test the result before using it.
  fw::Ref<fw::MenuBar> bar = MenuBar();
  return bar ? bar->FindItem(name) : nullptr;
}

namespace {

// Looks through the direct children of `parent` and compares the stored index, not the position,
// so members are still found if rows are reordered. With "mniView_Zoom" and 2 it returns the
// "125%" item; a missing bar, parent or index gives nil.
fw::Ref<fw::MenuItem> ArrayMember(const fw::Ref<fw::MenuBar>& bar, const char* parent, int index) {
  if (!bar) return nullptr;
  fw::Ref<fw::MenuItem> menu = bar->FindItem(parent);
  if (!menu) return nullptr;
  for (int i = 0; i < menu->Count(); ++i) {
    fw::Ref<fw::MenuItem> item = menu->Item(i);
    if (item->Index() == index) return item;
  }
  return nullptr;
}

}  // namespace

// Array members cannot be told apart by MenuItemNamed because they share a name, so the three
// accessors go through the parent menu and the index instead.
fw::Ref<fw::MenuItem> wndQVReportDesigner::mniRaster_Data(int index) const {
  return ArrayMember(MenuBar(), "mniView_Raster_Width", index);
}
fw::Ref<fw::MenuItem> wndQVReportDesigner::mniRaster_Zoom_Value(int index) const {
  return ArrayMember(MenuBar(), "mniView_Zoom", index);
}
fw::Ref<fw::MenuItem> wndQVReportDesigner::mniView_MeasuringUnit_Value(int index) const {
  return ArrayMember(MenuBar(), "mniView_MeasuringUnit", index);
}

// Single items are bound by name to this window; array members get an Action on the item itself.
// The second part looks the menus up at once, so the window's menu bar has to be in place before
// this runs: without it the arrays are skipped silently.
void wndQVReportDesigner::AddMenuHandlers() {
  struct Binding {
    const char* item;
    bool (wndQVReportDesigner::*handler)();
  };
  static const Binding kBindings[] = {
      {"mniFileNew", &wndQVReportDesigner::_mniFileNew_Action},
      {"mniFileOpen", &wndQVReportDesigner::_mniFileOpen_Action},
      {"mniFileSave", &wndQVReportDesigner::_mniFileSave_Action},
      {"mniFilePrefs", &wndQVReportDesigner::_mniFilePrefs_Action},
      {"mniFileAddPage", &wndQVReportDesigner::_mniFileAddPage_Action},
      {"mniFilePrint", &wndQVReportDesigner::_mniFilePrint_Action},
      {"mniFilePrintCurrent", &wndQVReportDesigner::_mniFilePrintCurrent_Action},
      {"mniFileQuit", &wndQVReportDesigner::_mniFileQuit_Action},
      {"mniEdit_Copy", &wndQVReportDesigner::_mniEdit_Copy_Action},
      {"mniEdit_Paste", &wndQVReportDesigner::_mniEdit_Paste_Action},
      {"mniEdit_Delete", &wndQVReportDesigner::_mniEdit_Delete_Action},
      {"mniEdit_ElementOrder", &wndQVReportDesigner::_mniEdit_ElementOrder_Action},
      {"mniRaster_Show", &wndQVReportDesigner::_mniRaster_Show_Action},
      {"mnuHelp_About", &wndQVReportDesigner::_mnuHelp_About_Action},
      {"mniRepText", &wndQVReportDesigner::_mniRepText_Action},
  };
  for (const Binding& b : kBindings) {
    // Copied into a local so that the lambda holds the member pointer by value and does not depend
    // on the loop variable.
    auto handler = b.handler;
    AddMenuHandler(b.item, [this, handler] { return (this->*handler)(); });
  }
  // The members of an item array share one name: the chosen member's index
  // goes to the handler.
  struct ArrayBinding {
    const char* item;
    bool (wndQVReportDesigner::*handler)(std::int32_t);
    const char* parent;
  };
  static const ArrayBinding kArrays[] = {
      {"mniRaster_Data", &wndQVReportDesigner::_mniRaster_Data_Action, "mniView_Raster_Width"},
      {"mniRaster_Zoom_Value", &wndQVReportDesigner::_mniRaster_Zoom_Value_Action, "mniView_Zoom"},
      {"mniView_MeasuringUnit_Value", &wndQVReportDesigner::_mniView_MeasuringUnit_Value_Action,
       "mniView_MeasuringUnit"},
  };
  for (const ArrayBinding& b : kArrays) {
    auto handler = b.handler;
    // The lookup uses the parent's name, as the member name alone would not reach every member.
    fw::Ref<fw::MenuItem> menu = MenuItemNamed(b.parent);
    if (!menu) continue;
    for (int i = 0; i < menu->Count(); ++i) {
      // The bar is shared by the designer windows of the run: a member acts
      // for the frontmost open one.
      menu->Item(i)->Action = [handler](fw::MenuItem& chosen) -> bool {
        // The lambda captures only the handler, not `this`: the items outlive a single window, and
        // a captured window could be gone by the time an entry is chosen. Windows of other types
        // fail the cast and are passed over; with no open designer the result is false, meaning
        // not handled.
        for (int w = 0; w < fw::WindowCount(); ++w) {
          auto* window = dynamic_cast<wndQVReportDesigner*>(fw::WindowAt(w));
          if (window && !window->IsClosed()) return (window->*handler)(chosen.Index());
        }
        return false;
      };
    }
  }
}

// ---- enabling and keys -----------------------------------------------------------------------------

void wndQVReportDesigner::Event_EnableMenuItems() {
  if (QVReportDesignerAsWindow)
    if (fw::Ref<fw::MenuItem> quit = mniFileQuit()) quit->SetText("Designer schliessen");
  // Same condition as in Toolbutton_Save_Active, which sets this item together with the toolbar
  // button; keep the two in step.
  if (fw::Ref<fw::MenuItem> save = mniFileSave()) save->SetEnabled(cntBuilderReport().Report_IsModified());
  if (fw::Ref<fw::MenuItem> order = mniEdit_ElementOrder()) order->SetEnabled(bool(cntBuilderReport().Report_Current()));
  fw::Window::Event_EnableMenuItems();
}

// Renames the raster entries for a unit: 1 millimetres, 2 pixels, 3 inches, the numbers
// _mniView_MeasuringUnit_Value_Action passes on. Member 0 reads "Ohne" for each unit, members 1 to
// 3 take the unit's steps. For unit 2, member 3 uses kSteps[1][2] and kSuffix[1] and becomes "20
// px".
void wndQVReportDesigner::SetRasterMenuCaption(std::int32_t unit) {
  static const double kSteps[3][3] = {{1, 5, 10}, {5, 10, 20}, {0.1, 0.2, 0.5}};
  static const char* const kSuffix[3] = {" mm", " px", " \""};
  // Also keeps the table lookups below in range; an unknown unit leaves the captions as they were.
  if (unit < 1 || unit > 3) return;
  if (fw::Ref<fw::MenuItem> item = mniRaster_Data(0)) item->SetText("Ohne");
  for (int k = 1; k <= 3; ++k)
    if (fw::Ref<fw::MenuItem> item = mniRaster_Data(k))
      item->SetText(DoubleToText(kSteps[unit - 1][k - 1]) + kSuffix[unit - 1]);
}

// ---- commands ----------------------------------------------------------------------------------------

bool wndQVReportDesigner::_mniFileNew_Action() {
  SetFocus();
  cntBuilderReport().Report_New();
  Refresh_FileLable();
  return true;
}

bool wndQVReportDesigner::_mniFileOpen_Action() {
  SetFocus();
  // An empty path names no particular file. The result is not looked at, so the label is refreshed
  // whether or not a layout was opened.
  DataSource_Open("");
  Refresh_FileLable();
  return true;
}

bool wndQVReportDesigner::_mniFileSave_Action() {
  SetFocus();
  cntBuilderReport().Report_Save(false);
  Refresh_FileLable();
  return true;
}

bool wndQVReportDesigner::_mniFilePrefs_Action() {
  SetFocus();
  cntBuilderReport().ReportSettings_Edit();
  return true;
}

bool wndQVReportDesigner::_mniFileAddPage_Action() {
  SetFocus();
  cntBuilderReport().Report_PageAdd();
  return true;
}

bool wndQVReportDesigner::_mniFilePrint_Action() {
  SetFocus();
  cntBuilderReport().Report_Print();
  return true;
}

bool wndQVReportDesigner::_mniFilePrintCurrent_Action() {
  SetFocus();
  cntBuilderReport().Report_PrintCurPage();
  return true;
}

bool wndQVReportDesigner::_mniFileQuit_Action() {
  // As the program's own designer it closes the window; standing for the
  // whole program it quits.
  if (QVReportDesignerAsWindow) Close();
  else fw::App().Quit();
  return true;
}

// These three return what onCommand reports, so unlike the other commands here they can answer
// false.
bool wndQVReportDesigner::_mniEdit_Copy_Action() { return onCommand(401); }
bool wndQVReportDesigner::_mniEdit_Paste_Action() { return onCommand(402); }
bool wndQVReportDesigner::_mniEdit_Delete_Action() { return onCommand(405); }

bool wndQVReportDesigner::_mniEdit_ElementOrder_Action() {
  cntBuilderReport().ElementOrder_Edit();
  return true;
}

bool wndQVReportDesigner::_mniRaster_Data_Action(std::int32_t index) {
  // Works like a radio group: choosing index 2 checks member 2 and clears 0, 1 and 3. The bound 3
  // must follow the number of "mniRaster_Data" rows.
  for (int k = 0; k <= 3; ++k)
    if (fw::Ref<fw::MenuItem> item = mniRaster_Data(k)) item->SetChecked(k == index);
  cntBuilderReport().Raster_Set(index);
  return true;
}

bool wndQVReportDesigner::_mniRaster_Show_Action() {
  // Toggles from the surface's own state rather than from the menu's check mark, so a stale mark
  // cannot reverse the command.
  cntBuilderReport().SetRaster_Visible(!cntBuilderReport().Raster_Visible());
  return true;
}

bool wndQVReportDesigner::_mniRaster_Zoom_Value_Action(std::int32_t index) {
  // No check mark is set here, unlike in _mniRaster_Data_Action.
  cntBuilderReport().Zoom_Set(index);
  return true;
}

bool wndQVReportDesigner::_mniView_MeasuringUnit_Value_Action(std::int32_t index) {
  // Turns the menu's index into the unit number: "M&illimeter" 0 gives 1, "Pi&xel" 1 gives 2,
  // "Inc&h" 2 gives 3.
  cntBuilderReport().MeasuringUnit_Set(index + 1);
  return true;
}

bool wndQVReportDesigner::_mnuHelp_About_Action() {
  const fw::String eol = fw::EndOfLine;
  fw::MsgBox(Title() + eol + "Version: " + DesignerVersion() + eol + eol +
             "Formulardesigner von ZOV, mit der Entwurfsfläche der Berichtsbibliothek");
  return true;
}

// The layout file's text, for reading (the entry goes from the menu when
// the window opens).
bool wndQVReportDesigner::_mniRepText_Action() {
  dlgMemo::ShowLayoutText(cntBuilderReport().Report_Text);
  return true;
}
