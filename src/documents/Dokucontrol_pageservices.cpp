// What the record list and the record commands ask of the client and
// article pages, the user tables, the charts, the delivery notes and the
// express page, as far as those pages are built: their own work (supplier
// list, table grid, charts, express form and saving) fills these in.
#include "documents/Dokucontrol.h"
#include "fw/Listbox.h"

// A client was shown: nothing to follow yet.
void Dokucontrol::ChangeKunde() {}

// An article was shown: its supplier list starts empty.
void Dokucontrol::ChangeArtikel() {
  if (fw::RectControl* c = FindControl("lbLieferant"))
    if (auto* list = dynamic_cast<fw::Listbox*>(c)) list->DeleteAllRows();
}

// The user table `name` on the tables page; the grid starts empty.
void Dokucontrol::LoadTabellen(const fw::String&) {
  if (fw::RectControl* c = FindControl("lbInkasso")) {
    if (auto* grid = dynamic_cast<fw::Listbox*>(c)) {
      grid->DeleteAllRows();
      grid->SetColumnCount(0);
    }
  }
}

void Dokucontrol::SaveTabelle() {}
void Dokucontrol::LoadGraph() {}
void Dokucontrol::Felderdelete() {}
void Dokucontrol::LoadDDTList() {}
void Dokucontrol::Savenewexpress() {}
