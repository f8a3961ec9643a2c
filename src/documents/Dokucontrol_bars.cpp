// The toolbar and the view-mode bar follow the view: captions, enabled
// states and the PDF buttons per view and mode (Setheader), the two mode
// buttons' captions (ShowSelectbarText), and the switches between preview
// and edit mode with the page each view shows in them. Buttons are found by
// their key, never by their position.
#include "controls/ActionBar.h"
#include "controls/Actionbutton.h"
#include "documents/Dokucontrol.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"

namespace {

bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

bool IsAny(const fw::String& a, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (Is(a, n)) return true;
  return false;
}

}  // namespace

bool Dokucontrol::PreviewMode() const {
  ActionBar& bar = SelectAnsichtBar();
  if (bar.BarObject.empty()) return SelectAnsicht == 0;
  return bar.BarObject[0]->selected;
}

void Dokucontrol::MarkViewMode() {
  ActionBar& bar = SelectAnsichtBar();
  if (bar.BarObject.size() < 2) return;
  bar.BarObject[0]->selected = SelectAnsicht == 0;
  bar.BarObject[1]->selected = SelectAnsicht != 0;
  bar.Invalidate(false);
}

void Dokucontrol::Setheader(bool newRecord) {
  const bool p = PreviewMode();
  struct State {
    const char *newText = "Neues Dokument", *saveText = "Dokument speichern", *printText = "Drucken",
               *deleteText = "Dokument löschen", *searchText = "Suchen";
    bool create = true, save = true, print = true, remove = true, search = true, pdf = false;
  } s;
  if (Is(SelTyp, "Tabellen")) {
    s.newText = "Neue Tabelle";
    s.saveText = "Tabelle speichern";
    s.printText = "Tabelle drucken";
    s.deleteText = "Tabelle löschen";
  } else if (Is(SelTyp, "Kunden - Personen")) {
    s.newText = "Neuer Kunde";
    s.saveText = "Kunde speichern";
    s.deleteText = "Kunde löschen";
  } else if (Is(SelTyp, "Artikel und Leistungen")) {
    s.newText = "Neuer Artikel";
    s.saveText = "Artikel speichern";
    s.deleteText = "Artikel löschen";
  } else if (IsAny(SelTyp, {"Bericht", "Kunden Grafiken", "Artikel Grafiken"})) {
    s.newText = "Neu";
    s.saveText = "Speichern";
    s.deleteText = "Löschen";
  }
  if (Is(SelTyp, "Kalender")) {
    s.create = s.print = false;
    s.save = s.remove = !p;
  } else if (Is(SelTyp, "Tabellen")) {
    // everything enabled, no PDF
  } else if (IsAny(SelTyp, {"Kunden - Personen", "Artikel und Leistungen"})) {
    s.save = s.remove = !p;
  } else if (Is(SelTyp, "Expresslieferschein")) {
    s.save = s.print = s.remove = false;
  } else if (Is(SelTyp, "--> Rechnung")) {
    s.create = s.save = s.print = s.remove = false;
  } else if (IsAny(SelTyp, {"Bericht", "Kunden Grafiken", "Artikel Grafiken"})) {
    s.create = s.save = s.remove = false;
  } else {
    s.save = s.remove = !p;
    s.pdf = p;
  }
  if (DokListe().SelCount() == 0) {
    s.print = s.remove = false;
    s.save = newRecord;
  }
  ActionBar& bar = Dokuheader();
  for (const fw::Ref<Actionbutton>& b : bar.BarObject) {
    const fw::String& tag = b->tag;
    if (Is(tag, "New")) {
      b->Enabled = s.create;
      b->text = s.newText;
    } else if (Is(tag, "Save")) {
      b->Enabled = s.save;
      b->text = s.saveText;
    } else if (Is(tag, "Print")) {
      b->Enabled = s.print;
      b->text = s.printText;
    } else if (Is(tag, "Delete")) {
      b->Enabled = s.remove;
      b->text = s.deleteText;
    } else if (Is(tag, "Search")) {
      b->Enabled = s.search;
      b->text = s.searchText;
    } else if (Is(tag, "PDF") || Is(tag, "MailPDF")) {
      b->Enabled = s.pdf;
      b->Visibile = s.pdf;
    }
  }
  bar.Invalidate(false);
}

