// The express delivery-note page's saving side and the receipt printer
// (see the express block of Dokucontrol.h).
#include "documents/Dokucontrol.h"
#include "documents/Dokucontrol_routines_p.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <exception>
#include <utility>
#include <vector>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "common/ListFillers.h"
#include "controls/DWSearchField.h"
#include "data/DatabaseRoutines.h"
#include "data/DocumentTexts.h"
#include "documents/ExpressAmounts.h"
#include "documents/Receipt.h"
#include "documents/Saveform.h"
#include "fw/ComboBox.h"
#include "fw/DatabaseField.h"
#include "fw/DatabaseRecord.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/GroupBox.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/MessageDialog.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Serial.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Transaction.h"
#include "fw/Variant.h"
#include "fw/Window.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

using dokucontrol::FocusNext;
using dokucontrol::FocusPrevious;

namespace {

// Null until preferences with a root dictionary are loaded, so each caller needs a fallback value.
plistDict* Prefs() { return ZOVShared::Prefs && ZOVShared::Prefs->root ? ZOVShared::Prefs->root.get() : nullptr; }

// The fallback serves both cases: no preferences at all, and a key that GetString does not find.
fw::String PrefString(const char* key, const char* fallback) {
  plistDict* prefs = Prefs();
  return prefs ? prefs->GetString(key, fallback) : fw::String(fallback);
}

// A column the table does not have reads as an empty text, so the receipt can be built from older
// or shorter tables without a null access.
fw::String Column(const fw::RecordSet& rs, const char* name) {
  fw::Ref<fw::DatabaseField> f = rs.Field(name);
  return f ? f->StringValue() : fw::String();
}

// A port the receipt cannot go out on: nothing has been sent.
void ShowPortMessage() {
  fw::MsgBox("Fehler beim öffnen der seriellen Schnittstelle zum Drucker!\nIst der Drucker verbunden und eingeschaltet?");
}

// The note the express page shows, as the receipt prints it.
ReceiptNote ExpressReceiptNote(const Dokucontrol& view) {
  // Everything is taken from the page's fields and nothing from the stored note. The page must
  // therefore still be filled when PrintonPOS runs, even for a note that has just been saved.
  ReceiptNote note;
  note.number = view.Get<fw::TextField>("txtNummer").Text();
  note.date = view.Get<fw::TextField>("txtDatenew").Text();
  note.time = view.Get<fw::TextField>("txtTimenew").Text();
  note.vehicle = view.Get<fw::ComboBox>("cboFahrzeug").Text();
  note.article = view.Get<fw::ComboBox>("cboArtikel").Text();
  note.quantity = view.Get<fw::TextField>("txtM").Text();
  note.rate = view.Get<fw::TextField>("txtIva").Text();
  note.total = view.Get<fw::TextField>("txtGesamt").Text();
  // The page holds gross values only: the receipt shows the net amount the
  // note is stored with and the net unit price with the places that make
  // quantity x price give it.
  ExpressAmounts a = ExpressAmounts::Read(note.quantity, view.Get<fw::TextField>("txtPreisinkl").Text(), note.rate,
                                          note.total);
  note.unitPrice = a.CheckableNetPriceText();
  note.amount = a.NetAmountText();
  return note;
}

}  // namespace

// Prints what the express page shows and reports its own failures, so the caller gets no result.
// The client and firm rows are read before the first byte is sent, which means that missing data
// stops the print without a half-printed receipt.
void Dokucontrol::PrintonPOS(std::int32_t copies) {
  const fw::String portText = PrefString("Serialport", "0");
  // The settings dialog stores 65 (full cut) or 66; any other value would
  // make another command of the cut's bytes, so it cuts partially.
  const std::uint8_t cutMode =
      fw::Val(PrefString("Cut", "66")) == kReceiptFullCut ? kReceiptFullCut : kReceiptPartialCut;
  const fw::String clientID = Get<fw::TextField>("txKundeID").Text();
  // A failing query or write ends the print with the error box.
  enum class Outcome { Printed, Shown, Failed };
  auto print = [&]() -> Outcome {
    const ReceiptNote note = ExpressReceiptNote(*this);
    fw::Serial& port = Serial1();
    // Whatever the last print left open is closed before the port is chosen.
    port.Close();
    // The setting holds the port's number as text and starts at "0". Choosing and opening the port
    // share one message, and SelectPort has to come first because Open acts on the chosen port.
    if (!port.SelectPort(static_cast<int>(fw::Val(portText))) || !port.Open()) {
      ShowPortMessage();
      return Outcome::Shown;
    }
    fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
    if (!db) return Outcome::Failed;
    // The ID goes in as a bound value and is never joined into the statement. No row means that
    // the page's client no longer exists.
    fw::Ref<fw::RecordSet> rs = db->SQLSelect("SELECT * FROM Clients WHERE ID = ?", clientID);
    if (!rs || db->Error()) return Outcome::Failed;
    if (rs->EOF()) {
      fw::MsgBox("Fehler bei Kundendaten!");
      return Outcome::Shown;
    }
    ReceiptClient client{Column(*rs, "Firma"), Column(*rs, "Name"), Column(*rs, "Adresse"), Column(*rs, "Adresse2"),
                         Column(*rs, "MwStNummer")};
    rs->Close();
    // There is no condition: the first row of Firma is taken as the user's own firm. Without one
    // the user is sent to the settings.
    rs = db->SQLSelect("SELECT * FROM Firma");
    if (!rs || db->Error()) return Outcome::Failed;
    if (rs->EOF()) {
      fw::MsgBox("Firmendaten zuvor eingeben unter Einstellungen!");
      return Outcome::Shown;
    }
    ReceiptFirm firm{Column(*rs, "Firma"), Column(*rs, "Adresse"), Column(*rs, "Adresse2"), Column(*rs, "Tel"),
                     Column(*rs, "iva")};
    rs->Close();
    // Both writes as the printer expects them; every copy in one piece.
    if (!port.Write(ReceiptReset())) return Outcome::Failed;
    if (!port.Write(BuildReceiptStream(note, client, firm, copies, cutMode))) return Outcome::Failed;
    return Outcome::Printed;
  };
  Outcome outcome = Outcome::Failed;
  try {
    // Failed is the value from the start, and an exception sets it again, so only a complete run
    // of the lambda can count as printed.
    outcome = print();
  } catch (const std::exception&) {
    outcome = Outcome::Failed;
  }
  if (outcome == Outcome::Failed)
    ShowErrorBox("Fehler beim POS Drucken!", "Drucker angeschlossen und eingeschaltet?\nDruckvorgang abgebrochen!",
                 Window());
}

