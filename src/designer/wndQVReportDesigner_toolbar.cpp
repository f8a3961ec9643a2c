// The designer's toolbar: its buttons, their command numbers and pictures.
#include "common/AmountTexts.h"
#include "common/TextUtilities.h"
#include "designer/cntBuilder.h"
#include "designer/wndQVReportDesigner.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "fw/Timer.h"

// ---- tbnToolbutton ---------------------------------------------------------------------------

void tbnToolbutton::Cmd_Caption(const fw::String& caption) {
  // InStr counts from 1 and gives 0 when nothing is found, hence the test amp > 0. "F&ormular
  // öffnen..." first loses its dots; then amp is 2, and Left(text, 1) plus Mid(text, 3) make
  // "Formular öffnen". A second "&" would stay in the caption.
  fw::String text = caption;
  if (fw::EndsWith(text, "...")) text = fw::Left(text, fw::Len(text) - 3);
  const int amp = fw::InStr(text, "&");
  if (amp > 0) text = fw::Left(text, amp - 1) + fw::Mid(text, amp + 1);
  SetCaption(text);
}

void tbnToolbutton::Cmd_HelpTag(const fw::String& text) {
  if (text.IsEmpty()) {
    SetHelpTag("");
    return;
  }
  // With "Cmd+S" stored, "Formular speichern..." becomes "Formular speichern...  Cmd+S".
  SetHelpTag(esKeyboardShortcut.IsEmpty() ? text : text + "  " + esKeyboardShortcut);
}

void tbnToolbutton::Cmd_Name(const fw::String& name) {
  if (!name.IsEmpty()) SetName(name);
}

void tbnToolbutton::As_Separator() {
  SetIcon(nullptr);
  SetCaption("");
  SetHelpTag("");
  SetStyle(fw::ToolButton::StyleSeparator);
}

// ---- the window's toolbar operations ------------------------------------------------------------

void wndQVReportDesigner::Toolbar_AddItem(const fw::String& caption, std::int32_t command,
                                          const fw::Ref<fw::Picture>& icon, const fw::Ref<fw::Picture>& secondPicture,
                                          const fw::String& shortcut, const fw::String& helpText, int position) {
  // A negative position appends a new button; any other reuses the button already at that place. A
  // negative command, a position past the end or an item that is not a tbnToolbutton ends the call
  // without a change or a message.
  if (command < 0) return;
  tbrToolbar& bar = tbrReportDesigner();
  fw::Ref<tbnToolbutton> button;
  if (position < 0) {
    button = fw::New<tbnToolbutton>();
  } else {
    if (position >= bar.Count()) return;
    button = std::dynamic_pointer_cast<tbnToolbutton>(bar.Item(position).Shared());
    if (!button) return;
  }
  // The name derives from the number, so command 103 gives "tbn103".
  button->Cmd_Name("tbn" + IntToText(command));
  button->Cmd_Command(command);
  // Empty texts and nil pictures are skipped, so a reused button keeps its old values for them.
  // The shortcut must be stored before the help tag is set, because Cmd_HelpTag builds its text
  // from the shortcut known at that moment.
  if (!caption.IsEmpty()) button->Cmd_Caption(caption);
  if (!shortcut.IsEmpty()) button->Cmd_KeyboardShortcut(shortcut);
  if (!helpText.IsEmpty()) button->Cmd_HelpTag(helpText);
  if (icon) button->Cmd_Icon_Big(icon);
  if (secondPicture) button->Cmd_Icon_Medium(secondPicture);
  if (position < 0) bar.Append(button);
}

void wndQVReportDesigner::Toolbar_AddSep() {
  fw::Ref<tbnToolbutton> separator = fw::New<tbnToolbutton>();
  // Counted up before use, so the names run "tbnSep1", "tbnSep2" and so on within one window.
  ++Toolbar_SepCount;
  separator->SetName("tbnSep" + IntToText(Toolbar_SepCount));
  separator->As_Separator();
  tbrReportDesigner().Append(separator);
}

fw::Ref<tbnToolbutton> wndQVReportDesigner::Toolbar_GetButton(std::int32_t command) const {
  tbrToolbar& bar = tbrReportDesigner();
  // Items that are not a tbnToolbutton are skipped; nil means no button carries the command, which
  // callers have to test.
  for (int i = 0; i < bar.Count(); ++i) {
    auto button = std::dynamic_pointer_cast<tbnToolbutton>(bar.Item(i).Shared());
    if (button && button->Cmd_Command() == command) return fw::Ref<tbnToolbutton>(button);
  }
  return nullptr;
}