void Dokucontrol::ShowSelectbarText() {
  ActionBar& bar = SelectAnsichtBar();
  if (bar.BarObject.size() < 2) return;
  Actionbutton& first = *bar.BarObject[0];
  Actionbutton& second = *bar.BarObject[1];
  first.text = "Vorschau";
  first.Visibile = true;
  second.text = "Bearbeitungsmodus";
  second.Visibile = true;
  bool named = true;
  if (Is(SelTyp, "Kalender")) {
    first.text = "Kalender";
    second.text = "Bearbeiten";
  } else if (Is(SelTyp, "--> Rechnung")) {
    first.Visibile = false;
    second.text = "Lieferscheine zu Rechnung";
  } else if (Is(SelTyp, "Expresslieferschein")) {
    first.Visibile = false;
    second.text = "Schnelleingabe Lieferschein";
  } else if (Is(SelTyp, "Bericht")) {
    first.text = "Bericht";
    second.Visibile = false;
  } else if (IsAny(SelTyp, {"Kunden Grafiken", "Artikel Grafiken"})) {
    first.text = "Bericht";
    second.text = "Diagramme";
  } else if (Is(SelTyp, "Tabellen")) {
    first.text = "Diagramm";
    second.text = "Tabelle";
  } else {
    named = false;
  }
  // A painted entry keeps its place: the second follows the first's new
  // caption only when it is placed anew ("Diagramm" is wider than
  // "Vorschau" and would run into it).
  second.Left = 0;
  bar.Invalidate(named);
}

void Dokucontrol::Ansichtreport() {
  // The table's chart keeps the grid as typed.
  if (Is(SelTyp, "Tabellen")) {
    ViewPanel().SetValue(8);
    Setheader(false);
    return;
  }
  // The preview of a changed client or article page would drop its changes.
  if (!LeaveChangedPage()) {
    MarkViewMode();
    return;
  }
  if (Is(SelTyp, "Artikel Grafiken")) {
    Setheader(false);
    return;
  }
  if (Is(SelTyp, "--> Rechnung")) {
    Bearbeitereport();
    return;
  }
  if (Is(SelTyp, "Kalender")) {
    Doklistdeselect();
    ViewPanel().SetValue(4);
  } else {
    ViewPanel().SetValue(1);
  }
  Setheader(false);
  // The mark a click on the bar moved already counts as moved here.
  if (!PreviewMode() || SelectAnsicht != 0) {
    SelectAnsicht = 0;
    MarkViewMode();
    ShowDoc();
  }
}

void Dokucontrol::Bearbeitereport() {
  if (Is(SelTyp, "Bericht")) {
    Ansichtreport();
    return;
  }
  struct ViewPage {
    const char* view;
    int page;
  };
  static const ViewPage kPages[] = {{"Kalender", 0},         {"Tabellen", 8},         {"Kunden - Personen", 2},
                                    {"Artikel und Leistungen", 3}, {"Expresslieferschein", 5}, {"--> Rechnung", 6},
                                    {"Kunden Grafiken", 7},  {"Artikel Grafiken", 7}};
  int page = 0;
  for (const ViewPage& v : kPages)
    if (Is(SelTyp, v.view)) page = v.page;
  ViewPanel().SetValue(page);
  if (page >= 5 && page <= 7) ViewPanel().SetEnabled(true);
  Setheader(false);
  if (PreviewMode() || SelectAnsicht != 1) {
    SelectAnsicht = 1;
    MarkViewMode();
    ShowDoc();
  }
}