// ---- the page's keys -----------------------------------------------------------------

namespace {

const fw::String kUp = fw::Chr(30);
const fw::String kDown = fw::Chr(31);

bool IsReturn(const fw::String& key) { return key == "\r"; }
// Chr(3) is the Enter key of the number pad. Only the client search accepts it; the page's other
// fields react to Return alone.
bool IsReturnOrEnter(const fw::String& key) { return key == "\r" || key == fw::String(fw::Chr(3)); }


}  // namespace

// Return goes to `next`, the arrows follow the focus order (Up only where
// `upMoves`); every other key is the field's.
bool Dokucontrol::ExpressFieldKey(fw::RectControl& sender, const fw::String& key, const char* next, bool upMoves) {
  // Get by name requires that `next` exists on the page. Return does not follow the focus order,
  // so fields can be skipped on the usual way through the note.
  if (IsReturn(key)) {
    Get<fw::RectControl>(next).SetFocus();
    return true;
  }
  if (key == kDown) return FocusNext(sender);
  // With upMoves false, Up falls through to the field itself. The date field uses this, being
  // where the page's input begins.
  if (key == kUp && upMoves) return FocusPrevious(sender);
  return false;
}

bool Dokucontrol::dSearch_KeyDown(DWSearchField&, const fw::String& key) {
  // Takes over the client selected in the list, not the typed text. Typing and the arrows only
  // move that selection beforehand.
  if (IsReturnOrEnter(key)) {
    TakeOverExpressClient();
    return true;
  }
  // The key is passed on to the search field as well, so typing still changes the text while the
  // list follows it.
  ExpressSearchKey(key);
  return false;
}

void Dokucontrol::ExpressSearchKey(const fw::String& key) {
  fw::Listbox& list = DokListe();
  const int i = list.ListIndex();
  const int n = list.ListCount();
  if (key == kUp) {
    // Up from the first row (or from none) wraps to the last.
    if (i > 0) list.SetListIndex(i - 1);
    else list.SetListIndex(n == 0 ? -1 : n == 1 ? 0 : n - 1);
    return;
  }
  if (key == kDown) {
    if (n == 0) {
      list.SetListIndex(-1);
      return;
    }
    if (n > 1) {
      // Down from the last row wraps to the first, with a beep.
      if (i + 1 == n) {
        list.SetListIndex(0);
        fw::Beep();
      } else {
        list.SetListIndex(i + 1);
      }
      return;
    }
    list.SetListIndex(0);  // one client: chosen, then searched as typed
  }
  // The first client whose name begins with the typed text (case ignored).
  const fw::String typed = Get<DWSearchField>("dSearch").Text();
  // Without typed text every name would match, so the selection is left alone.
  if (typed.IsEmpty()) return;
  for (int row = 0; row < list.ListCount(); ++row) {
    list.SetSelected(row, false);
    // Column 0 of the list holds the client's name. Rows passed on the way are deselected, and the
    // search ends at the first match.
    if (fw::StartsWith(list.Cell(row, 0), typed)) {
      list.SetSelected(row, true);
      return;
    }
  }
}

