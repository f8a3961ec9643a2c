#include "documents/Filterform.h"

#include "common/ListFillers.h"
#include "common/WindowStyle.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 20, 120, 20, "LT", -1, "Jahr", {}},
    {"pJahr", -1, "PopupMenu", nullptr, 0, 150, 20, 160, 20, "LT", 0, nullptr, {}},
    {"Label2", -1, "Label", nullptr, 0, 20, 50, 120, 20, "LT", -1, "Monat", {}},
    {"pMonat", -1, "PopupMenu", nullptr, 0, 150, 50, 160, 20, "LT", 1, nullptr,
     {{"InitialValue", "\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"}}},
    {"Label3", -1, "Label", nullptr, 0, 20, 80, 120, 20, "LT", -1, "Dokumentart", {}},
    {"pTyp", -1, "PopupMenu", nullptr, 0, 150, 80, 160, 20, "LT", 2, nullptr, {}},
    {"Label4", -1, "Label", nullptr, 0, 20, 110, 120, 20, "LT", -1, "Bezahlt", {}},
    {"pBezahlt", -1, "PopupMenu", nullptr, 0, 150, 110, 160, 20, "LT", 3, nullptr,
     {{"InitialValue", "\nBezahlt\nNicht bezahlt"}}},
    {"Label5", -1, "Label", nullptr, 0, 20, 140, 120, 20, "LT", -1, "Datum", {}},
    {"txtDatum", -1, "TextField", nullptr, 0, 150, 140, 160, 22, "LT", 4, nullptr, {}},
    {"Label6", -1, "Label", nullptr, 0, 20, 170, 120, 20, "LT", -1, "Fällig", {}},
    {"txtFaellig", -1, "TextField", nullptr, 0, 150, 170, 160, 22, "LT", 5, nullptr, {}},
    {"Label7", -1, "Label", nullptr, 0, 20, 200, 120, 20, "LT", -1, "Betrag", {}},
    {"txtBetrag", -1, "TextField", nullptr, 0, 150, 200, 160, 22, "LT", 6, nullptr, {}},
    {"Label8", -1, "Label", nullptr, 0, 20, 230, 120, 20, "LT", -1, "Kunden Nr.", {}},
    {"txtKunde", -1, "TextField", nullptr, 0, 150, 230, 160, 22, "LT", 7, nullptr, {}},
    {"rUnd", -1, "RadioButton", nullptr, 0, 150, 262, 80, 20, "LT", 8, "Und", {{"Value", true}}},
    {"rOder", -1, "RadioButton", nullptr, 0, 230, 262, 80, 20, "LT", 9, "Oder", {}},
    {"btCancel", -1, "PushButton", nullptr, 0, 110, 300, 100, 22, "LT", 11, "Abbrechen", {{"Cancel", true}}},
    {"btOK", -1, "PushButton", nullptr, 0, 220, 300, 100, 22, "LT", 10, "OK", {{"Default", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btOK, Action, &Filterform::btOK_Action),
    FW_ON(btCancel, Action, &Filterform::btCancel_Action),
};

}  // namespace

// ---- the window --------------------------------------------------------------------

Filterform::Filterform() {
  SetTitle("ZOV - Filterkriterien");
  SetFrame(1);  // modal
  SetWidth(340);
  SetHeight(340);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetPlacement(2);
  fw::BuildForm(*this, kControls, kHandlers);
}

Filterform::~Filterform() = default;

Filterform& Filterform::Instance() { return fw::Shared<Filterform>(); }

fw::PopupMenu& Filterform::pJahr() const { return Get<fw::PopupMenu>("pJahr"); }
fw::PopupMenu& Filterform::pMonat() const { return Get<fw::PopupMenu>("pMonat"); }
fw::PopupMenu& Filterform::pTyp() const { return Get<fw::PopupMenu>("pTyp"); }
fw::PopupMenu& Filterform::pBezahlt() const { return Get<fw::PopupMenu>("pBezahlt"); }
fw::TextField& Filterform::txtDatum() const { return Get<fw::TextField>("txtDatum"); }
fw::TextField& Filterform::txtFaellig() const { return Get<fw::TextField>("txtFaellig"); }
fw::TextField& Filterform::txtBetrag() const { return Get<fw::TextField>("txtBetrag"); }
fw::TextField& Filterform::txtKunde() const { return Get<fw::TextField>("txtKunde"); }
fw::RadioButton& Filterform::rUnd() const { return Get<fw::RadioButton>("rUnd"); }
fw::RadioButton& Filterform::rOder() const { return Get<fw::RadioButton>("rOder"); }
fw::PushButton& Filterform::btOK() const { return Get<fw::PushButton>("btOK"); }
fw::PushButton& Filterform::btCancel() const { return Get<fw::PushButton>("btCancel"); }

void Filterform::Event_Open() {
  ApplyWindowStyle(*this);
  // The stored years and types, an empty entry (no criterion) chosen.
  LoadPopupDistinct(&pJahr(), "Jahr", "Docs", true);
  LoadPopupDistinct(&pTyp(), "Doctyp", "Docs", true);
  fw::Window::Event_Open();
}

void Filterform::CalcFilter() {
  FilterQuery q;
  q.columns = PrevSel;
  SearchQuery& w = q.where;
  w.SetConnector(rOder().Value() ? SearchQuery::Connector::Or : SearchQuery::Connector::And);
  w.Add(SearchQuery::Column::Jahr, fw::Trim(pJahr().Text()));
  w.AddMonth(pMonat().Text());
  w.Add(SearchQuery::Column::Doctyp, pTyp().Text());
  if (pBezahlt().ListIndex() == 1) w.AddNumber(SearchQuery::Column::Bezahlt, 1);
  if (pBezahlt().ListIndex() == 2) w.AddNumber(SearchQuery::Column::Bezahlt, 0);
  w.Add(SearchQuery::Column::Datum, fw::Trim(txtDatum().Text()));
  w.Add(SearchQuery::Column::Faellig, fw::Trim(txtFaellig().Text()));
  w.Add(SearchQuery::Column::Totale, fw::Trim(txtBetrag().Text()));
  w.Add(SearchQuery::Column::KundeID, fw::Trim(txtKunde().Text()));
  if (q.IsEmpty()) {
    ListReportSQL.Clear();
    return;
  }
  ListReportSQL = q;
  if (!ZOVShared::DataDB) return;
  fw::Ref<fw::RecordSet> rs = q.Run(*ZOVShared::DataDB);
  if (!rs || rs->EOF())
    ShowInfoBox("Filter", "Es wurden keine zutreffenden Datensätze gefunden!", "Legen sie neue Filterkriterien fest",
                this);
}

void Filterform::btOK_Action(fw::PushButton&) {
  CalcFilter();
  Close();
}

void Filterform::btCancel_Action(fw::PushButton&) {
  ListReportSQL.Clear();
  Close();
}
