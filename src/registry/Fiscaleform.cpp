/*
 * Collects name, birth date, sex and birth municipality and computes the tax code from them. The
 * municipality comes from the modal picker through shared ZOVShared fields: its name goes into the
 * disabled txtgemeinde, its code into the hidden txtort, and the calculation uses the code.
 * Calculating first checks that nothing is missing, then that the date exists; a failed check
 * returns early, so a number already shown and shared stays as it was.
 */
#include "registry/Fiscaleform.h"

#include <cctype>
#include <string>

#include "common/WindowStyle.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/FormBuilder.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "registry/CodiceFiscale.h"
#include "registry/Comuneform.h"
#include "runtime/MessageBox.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 40, 83, 122, 20, "LT", -1, "Vorname", {{"TextAlign", 3}}},
    {"txtVorname", -1, "TextField", nullptr, 0, 174, 82, 250, 22, "LT", 0, "", {{"Mask", ">"}}},
    {"Label2", -1, "Label", nullptr, 0, 40, 115, 122, 20, "LT", -1, "Nachname", {{"TextAlign", 3}}},
    {"txtNachname", -1, "TextField", nullptr, 0, 174, 113, 250, 22, "LT", 1, "", {{"Mask", ">"}}},
    {"Label3", -1, "Label", nullptr, 0, 40, 147, 122, 20, "LT", -1, "Geburtsdatum", {{"TextAlign", 3}}},
    {"txtgeb", -1, "TextField", nullptr, 0, 174, 145, 110, 22, "LT", 2, "", {{"Mask", "99/99/9999"}}},
    {"Label4", -1, "Label", nullptr, 0, 40, 180, 122, 20, "LT", -1, "Geburtsort", {{"TextAlign", 3}}},
    {"txtort", -1, "TextField", nullptr, 0, 486, 179, 64, 22, "LT", -1, "", {{"Visible", false}, {"ReadOnly", true}}},
    {"btsearch", -1, "PushButton", nullptr, 0, 377, 178, 80, 20, "LT", 3, "Suchen", {}},
    {"chkMann", -1, "RadioButton", nullptr, 0, 174, 221, 100, 20, "LT", 4, "Mann", {{"Value", true}}},
    {"chkFrau", -1, "RadioButton", nullptr, 0, 286, 221, 71, 20, "LT", 5, "Frau", {}},
    {"cnvVerlauf1", -1, "ActionBar", nullptr, 0, -2, 0, 602, 61, "LT", -1, nullptr,
     {{"HeaderText", "Berechnung Steuernummer"}, {"HeaderTextHeight", 15}, {"NextX", 5}, {"Border", true},
      {"HeaderCenter", false}, {"Resizeable", false}, {"ActionBar", false}, {"Flat", false}, {"Typ", 0},
      {"RowTextHeight", 0}}},
    {"Line1", -1, "Line", nullptr, 0, 32, 262, 534, 1, "LT", -1, nullptr, {}},
    {"Label5", -1, "Label", nullptr, 0, 62, 274, 100, 20, "LT", -1, "Steuernummer", {}},
    {"txtnummer", -1, "TextField", nullptr, 0, 174, 273, 191, 22, "LT", 6, "", {{"ReadOnly", true}}},
    {"btcalc", -1, "PushButton", nullptr, 0, 277, 360, 147, 20, "LT", 7, "Berechne", {}},
    {"btclose", -1, "PushButton", nullptr, 0, 436, 360, 130, 20, "LT", 8, "OK", {{"Cancel", true}}},
    {"Label6", -1, "Label", nullptr, 0, 62, 221, 100, 20, "LT", -1, "Geschlecht", {{"TextAlign", 3}}},
    {"txtgemeinde", -1, "TextField", nullptr, 0, 174, 178, 188, 22, "LT", -1, "", {{"Enabled", false}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btsearch, Action, &Fiscaleform::btsearch_Action),
    FW_ON(btcalc, Action, &Fiscaleform::btcalc_Action),
    FW_ON(btclose, Action, &Fiscaleform::btclose_Action),
};

// Day, month and year of a text of the form DD?MM?YYYY (the same separator
// twice, any non-digit), as a date that exists; false otherwise.
bool ReadBirthDate(const fw::String& text, fw::Ref<fw::Date>& out) {
  // The length test runs first, so positions 2 and 5 exist when they are read. It counts UTF-8
  // bytes, so a separator of more than one byte fails. The cast to unsigned char is needed because
  // isdigit is undefined for most negative values.
  const std::string s = fw::Trim(text).Utf8();
  if (s.size() != 10 || s[2] != s[5] || std::isdigit(static_cast<unsigned char>(s[2]))) return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(s[static_cast<std::size_t>(i)]))) return false;
  // Puts dots in place of the separator, so ParseDate gets one form whatever was typed:
  // "31/12/1980" becomes "31.12.1980". "31/02/1980" passes the digit tests and is turned down by
  // ParseDate.
  const fw::String canonical = fw::String(s.substr(0, 2) + "." + s.substr(3, 2) + "." + s.substr(6, 4));
  return fw::ParseDate(canonical, out);
}

}  // namespace