bool Dokucontrol::txtDatenew_KeyDown(fw::TextField& sender, const fw::String& key) {
  return ExpressFieldKey(sender, key, "txtTimenew", false);
}
// A date that is no date is refused with a message and emptied.
void Dokucontrol::txtDatenew_LostFocus(fw::TextField& sender) {
  // The second argument makes CheckDateText show the message itself; only the emptying is left to
  // do here.
  if (!CheckDateText(sender.Text(), true)) sender.SetText("");
}
bool Dokucontrol::txtTimenew_KeyDown(fw::TextField& sender, const fw::String& key) {
  return ExpressFieldKey(sender, key, "txtNummer", true);
}
bool Dokucontrol::txtNummer_KeyDown(fw::TextField& sender, const fw::String& key) {
  return ExpressFieldKey(sender, key, "cboFahrzeug", true);
}
// A number that reads as 0 (or no number) is emptied; any other text stays
// as typed.
void Dokucontrol::txtNummer_LostFocus(fw::TextField& sender) {
  // Only the whole part counts: "0" and "abc" are emptied, while "12a" reads as 12 and stays.
  // ExpressNoteFits refuses "12a" later, as it accepts digits only.
  if (static_cast<std::int64_t>(fw::Val(sender.Text())) == 0) sender.SetText("");
}
// Up and Down pick from the combo boxes' lists.
bool Dokucontrol::cboFahrzeug_KeyDown(fw::ComboBox&, const fw::String& key) {
  // Every key but Return belongs to the box. Return skips to the article code, the quickest way to
  // an article.
  if (!IsReturn(key)) return false;
  Get<fw::TextField>("txtCodesuche").SetFocus();
  return true;
}
bool Dokucontrol::txtCodesuche_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (IsReturn(key)) {
    ExpressArticleByCode();
    return true;
  }
  if (key == kUp) return FocusPrevious(sender);
  if (key == kDown) return FocusNext(sender);
  return false;
}
bool Dokucontrol::cboArtikel_KeyDown(fw::ComboBox&, const fw::String& key) {
  if (!IsReturn(key)) return false;
  ExpressArticleByName();
  return true;
}
// The amount fields: Return writes the typed number in its format, fills the
// missing value and moves on; typing an amount or a price empties the
// quantity, which Return in the quantity field then computes.
bool Dokucontrol::txtGesamt_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (IsReturn(key)) {
    // The typed text is rewritten in the common format before CalcExpress reads the field, so
    // display and calculation start from the same value.
    sender.SetText(FormatAmount(TypedAmountValue(sender.Text()), false, false));
    CalcExpress();
    return FocusNext(sender);
  }
  if (key == kUp) return FocusPrevious(sender);
  if (key == kDown) FocusNext(sender);
  Get<fw::TextField>("txtM").SetText("");
  return false;
}
void Dokucontrol::txtGesamt_GotFocus(fw::TextField& sender) { sender.SelectAll(); }
bool Dokucontrol::txtIva_KeyDown(fw::TextField& sender, const fw::String& key) {
  // The calculation runs before ExpressFieldKey moves the focus. Both react to the same Return, so
  // the missing value is already filled when the price field is entered.
  if (IsReturn(key)) CalcExpress();
  return ExpressFieldKey(sender, key, "txtPreisinkl", true);
}
void Dokucontrol::txtIva_GotFocus(fw::TextField& sender) { sender.SelectAll(); }
bool Dokucontrol::txtPreisinkl_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (IsReturn(key)) {
    sender.SetText(FormatAmount(TypedAmountValue(sender.Text()), true, false));
    CalcExpress();
    return FocusNext(sender);
  }
  if (key == kUp) return FocusPrevious(sender);
  if (key == kDown) return FocusNext(sender);
  // While amount and price are both empty the quantity is kept, because nothing could compute it
  // again. As soon as one of them is filled, changing the price makes the old quantity stale.
  if (!(Get<fw::TextField>("txtGesamt").Text().IsEmpty() && sender.Text().IsEmpty()))
    Get<fw::TextField>("txtM").SetText("");
  return false;
}
void Dokucontrol::txtPreisinkl_GotFocus(fw::TextField& sender) { sender.SelectAll(); }
// Return in the quantity field fills the missing value and saves the note;
// the key is left to the field.
bool Dokucontrol::txtM_KeyDown(fw::TextField&, const fw::String& key) {
  if (IsReturn(key)) {
    // CalcExpress runs first so that a missing amount is there for the check in Savenewexpress. 40
    // at a price of 1.25 fills in 50, and the note can be saved with this one key.
    CalcExpress();
    Savenewexpress();
  }
  return false;
}

// ---- the client ------------------------------------------------------------------

void Dokucontrol::TakeOverExpressClient() {
  // Without a selected row there is no client to take over, and the page stays as it is.
  if (DokListe().ListIndex() < 0) return;
  // ReadClientID has to run before the query and AutofillData, which both work with CurrentID.
  ReadClientID();
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  if (!db) return;
  fw::Ref<fw::RecordSet> rs = db->SQLSelect("SELECT Name FROM Clients WHERE ID = ?", CurrentID);
  if (!rs || db->Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return;
  }
  if (rs->EOF()) {
    ShowErrorBox("Fehler!", "ID Fehlerhaft von Kunden!");
    return;
  }
  // IdxField counts columns from 1 in the order of the SELECT. Changing a column list in this code
  // means changing the indexes that read it.
  const fw::String name = rs->IdxField(1)->StringValue();
  rs->Close();
  // The record list does not re-show the view while the page is filled.
  Updating = true;
  Get<DWSearchField>("dSearch").SetText(name);
  ViewPanel().SetEnabled(true);
  // Savenewexpress refuses to work while Groupnew is disabled, so this is what opens the page for
  // one note. The group is disabled again after saving.
  Get<fw::GroupBox>("Groupnew").SetEnabled(true);
  fw::Ref<fw::Date> now = fw::New<fw::Date>();
  Get<fw::TextField>("txKundeID").SetText(CurrentID);
  Get<fw::TextField>("txtDatenew").SetText(DateToText(now));
  Get<fw::TextField>("txtTimenew").SetText(now->ShortTime());
  // Only a proposal: the number can be changed, and ExpressNoteFits tests it against the counter
  // again before saving, when another note may already have taken it.
  Get<fw::TextField>("txtNummer").SetText(fw::Str(NextNumber("Lieferschein")));
  Updating = false;
  AutofillData();
  Get<fw::ComboBox>("cboFahrzeug").SetFocus();
}

