// The main window's menu items and handlers: accessors by item name, the
// binding of the 21 handlers, and the handlers themselves.
#include <filesystem>
#include <system_error>

#include "windows/Aboutform.h"
#include "runtime/ZOVShared.h"
#include "runtime/MessageBox.h"
#include "designer/wndQVReportDesigner.h"
#include "documents/Dokucontrol.h"
#include "fw/BinaryStream.h"
#include "fw/FolderItem.h"
#include "fw/MenuBar.h"
#include "fw/System.h"
#include "mail/POPMail.h"
#include "mail/sendmail.h"
#include "mainwindow/Invoiceform.h"
#include "mainwindow/MenuItemKinds.h"
#include "online/Downloadform.h"
#include "online/MapWindow.h"
#include "online/wUpdateWindow.h"
#include "settings/Settingsform.h"

namespace {

// The manual only when it is what it claims: a regular file beginning with
// the PDF signature. Anything else (a folder, a device, a fifo, a file of
// another kind under that name) is never handed to the desktop.
bool IsPdfFile(const fw::FolderItem& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(file.NativePath().Utf8()), error)) return false;
  fw::Ref<fw::BinaryStream> in = fw::BinaryStream::Open(file);
  if (!in) return false;
  const fw::Bytes head = in->Read(5);
  in->Close();
  return head == "%PDF-";
}

}  // namespace

template <class T>
fw::Ref<T> Invoiceform::MenuItemNamed(const char* name) const {
  fw::Ref<fw::MenuBar> bar = MenuBar();
  if (!bar) throw fw::NilObjectException("the main window has no menu bar");
  fw::Ref<fw::MenuItem> item = bar->FindItem(name);
  if (!item) return nullptr;
  fw::Ref<T> typed = item.As<T>();
  if (!typed) throw fw::IllegalCastException(fw::String("menu item of another kind: ") + name);
  return typed;
}

