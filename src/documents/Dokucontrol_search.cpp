// Search per view: clients and articles are picked in their picker and
// their row selected (which shows them); every other view runs the document
// search dialog and lists its result as the section "Suche". Also the
// view's pop-up menu for the shown record.
#include "controls/ActionBar.h"
#include "controls/Actionbutton.h"
#include "data/SearchQuery.h"
#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/ComboBox.h"
#include "fw/Listbox.h"
#include "fw/MenuItem.h"
#include "fw/MessageDialog.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "registry/SearchClientwindow.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

// Search hands over through shared state rather than return values. A picker window leaves its
// choice in ZOVShared::PickedID, which is matched against the row keys of the loaded list, while
// the other route switches SelTyp to "Suche" and loads the list through SearchSQL. The pop-up menu
// works by tags: each entry carries a value that decides, once the menu closes, which method runs.
bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

}  // namespace

void Dokucontrol::SearchButton() {
  const bool clients = Is(SelTyp, "Kunden - Personen") || Is(SelTyp, "Kunden Grafiken");
  if (clients || Is(SelTyp, "Artikel und Leistungen")) {
    if (clients) fw::New<SearchClientwindow>()->ShowModal();
    else fw::New<SearchArtikelwindow>()->ShowModal();
    const fw::String id = fw::Trim(ZOVShared::PickedID);
    fw::Listbox& list = DokListe();
    // Without an id or rows this ends silently; the beep below is kept for an id that was picked
    // but is not among the loaded rows.
    if (id.IsEmpty() || list.ListCount() == 0) return;
    for (int i = 0; i < list.ListCount(); ++i) {
      // Both sides are trimmed, so padding around a stored key cannot prevent the exact match.
      if (fw::Trim(RowKey(i).id).Exact(id)) {
        list.SetListIndex(i);
        return;
      }
    }
    fw::Beep();
    Refresh(false);
    return;
  }
  DocumentHost* host = Host();
  if (host) {
    host->SelectSection("Suche");
    host->ShowSearchDialog();
  }
  // The dialog's outcome is not checked here: the list is loaded with whatever SearchSQL holds by
  // now, even when there is no host.
  SelTyp = "Suche";
  LoadDoks("", false, SearchSQL);
  Refresh(false);
}

// ---- the pop-up menu --------------------------------------------------------------------------

void Dokucontrol::CopytoTypeMenu(bool withoutNewAndPrint) {
  fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
  if (!withoutNewAndPrint) {
    fw::Ref<fw::MenuItem> item = fw::New<fw::MenuItem>("Neu");
    // Commands carry a string tag and document types an integer one, so the tag's kind tells them
    // apart after the choice.
    item->SetTag(fw::String("N"));
    menu->Append(item);
    if (PreviewMode()) {
      item = fw::New<fw::MenuItem>("Drucken");
      item->SetTag(fw::String("D"));
      menu->Append(item);
    }
  }
  menu->Append(fw::New<fw::MenuItem>("-"));
  fw::Ref<fw::MenuItem> copy = fw::New<fw::MenuItem>("Erstelle Kopie des ausgewählten Dokuments in");
  fw::ComboBox& types = cboTyp();
  for (int i = 0; i < types.ListCount(); ++i) {
    fw::Ref<fw::MenuItem> item = fw::New<fw::MenuItem>(types.List(i));
    // The tag is the position in cboTyp, which leads back to the type's name after the choice.
    item->SetTag(static_cast<std::int32_t>(i));
    copy->Append(item);
  }
  menu->Append(copy);
  menu->Append(fw::New<fw::MenuItem>("-"));
  fw::Ref<fw::MenuItem> chosen = menu->PopUp();
  if (!chosen) return;
  const fw::Variant tag = chosen->Tag();
  if (tag.Type() == fw::Variant::Kind::String && tag.StringValue().Exact("N")) return NewButton();
  if (tag.Type() == fw::Variant::Kind::String && tag.StringValue().Exact("D")) return PrintButton();
  const int index = tag.IntegerValue();
  // With five types, 0 to 4 pass, while -1 and 5 end here before List is asked.
  if (index < 0 || index >= types.ListCount()) return;
  if (!CurrentID.IsEmpty()) CopyDoktoNewType(types.List(index), CurrentID);
}

// Copying a document into another type is not offered yet: nothing changes.
void Dokucontrol::CopyDoktoNewType(const fw::String&, const fw::String&) {}

// Shows a fixed menu and echoes the chosen entry's text in a message box; no record is touched,
// and a dismissed menu does nothing.
void Dokucontrol::DoContextualClick() {
  fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
  for (const char* t : {"Menu Item One", "Menu Item Two", "Menu Item Three", "-"})
    menu->Append(fw::New<fw::MenuItem>(t));
  fw::Ref<fw::MenuItem> sub = fw::New<fw::MenuItem>("My Submenu");
  for (const char* t : {"Sub Menu Item One", "Sub Menu Item Two", "Sub Menu Item Three"})
    sub->Append(fw::New<fw::MenuItem>(t));
  menu->Append(sub);
  menu->Append(fw::New<fw::MenuItem>("-"));
  fw::Ref<fw::MenuItem> chosen = menu->PopUp();
  if (chosen) fw::MsgBox(chosen->Text());
}