void Dokucontrol::AutofillData() {
  // Offers only the vehicles found in this client's earlier entries, each once. A new vehicle can
  // be typed and appears here after the note is stored.
  LoadComboSQL("SELECT DISTINCT DDTFahrzeug FROM Docentries WHERE KundeID = ?", &Get<fw::ComboBox>("cboFahrzeug"),
               {fw::Variant(CurrentID)});
  LoadComboDistinct(&Get<fw::ComboBox>("cboArtikel"), "Artikel", "Artikel",
                    "Bleifrei Super/Super s. Pb,Diesel,Diesel Plus/Blu Diesel");
}

// ---- the article ------------------------------------------------------------------

void Dokucontrol::ExpressArticleByName() {
  // Looks the article up by its exact name. A known one brings its rate, price and ID; an unknown
  // one only loses the old ID and is created when the note is saved. Both ways lead on to the
  // amount.
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  if (!db) return;
  fw::ComboBox& article = Get<fw::ComboBox>("cboArtikel");
  fw::Ref<fw::RecordSet> rs =
      db->SQLSelect("SELECT ID, isTreibstoff, Mwst, Preismit FROM Artikel WHERE Artikel = ?", article.Text());
  if (!rs || db->Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return;
  }
  if (rs->EOF()) {
    Get<fw::TextField>("txtArtikelID").SetText("");
  } else {
    // A quantity computed for the previous article would not fit the new price, so it is emptied
    // and CalcExpress can work it out again.
    Get<fw::TextField>("txtM").SetText("");
    const bool fuel = rs->IdxField(2)->BooleanValue();
    Get<fw::Label>("lbisArtikel").SetVisible(!fuel);
    Get<fw::Label>("lbArtikel").SetText(fuel ? "Treibstoffart" : "Artikel und Leistungen");
    fw::String rate = rs->IdxField(3)->StringValue();
    // An article without a rate gets the one from the settings, or 22 without preferences.
    // Savenewexpress needs a rate other than 0.
    if (rate.IsEmpty()) {
      plistDict* prefs = Prefs();
      rate = fw::Str(prefs ? prefs->GetInteger("iva", 22) : 22);
    }
    Get<fw::TextField>("txtPreisinkl").SetText(FormatAmount(AmountValue(rs->IdxField(4)->StringValue()), true, false));
    Get<fw::TextField>("txtIva").SetText(rate);
    Get<fw::TextField>("txtArtikelID").SetText(rs->IdxField(1)->StringValue());
  }
  Get<fw::TextField>("txtGesamt").SetFocus();
}

// A found code sets the article, price, rate and ID and goes straight to the quantity. An empty or
// unknown code goes to the name field, so the article can be chosen there.
void Dokucontrol::ExpressArticleByCode() {
  fw::TextField& code = Get<fw::TextField>("txtCodesuche");
  fw::ComboBox& article = Get<fw::ComboBox>("cboArtikel");
  if (fw::Trim(code.Text()).IsEmpty()) {
    article.SetFocus();
    return;
  }
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  if (!db) return;
  fw::Ref<fw::RecordSet> rs =
      db->SQLSelect("SELECT ID, Artikel, Mwst, Preismit FROM Artikel WHERE Code = ?", code.Text());
  if (!rs || db->Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return;
  }
  if (rs->EOF()) {
    code.SetText("");
    article.SetFocus();
    return;
  }
  Get<fw::TextField>("txtM").SetText("");
  article.SetText(rs->IdxField(2)->StringValue());
  const fw::String grossPrice = rs->IdxField(4)->StringValue();
  // An article without a stored gross price leaves the price field alone, so a price already typed
  // is not overwritten by 0.
  if (!grossPrice.IsEmpty())
    Get<fw::TextField>("txtPreisinkl").SetText(FormatAmount(AmountValue(grossPrice), true, false));
  Get<fw::TextField>("txtIva").SetText(rs->IdxField(3)->StringValue());
  Get<fw::TextField>("txtArtikelID").SetText(rs->IdxField(1)->StringValue());
  Get<fw::TextField>("txtM").SetFocus();
}

// ---- amounts ---------------------------------------------------------------------

void Dokucontrol::CalcExpress() {
  fw::TextField& quantity = Get<fw::TextField>("txtM");
  fw::TextField& price = Get<fw::TextField>("txtPreisinkl");
  fw::TextField& amount = Get<fw::TextField>("txtGesamt");
  const ExpressAmounts a = ExpressAmounts::Read(quantity.Text(), price.Text(), Get<fw::TextField>("txtIva").Text(),
                                                amount.Text());
  const double q = a.quantity, p = a.grossPrice, r = a.rate, A = a.grossAmount;
  // Fills the one value that is missing, where 0 means missing. An amount of 50 at 1.25 gives a
  // quantity of 40; 50 for a quantity of 40 gives 1.25; 40 at 1.25 gives 50. When all three are
  // filled nothing changes, which is why the key handlers empty the quantity after an edit.
  if (A != 0 && p != 0 && r != 0 && q == 0) quantity.SetText(FormatQuantity(A / p));
  else if (p == 0 && A != 0 && q != 0 && r != 0) price.SetText(FormatThreeDecimals(A / q));
  else if (A == 0 && q != 0 && p != 0) amount.SetText(FormatQuantity(q * p));
}