Fiscaleform::Fiscaleform() {
  SetTitle("Berechnung Steuernummer");
  SetWidth(600);
  SetHeight(400);
  SetResizeable(true);
  SetFrame(1);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
  // Has to follow BuildForm, which creates the field.
  txtnummer().SetBackColor(fw::Color::RGB(0xFF, 0xFF, 0x99));
}

Fiscaleform::~Fiscaleform() = default;

fw::TextField& Fiscaleform::txtVorname() const { return Get<fw::TextField>("txtVorname"); }
fw::TextField& Fiscaleform::txtNachname() const { return Get<fw::TextField>("txtNachname"); }
fw::TextField& Fiscaleform::txtgeb() const { return Get<fw::TextField>("txtgeb"); }
fw::TextField& Fiscaleform::txtort() const { return Get<fw::TextField>("txtort"); }
fw::TextField& Fiscaleform::txtgemeinde() const { return Get<fw::TextField>("txtgemeinde"); }
fw::TextField& Fiscaleform::txtnummer() const { return Get<fw::TextField>("txtnummer"); }
fw::PushButton& Fiscaleform::btsearch() const { return Get<fw::PushButton>("btsearch"); }
fw::PushButton& Fiscaleform::btcalc() const { return Get<fw::PushButton>("btcalc"); }
fw::PushButton& Fiscaleform::btclose() const { return Get<fw::PushButton>("btclose"); }
fw::RadioButton& Fiscaleform::chkMann() const { return Get<fw::RadioButton>("chkMann"); }
fw::RadioButton& Fiscaleform::chkFrau() const { return Get<fw::RadioButton>("chkFrau"); }

void Fiscaleform::Event_Open() {
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
}

void Fiscaleform::btsearch_Action(fw::PushButton&) {
  fw::New<Comuneform>()->ShowModal();
  // An empty name means the picker was left without a choice; the municipality picked earlier then
  // stays.
  if (ZOVShared::ComuneName.IsEmpty()) return;
  // Name and code are set together, so the place on display is the one that enters the number.
  txtgemeinde().SetText(ZOVShared::ComuneName);
  txtort().SetText(ZOVShared::ComuneCode);
}

void Fiscaleform::btcalc_Action(fw::PushButton&) {
  // What the code needs and is not there is said, in the window's order.
  fw::String missing;
  // Adds a separator from the second missing item on: without first name and municipality the text
  // becomes "Vorname, Geburtsort".
  auto need = [&](bool absent, const char* what) {
    if (absent) missing += fw::String(missing.IsEmpty() ? "" : ", ") + what;
  };
  need(txtVorname().Text().IsEmpty(), "Vorname");
  need(txtNachname().Text().IsEmpty(), "Nachname");
  need(txtgeb().Text().IsEmpty(), "Geburtsdatum");
  // Tests the hidden code, not the visible name, because the code is what the calculation needs.
  need(fw::Len(txtort().Text()) < 4, "Geburtsort");
  if (!missing.IsEmpty()) {
    ShowErrorBox("Für die Steuernummer fehlt: " + missing + ".",
                 fw::Len(txtort().Text()) < 4 ? fw::String("Den Geburtsort wählen Sie mit \"Suchen\".") : fw::String(),
                 this);
    return;
  }
  // The two radio buttons carry one fact, so chkMann alone decides. With "F" the day counts 40
  // more: a woman born on the 5th gets 45.
  const fw::String sex = chkMann().Value() ? "M" : "F";
  fw::Ref<fw::Date> birth;
  // Checks the pointer too, since birth is dereferenced below.
  if (!ReadBirthDate(txtgeb().Text(), birth) || !birth) {
    ShowErrorBox("Datum falsch!", "", nullptr);
    return;
  }
  // Surname comes before first name, the reverse of the order in the window; both are the same
  // type, so a swap would compile and give a wrong number.
  txtnummer().SetText(CalcCodiceFiscale(txtNachname().Text(), txtVorname().Text(), *birth, sex, txtort().Text()));
  ZOVShared::CodiceFiscaleResult = txtnummer().Text();
}

// Leaves CodiceFiscaleResult alone, so the last number computed is still there after the window
// has closed.
void Fiscaleform::btclose_Action(fw::PushButton&) { Close(); }