void wndQVReportDesigner::Toolbar_Init(bool) {
  struct Entry {
    const char* caption;
    std::int32_t command;
    const char* icon;
    const char* second;
    const char* shortcut;
    const char* help;
  };
  // Each entry goes in with position -1, so the order of the calls below is the order on the bar.
  // Nothing is cleared first: a second run would append the whole set again.
  auto add = [this](const Entry& e) {
    fw::String caption = e.caption;
    if (caption != "Designer schliessen") caption = StripTrailing(caption, ".");
    Toolbar_AddItem(caption, e.command, fw::Picture::FromResource(e.icon), fw::Picture::FromResource(e.second),
                    e.shortcut, e.help, -1);
  };
  // The shortcut column is only text for the help tag; Cmd_KeyboardShortcut stores it and binds no
  // key.
  add({"&Neues Formular...", 100, "picCmdFile_32.bmp", "picCmdFile_24.bmp", "Cmd+N", "Neues Formular erstellen..."});
  add({"F&ormular öffnen...", 101, "picCmdFolderOpen_32.bmp", "picCmdFolderOpen_24.bmp", "Cmd+O",
       "Formular öffnen..."});
  add({"&Speichern", 103, "picCmdSave_32.bmp", "picCmdSave_24.bmp", "Cmd+S", "Formular speichern..."});
  Toolbar_AddSep();
  add({"Formular-&Einstellungen...", 201, "picCmdPrintProperties_32.bmp", "picCmdPrintProperties_24.bmp", "Cmd+E",
       "Einstellungen des Formulars bearbeiten..."});
  add({"Neue Seite", 200, "picCmdAdd_32.bmp", "picCmdAdd_24.bmp", "Ctrl+B", "Neue Seite hinzufügen..."});
  Toolbar_AddSep();
  add({"&Kopieren", 401, "picCmdCopy_32.bmp", "picCmdCopy_24.bmp", "Ctrl+C", "Aktuelle(s) Seite/Element kopieren..."});
  add({"&Einfügen", 402, "picCmdPaste_32.bmp", "picCmdPaste_24.bmp", "Ctrl+V", "Kopierte(s) Seite/Element einfügen..."});
  Toolbar_AddSep();
  add({"&Drucken...", 301, "picCmdPrint_32.bmp", "picCmdPrint_241.bmp", "Cmd+P", "Formular drucken..."});
  add({"&Aktuelle Seite drucken", 302, "picCmdPrintCurrentPage_32.bmp", "picCmdPrintCurrentPage_241.bmp",
       "Cmd+Shift+P", "Aktuelle Seite drucken"});
  Toolbar_AddSep();
  // The setting is read once, while the bar is built; changing it later does not relabel this
  // button. Both variants carry command 0.
  if (QVReportDesignerAsWindow)
    add({"Designer schliessen", 0, "picCmdExit_32.bmp", "picCmdExit_24.bmp", "",
         "Das QVReport Designer Fenster schliessen"});
  else
    add({"&Beenden", 0, "picCmdExit_32.bmp", "picCmdExit_24.bmp", "", "Programm beenden"});
}

void wndQVReportDesigner::Toolbutton_Save_Active() {
  fw::Ref<tbnToolbutton> save = Toolbar_GetButton(103);
  // Without a save button the menu item is left untouched too.
  if (!save) return;
  const bool modified = cntBuilderReport().Report_IsModified();
  save->SetEnabled(modified);
  if (fw::Ref<fw::MenuItem> item = mniFileSave()) item->SetEnabled(modified);
}

void wndQVReportDesigner::tbrReportDesigner_Action(fw::Toolbar&, fw::ToolButton& item) {
  // The pointer form of the cast yields null for a plain fw::ToolButton, whose click is then
  // ignored.
  auto* button = dynamic_cast<tbnToolbutton*>(&item);
  if (!button) return;
  cntBuilder& surface = cntBuilderReport();
  switch (button->Command) {
    case 0:
      SetFocus();
      // Only starts the timer instead of closing on the spot, so this button's event can return
      // before the window goes away.
      tmClose().SetEnabled(true);
      break;
    case 101:
      SetFocus();
      // Commands 100 to 302 repeat the steps of the matching menu handlers, such as
      // _mniFileOpen_Action here; a change to one path belongs in the other as well.
      DataSource_Open("");
      Refresh_FileLable();
      break;
    case 201:
      SetFocus();
      surface.ReportSettings_Edit();
      break;
    case 100:
      SetFocus();
      surface.Report_New();
      Refresh_FileLable();
      break;
    case 103:
      SetFocus();
      surface.Report_Save(false);
      Refresh_FileLable();
      break;
    case 301:
      SetFocus();
      surface.Report_Print();
      break;
    case 200:
      SetFocus();
      surface.Report_PageAdd();
      break;
    case 302:
      SetFocus();
      surface.Report_PrintCurPage();
      break;
    case 401:
      // Copy and paste share onCommand with the menu; its result is not needed here.
      onCommand(401);
      break;
    case 402:
      onCommand(402);
      break;
    default:
      break;
  }
}