// ---- saving ------------------------------------------------------------------------

namespace {

// The client wants account statements only (a missing row or value: no).
bool StatementsOnly(const fw::String& clientID) {
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  if (!db) return false;
  fw::Ref<fw::RecordSet> rs = db->SQLSelect("SELECT onlykonto FROM Clients WHERE ID = ?", clientID);
  // A failed query also counts as no, so the save dialog then offers invoicing and saving is not
  // held up.
  if (!rs || db->Error() || rs->EOF()) return false;
  return rs->IdxField(1)->BooleanValue();
}

}  // namespace

// Runs the whole end of a note: checks, the save dialog, storing, printing, then clearing the
// page. Every check stands before the dialog, so the user chooses only for a note that can be
// stored.
void Dokucontrol::Savenewexpress() {
  // The group is enabled only between taking over a client and finishing the note. A second Return
  // after saving therefore does not store the note again.
  if (!Get<fw::GroupBox>("Groupnew").Enabled()) return;
  if (!CheckDateText(Get<fw::TextField>("txtDatenew").Text(), true)) return;
  const ExpressAmounts a = ExpressAmounts::Read(Get<fw::TextField>("txtM").Text(),
                                                Get<fw::TextField>("txtPreisinkl").Text(),
                                                Get<fw::TextField>("txtIva").Text(), Get<fw::TextField>("txtGesamt").Text());
  // A value of 0 counts as missing. The rate is included, so a note with a rate of 0 is not
  // accepted here.
  if (a.quantity == 0 || a.grossPrice == 0 || a.grossAmount == 0 || a.rate == 0) {
    fw::MsgBox("Es fehlen Daten zur vollständigen Berechnung! Bitte kontrollieren!");
    return;
  }
  if (!ExpressNoteFits()) return;
  const bool statementsOnly = StatementsOnly(Get<fw::TextField>("txKundeID").Text());
  // Set before the dialog opens, so closing it without a choice counts as 9, cancel. An older
  // choice could otherwise be carried out again.
  SaveformChoice = 9;
  Saveform& choice = Saveform::Instance();
  choice.SetRechnung(!statementsOnly);
  choice.ShowModal();
  const std::int32_t chosen = SaveformChoice;
  // 10 leaves the page filled for further editing. 9 runs on instead: it neither saves nor prints,
  // but clears the page below.
  if (chosen == 10) return;  // back to the note
  // Choices: 0/1 save and print for invoicing or not, 2/3 save only, 4 print
  // only, 5 save for invoicing (the A5 print is not made here), 9 cancel.
  const bool saves = chosen == 0 || chosen == 1 || chosen == 2 || chosen == 3 || chosen == 5;
  const bool forInvoice = chosen == 0 || chosen == 2 || chosen == 5;
  // Choice 0 stores for invoicing and prints 2 copies, choice 1 prints 2 without invoicing, choice
  // 4 prints 1 without storing, and the rest print none.
  const int copies = chosen == 0 || chosen == 1 ? 2 : chosen == 4 ? 1 : 0;
  // A failed save keeps the page and its values, so the user can correct them and try again.
  // Nothing is printed for a note that was not stored.
  if (saves && !SavenewDataexpress(forInvoice)) return;
  // Must come before Felderdelete, as the receipt is read from the page's fields. A print that
  // fails does not take back the stored note.
  if (copies > 0) PrintonPOS(copies);
  Felderdelete();
  DWSearchField& search = Get<DWSearchField>("dSearch");
  search.SetText("");
  search.SetFocus();
  Get<fw::GroupBox>("Groupnew").SetEnabled(false);
}