#define ZOV_MAINWINDOW_ITEM_DEFINITION(Kind, Name) \
  fw::Ref<Kind> Invoiceform::Name() const { return MenuItemNamed<Kind>(#Name); }
ZOV_MAINWINDOW_ITEMS(ZOV_MAINWINDOW_ITEM_DEFINITION)
#undef ZOV_MAINWINDOW_ITEM_DEFINITION

void Invoiceform::AddMenuHandlers(fw::Window& window) {
  auto* main = dynamic_cast<Invoiceform*>(&window);
  if (!main) throw fw::IllegalCastException("menu handlers of the main window bound to another window");
  struct Binding {
    const char* item;
    bool (Invoiceform::*handler)();
  };
  static const Binding kBindings[] = {
      {"HilfeÜberZOV", &Invoiceform::_HilfeÜberZOV_Action},
      {"AblageNeu", &Invoiceform::_AblageNeu_Action},
      {"AblageLöschen", &Invoiceform::_AblageLöschen_Action},
      {"AblageSichern", &Invoiceform::_AblageSichern_Action},
      {"AblageDrucken", &Invoiceform::_AblageDrucken_Action},
      {"AblageSichernalsPDF", &Invoiceform::_AblageSichernalsPDF_Action},
      {"AblagePDFalsMailversenden", &Invoiceform::_AblagePDFalsMailversenden_Action},
      {"AnsichtBearbeitungsmodus", &Invoiceform::_AnsichtBearbeitungsmodus_Action},
      {"AnsichtVorschaumodus", &Invoiceform::_AnsichtVorschaumodus_Action},
      {"AnsichtVollbildmodus", &Invoiceform::_AnsichtVollbildmodus_Action},
      {"MailNeuesMail", &Invoiceform::_MailNeuesMail_Action},
      {"MailMailslesen", &Invoiceform::_MailMailslesen_Action},
      {"ExtrasFormulardesigner", &Invoiceform::_ExtrasFormulardesigner_Action},
      {"ExtrasFormularbearbeiten", &Invoiceform::_ExtrasFormularbearbeiten_Action},
      {"mEinstellungen", &Invoiceform::_mEinstellungen_Action},
      {"HilfeAktualisierung", &Invoiceform::_HilfeAktualisierung_Action},
      {"HilfeVorhandeneDateienkontrollieren", &Invoiceform::_HilfeVorhandeneDateienkontrollieren_Action},
      {"ExtrasGoogleMaps", &Invoiceform::_ExtrasGoogleMaps_Action},
      {"ArbeitsjahrMenu", &Invoiceform::_ArbeitsjahrMenu_Action},
      {"AnsichtMonatangezeigt", &Invoiceform::_AnsichtMonatangezeigt_Action},
      {"Anleitung", &Invoiceform::_Anleitung_Action},
  };
  for (const Binding& b : kBindings) {
    auto handler = b.handler;
    main->AddMenuHandler(b.item, [main, handler] { return (main->*handler)(); });
  }
}

bool Invoiceform::_HilfeÜberZOV_Action() {
  fw::Shared<Aboutform>().ShowModal();
  return true;
}

bool Invoiceform::_AblageNeu_Action() {
  Doks().NewButton();
  return true;
}

bool Invoiceform::_AblageLöschen_Action() {
  Doks().DelButton();
  return true;
}

bool Invoiceform::_AblageSichern_Action() {
  Doks().SaveButton();
  return true;
}

bool Invoiceform::_AblageDrucken_Action() {
  Doks().PrintButton();
  return true;
}

bool Invoiceform::_AblageSichernalsPDF_Action() {
  Doks().PDFButton();
  return true;
}

bool Invoiceform::_AblagePDFalsMailversenden_Action() {
  Doks().PDFMailButton();
  return true;
}

bool Invoiceform::_AnsichtBearbeitungsmodus_Action() {
  Doks().Bearbeitereport();
  return true;
}

bool Invoiceform::_AnsichtVorschaumodus_Action() {
  Doks().Ansichtreport();
  return true;
}

bool Invoiceform::_AnsichtVollbildmodus_Action() {
  if (MenuBarVisible()) {
    SetMenuBarVisible(false);
    Maximize();
  } else {
    SetMenuBarVisible(true);
  }
  return true;
}

bool Invoiceform::_MailNeuesMail_Action() {
  fw::Shared<sendmail>().ShowModal();
  return true;
}

bool Invoiceform::_MailMailslesen_Action() {
  fw::Shared<POPMail>().ShowModal();
  return true;
}

namespace {

// The designer closed after saving layouts: the preview shows the one it
// shows as saved.
void DesignerSavedLayouts(const std::vector<fw::String>& paths) {
  if (Invoiceform* main = Invoiceform::Current()) main->Doks().LayoutFilesSaved(paths);
}

}  // namespace

bool Invoiceform::_ExtrasFormulardesigner_Action() {
  wndQVReportDesigner::LayoutsSaved = &DesignerSavedLayouts;
  wndQVReportDesigner::QVReportDesignerAsWindow = true;
  fw::Shared<wndQVReportDesigner>().Show();
  return true;
}

bool Invoiceform::_ExtrasFormularbearbeiten_Action() {
  // Without a layout file (none previewed yet, or deleted since) the path
  // of an earlier use stays.
  const fw::Ref<fw::FolderItem>& layout = Doks().myReportfile;
  if (layout && layout->Exists()) wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile = layout->NativePath();
  // Set before the instance is taken: a new designer window builds its
  // toolbar's close button from it as it opens.
  wndQVReportDesigner::LayoutsSaved = &DesignerSavedLayouts;
  wndQVReportDesigner::QVReportDesignerAsWindow = true;
  wndQVReportDesigner& designer = fw::Shared<wndQVReportDesigner>();
  designer.SetTop(Top());
  designer.SetLeft(Left() + 10);
  designer.SetWidth(Width());
  designer.SetHeight(Height());
  designer.Show();
  return true;
}

bool Invoiceform::_mEinstellungen_Action() {
  ShowSettingsDialog();
  return true;
}

bool Invoiceform::_HilfeAktualisierung_Action() {
  wUpdateWindow& update = fw::Shared<wUpdateWindow>();
  update.Show();
  update.CheckForUpdate(false);
  return true;
}

bool Invoiceform::_HilfeVorhandeneDateienkontrollieren_Action() {
  fw::Shared<Downloadform>().Show();
  return true;
}

bool Invoiceform::_ExtrasGoogleMaps_Action() {
  fw::Shared<MapWindow>().Show();
  return true;
}

bool Invoiceform::_ArbeitsjahrMenu_Action() { return false; }

bool Invoiceform::_AnsichtMonatangezeigt_Action() { return false; }

bool Invoiceform::_Anleitung_Action() {
  fw::Ref<fw::FolderItem> data = ZOVShared::DataFolder ? ZOVShared::DataFolder : ZOVShared::DefaultDataFolder();
  fw::Ref<fw::FolderItem> folder = data ? data->Child("db") : nullptr;
  fw::Ref<fw::FolderItem> manual = folder ? folder->Child("ZOVAnleitung.pdf") : nullptr;
  // The desktop's URL handler opens it (an argument list, never a shell
  // string); a missing or unfit file is to be downloaded again. The opener
  // starts even when nothing on the system shows PDF files, so what is
  // missing is found out first and named.
  if (manual && IsPdfFile(*manual)) {
    const fw::String where = "Die Anleitung liegt in " + manual->NativePath();
    switch (fw::FindDesktopHandler("application/pdf")) {
      case fw::DesktopHandler::NoApplication:
        ShowErrorBox("Die Anleitung konnte nicht geöffnet werden: kein PDF-Betrachter gefunden.",
                     "Bitte ein Programm zum Anzeigen von PDF-Dateien installieren (zum Beispiel evince, okular "
                     "oder atril). " + where,
                     nullptr);
        return true;
      case fw::DesktopHandler::NoOpener:
        ShowErrorBox("Die Anleitung konnte nicht geöffnet werden: xdg-open (Paket xdg-utils) fehlt.",
                     "Bitte das Paket xdg-utils und einen PDF-Betrachter installieren. " + where, nullptr);
        return true;
      case fw::DesktopHandler::Found:
        break;
    }
    if (!fw::LaunchFile(*manual))
      ShowErrorBox("Die Anleitung konnte nicht geöffnet werden.", manual->NativePath(), nullptr);
    return true;
  }
  ShowErrorBox("Fehlende Datei, bitte Downloaden!", "", nullptr);
  fw::Shared<Downloadform>().Show();
  return true;
}