// A typed text that is no number, a number already used or below the
// counter (which would move it back), and amount, price and quantity that
// no calculation of the page brings together are refused before the note
// is stored.
bool Dokucontrol::ExpressNoteFits() {
  for (const char* name : {"txtM", "txtPreisinkl", "txtIva", "txtGesamt"}) {
    fw::TextField& field = Get<fw::TextField>(name);
    // The text itself is tested because the parsed amounts cannot tell a typing error from a
    // number. The first field that fails gets the focus.
    if (IsAmountText(field.Text())) continue;
    fw::MsgBox("\"" + fw::Trim(field.Text()) + "\" ist keine Zahl. Bitte korrigieren!");
    field.SetFocus();
    return false;
  }
  fw::TextField& numberField = Get<fw::TextField>("txtNummer");
  const std::string typed = fw::Trim(numberField.Text()).Utf8();
  // Nine digits at most keep the value below 2147483647, so it fits 32 bits. std::stol below is
  // reached only when all characters are digits, hence it cannot throw.
  bool digits = !typed.empty() && typed.size() <= 9;
  for (char c : typed) digits = digits && c >= '0' && c <= '9';
  const std::int32_t next = NextNumber("Lieferschein");  // shows its own failure
  // 0 means that the counter could not be read, and NextNumber has already told the user.
  if (next == 0) return false;
  const std::int32_t last = next - 1;
  if (!digits || std::stol(typed) == 0) {
    fw::MsgBox("Die Nummer \"" + fw::Trim(numberField.Text()) + "\" ist keine gültige Nummer. Nächste freie Nummer: " +
               fw::Str(next) + ".");
    numberField.SetFocus();
    return false;
  }
  const std::int32_t number = static_cast<std::int32_t>(std::stol(typed));
  // With the counter at 41, number 40 is refused at once. 41 itself would not move the counter
  // back, so it is refused only if a note carries it; 42 and higher are looked up the same way.
  bool used = number < last;
  if (!used) {
    fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
    if (!db) return false;
    // Only delivery notes are counted, since other document types may use the same numbers. trim()
    // also finds numbers stored with blanks around them.
    fw::Ref<fw::RecordSet> rs = db->SQLSelect(
        "SELECT count(*) FROM Docs WHERE Doctyp = ? AND trim(Nummer) = ?", fw::String("Lieferschein"), fw::Str(number));
    if (!rs || db->Error()) {
      ZOVShared::DisplaydatabaseError(false);
      return false;
    }
    used = rs->IdxField(1)->Int64Value() > 0;
  }
  if (used) {
    fw::MsgBox("Die Nummer " + fw::Str(number) + " ist schon vergeben oder kleiner als der Zähler der Lieferscheine (" +
               fw::Str(last) + "). Nächste freie Nummer: " + fw::Str(next) + ".");
    numberField.SetFocus();
    return false;
  }
  const ExpressAmounts a = ExpressAmounts::Read(Get<fw::TextField>("txtM").Text(),
                                                Get<fw::TextField>("txtPreisinkl").Text(),
                                                Get<fw::TextField>("txtIva").Text(), Get<fw::TextField>("txtGesamt").Text());
  // Computed only to be shown in the message; Agree makes the decision. For 40 x 1.25 the message
  // names 50 beside the amount that was typed.
  const double computed = a.quantity * a.grossPrice;
  if (!a.Agree()) {
    fw::MsgBox("Betrag, Preis und Menge passen nicht zusammen: " + FormatQuantity(a.quantity) + " x " +
               FormatAmount(a.grossPrice, true, false) + " ergibt " + FormatAmount(computed, false, false) +
               ", eingegeben ist " + FormatAmount(a.grossAmount, false, false) +
               ". Bitte korrigieren (eine geleerte Menge wird berechnet).");
    // The quantity is the value to empty: with amount and price in place, Return in another amount
    // field computes it again.
    Get<fw::TextField>("txtM").SetFocus();
    return false;
  }
  return true;
}

// Stores counter, article, document head, entry and stock in one transaction, so either all of
// them change or none does. It returns true only after the commit, and the page then still shows
// the note for printing.
bool Dokucontrol::SavenewDataexpress(bool forInvoice) {
  fw::ComboBox& article = Get<fw::ComboBox>("cboArtikel");
  if (fw::Trim(article.Text()).IsEmpty()) {
    ShowErrorBox("Fehlende Eingabe!", "Achtung! Es fehlt ein Artikelname!");
    return false;
  }
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  if (!db) return false;
  fw::TextField& articleID = Get<fw::TextField>("txtArtikelID");
  // Kept because the field may receive the ID of an article that a rollback removes again. On
  // failure the old text is put back.
  const fw::String shownArticleID = articleID.Text();
  const fw::String number = Get<fw::TextField>("txtNummer").Text();
  const fw::String dateText = Get<fw::TextField>("txtDatenew").Text();
  const fw::String clientID = fw::Trim(Get<fw::TextField>("txKundeID").Text());
  const ExpressAmounts a = ExpressAmounts::Read(Get<fw::TextField>("txtM").Text(),
                                                Get<fw::TextField>("txtPreisinkl").Text(),
                                                Get<fw::TextField>("txtIva").Text(), Get<fw::TextField>("txtGesamt").Text());
  fw::Ref<fw::Date> date;
  if (!fw::ParseDate(dateText, date) || !date) {
    // Called only for its message, so the user learns why the save stopped.
    CheckDateText(dateText, true);
    return false;
  }
  const fw::String invoiceFlag = forInvoice ? "1" : "0";
  // The texts are made once and used for the head, the entry and the article, so all three tables
  // receive the same rounded figures.
  const fw::String netPrice = a.NetPriceText();
  const fw::String grossPrice = FormatAmount(a.grossPrice, true, false);
  const fw::String quantity = FormatQuantity(a.quantity);
  const fw::String netAmount = a.NetAmountText();

  bool stored = false;
  {
    fw::Transaction t(*db);
    auto write = [&]() -> bool {
      // Without a running transaction the writes below could not be taken back together, so
      // nothing is written.
      if (!t.Active()) {
        ZOVShared::DisplaydatabaseError(false);
        return false;
      }
      // SaveDocNumber and the article routines show their own failures.
      if (!SaveDocNumber(number, "Lieferschein", "", "", false, false)) return false;
      bool articleFailed = false;
      // An empty result has two meanings, an article that existed already or a failure. The
      // separate flag tells them apart.
      const fw::String created = SavenewArtikel(a.NetPrice(), a.grossPrice, "", &articleFailed);
      if (articleFailed) return false;
      // The entry further down takes its ArtikelID from this field, so the new ID must be there
      // first.
      if (!created.IsEmpty()) articleID.SetText(created);

      fw::DatabaseRecord head;
      head.SetColumn("Nummer", fw::Trim(number));
      head.SetColumn("Datum", dateText);
      head.SetColumn("Beginntransport", dateText + " " + Get<fw::TextField>("txtTimenew").Text());
      head.SetColumn("Kunde", ClientAddressLines(static_cast<std::int32_t>(fw::Val(clientID))));
      head.SetColumn("KundeID", clientID);
      head.SetColumn("Jahr", fw::Str(date->Year()));
      head.SetColumn("Monat", fw::Str(date->Month()));
      // An express note has a single entry and so a single rate: the base amount of the first rate
      // is also the net total. The gross amount goes to totale.
      head.SetColumn("grundbetrag1", netAmount);
      head.SetColumn("ivasatz1", a.RateText());
      head.SetColumn("gesamtbetrag", netAmount);
      head.SetColumn("totale", FormatAmount(a.grossAmount, false, false));
      head.SetColumn("Doctyp", "Lieferschein");
      head.SetColumn("forinvoice", invoiceFlag);
      head.SetBooleanColumn("Bezahlt", false);
      head.SetColumn("Erfasst", date->ShortDate() + " " + date->ShortTime());
      head.SetColumn("Mitarbeiter", "");
      head.SetColumn("Etikett", forInvoice ? "Zu Fakturieren" : "Nur für Kontoauszug");
      head.SetColumn("Gedruckt", date->ShortDate());
      if (!db->InsertRecord("Docs", head)) {
        ZOVShared::DisplaydatabaseError(false);
        return false;
      }
      // Read directly after the head is inserted; the next insert would replace it. RefID ties the
      // entry to its head through this value.
      const std::int64_t headID = db->LastRowID();

      fw::DatabaseRecord row;
      row.SetColumn("RefID", fw::Str(headID));
      row.SetColumn("KundeID", clientID);
      row.SetColumn("Datum", dateText);
      row.SetColumn("ArtikelID", articleID.Text());
      row.SetColumn("Artikel", article.Text());
      row.SetColumn("Menge", quantity);
      row.SetColumn("Einzelpreis", netPrice);
      row.SetColumn("Iva", a.RateText());
      row.SetColumn("Preisinkl", grossPrice);
      row.SetColumn("Gesamt", netAmount);
      row.SetColumn("Gesamtinkl", FormatThreeDecimals(a.grossAmount));
      row.SetColumn("DDT", "");
      row.SetColumn("DDTFahrzeug", Get<fw::ComboBox>("cboFahrzeug").Text());
      row.SetColumn("forinvoice", invoiceFlag);
      if (!db->InsertRecord("Docentries", row)) {
        ZOVShared::DisplaydatabaseError(false);
        return false;
      }
      // Comes after SavenewArtikel, which has already set the prices; this call adds the stock
      // movement. It needs to know whether the article is new, because a new one has no earlier
      // stock.
      if (!SavenewArtikelExpress(article.Text(), quantity, netPrice, a.RateText(), grossPrice, date->ShortDate(),
                                 !created.IsEmpty()))
        return false;
      if (!t.Commit()) {
        ZOVShared::DisplaydatabaseError(false);
        return false;
      }
      return true;
    };
    try {
      stored = write();
    } catch (const std::exception&) {
      stored = false;
      fw::MsgBox("Fehler beim Speichern!");
    }
    // Covers each early return and the exception. The counter and a newly created article go back
    // together with the document.
    if (!stored) t.Rollback();
  }
  if (!stored) {
    articleID.SetText(shownArticleID);
    return false;
  }
  fw::Beep();
  // The list is rebuilt with no row selected; the page keeps the note, which
  // the receipt still reads: rebuilding the list empties every input of the
  // view, so the page's fields are put back afterwards.
  std::vector<std::pair<fw::TextField*, fw::String>> fields;
  for (const char* name : {"txKundeID", "txtArtikelID", "txtDatenew", "txtGesamt", "txtIva", "txtM", "txtPreisinkl",
                           "txtTimenew", "txtNummer", "txtCodesuche"}) {
    fw::TextField& f = Get<fw::TextField>(name);
    fields.emplace_back(&f, f.Text());
  }
  fw::TextArea& info = Get<fw::TextArea>("txtinfo");
  const fw::String infoText = info.Text();
  fw::ComboBox& vehicle = Get<fw::ComboBox>("cboFahrzeug");
  const fw::String articleText = article.Text(), vehicleText = vehicle.Text();
  // The flag is put back to its earlier value and not simply to false, because a caller may
  // already have set it.
  const bool updating = Updating;
  Updating = true;
  LoadDoks("", false, SearchQuery());
  Updating = updating;
  // Values are written back through the pointers collected before LoadDoks. PrintonPOS, which may
  // follow, reads these fields.
  for (auto& [field, text] : fields) field->SetText(text);
  info.SetText(infoText);
  article.SetText(articleText);
  vehicle.SetText(vehicleText);
  return true;
}

// Leaves the client's ID in txKundeID. That is harmless to a later note, as Groupnew is disabled
// after this and TakeOverExpressClient sets the ID again.
void Dokucontrol::Felderdelete() {
  for (const char* name : {"txtArtikel", "txtArtikelID", "txtDate", "txtDateArtikel", "txtDatenew", "txtGesamt",
                           "txtIva", "txtM", "txtName", "txtPreisinkl", "txtTimenew"})
    Get<fw::TextField>(name).SetText("");
  Get<fw::TextArea>("txtinfo").SetText("");
  Get<fw::ComboBox>("cboArtikel").SetText("");
  Get<fw::ComboBox>("cboFahrzeug").SetText("");
  Get<fw::TextField>("txtNummer").SetText("");
  Get<fw::TextField>("txtCodesuche").SetText("");
}

// ---- articles ----------------------------------------------------------------------

fw::String Dokucontrol::SavenewArtikel(double net, double gross, const fw::String& name, bool* failed) {
  if (failed) *failed = false;
  // An empty name stands for the article shown on the express page; the rate and date come from
  // that page in either case.
  const fw::String article = name.IsEmpty() ? Get<fw::ComboBox>("cboArtikel").Text() : name;
  const fw::String price = FormatAmount(net, true, false);
  const fw::String rate = Get<fw::TextField>("txtIva").Text();
  const fw::String grossPrice = FormatAmount(gross, true, false);
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  // Sets the caller's flag, shows the messages and returns the empty text, so every failing step
  // can end with one return.
  auto fail = [&]() {
    if (failed) *failed = true;
    fw::MsgBox("Fehler beim Speichern des Artikel");
    ZOVShared::DisplaydatabaseError(true);
    return fw::String();
  };
  if (!db) return fail();
  fw::Ref<fw::RecordSet> rs = db->SQLSelect("SELECT ID FROM Artikel WHERE Artikel = ?", article);
  if (!rs || db->Error()) return fail();
  // The name identifies the article. A known one takes over the note's prices and rate, and the
  // empty result says that no article was created.
  if (!rs->EOF()) {
    const std::int64_t id = rs->IdxField(1)->Int64Value();
    rs->Close();
    if (!db->SQLExecute("UPDATE Artikel SET Preis = ?, Mwst = ?, Preismit = ? WHERE ID = ?", price, rate, grossPrice,
                        id))
      return fail();
    return fw::String();
  }
  fw::DatabaseRecord row;
  row.SetColumn("Artikel", article);
  row.SetColumn("Preis", price);
  row.SetColumn("Mwst", rate);
  row.SetColumn("Preismit", grossPrice);
  row.SetColumn("Data", Get<fw::TextField>("txtDatenew").Text());
  if (!db->InsertRecord("Artikel", row)) return fail();
  // The new row's ID, read right after the insert. SavenewDataexpress puts it into the page and
  // into the entry.
  return fw::Str(db->LastRowID());
}

bool Dokucontrol::SavenewArtikelExpress(const fw::String& name, const fw::String& quantity, const fw::String& net,
                                        const fw::String& rate, const fw::String& gross, const fw::String& date,
                                        bool created) {
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  auto fail = [&]() {
    fw::MsgBox("Fehler beim Speichern des Artikel");
    ZOVShared::DisplaydatabaseError(true);
    return false;
  };
  // Within a save the article is normally found, because SavenewArtikel has written it in the same
  // transaction. The insert at the end serves a name that has no row.
  if (!db) return fail();
  const double moved = AmountValue(quantity);
  fw::Ref<fw::RecordSet> rs = db->SQLSelect("SELECT ID, NoLager, Lager FROM Artikel WHERE Artikel = ?", name);
  if (!rs || db->Error()) return fail();
  if (!rs->EOF()) {
    const std::int64_t id = rs->IdxField(1)->Int64Value();
    // NoLager is stored as a negative, so it is turned round here.
    const bool keepsStock = !rs->IdxField(2)->BooleanValue();
    fw::String stock = rs->IdxField(3)->StringValue();
    rs->Close();
    // The note moves stock as every delivery note does: only while the type
    // moves stock, and never for an article that keeps none.
    bool ok = false;
    bool movesStock = dokucontrol::TypeMovesStock(*db, "Lieferschein", ok);
    // ok tells a failed look-up from a type that does not move stock. Treating both as false would
    // store the note without its stock movement.
    if (!ok) return fail();
    if (created) stock = "";  // made by this save: its stock starts as a created article's does
    else movesStock = movesStock && keepsStock;
    // A delivery takes goods out, so the change is passed as a negative: a quantity of 40 gives
    // -40. Without a movement the statement leaves Lager out, and the stored stock is not touched.
    bool stored = movesStock ? db->SQLExecute("UPDATE Artikel SET Lager = ?, Preis = ?, Mwst = ?, Preismit = ? "
                                              "WHERE ID = ?",
                                              MovedStock(stock, -moved), net, rate, gross, id)
                             : db->SQLExecute("UPDATE Artikel SET Preis = ?, Mwst = ?, Preismit = ? WHERE ID = ?", net,
                                              rate, gross, id);
    return stored || fail();
  }
  bool ok = false;
  const bool movesStock = dokucontrol::TypeMovesStock(*db, "Lieferschein", ok);
  if (!ok) return fail();
  fw::DatabaseRecord row;
  row.SetColumn("Artikel", name);
  // Starts from an empty stock, as for an article made by this save. If the type moves no stock
  // the column is not set at all.
  if (movesStock) row.SetColumn("Lager", MovedStock("", -moved));
  row.SetColumn("Preis", net);
  row.SetColumn("Mwst", rate);
  row.SetColumn("Preismit", gross);
  row.SetColumn("Data", date);
  return db->InsertRecord("Artikel", row) || fail();
}
