// The data-field catalogue and the field chooser: a catalogue answers for
// the domains loaded into it (fields offered by use, captions, references
// written with captions) and nothing otherwise; the chooser offers the
// domains asked for, in its fixed order, and returns the placeholder of the
// chosen field, which with the system's empty catalogue is always "".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/CNamedValues.h"
#include "controls/CSettingsStream.h"
#include "controls/DialogRoutines.h"
#include "controls/btnPushButton.h"
#include "controls/lstListBox.h"
#include "controls/lstPopup.h"
#include "designer/CFelder.h"
#include "designer/dlgChoice_Felder.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs PairsOf(const fw::Ref<CNamedValues>& list) {
  Pairs out;
  for (int i = 0; list && i <= list->Last(); ++i)
    out.emplace_back(list->Name(i).Utf8(), list->Value(i).StringValue().Utf8());
  return out;
}

// A catalogue filled as whoever fills it would: domains in lower case.
fw::Ref<CFelder> Catalogue() {
  auto store = fw::New<CSettingsStream>();
  store->SetStream(
      "[adresse]\n"
      "name=Name=F=Familienname\n"
      "vorname=Vorname\n"
      "ort==!F=(Wohnort)\n"
      "plz=Postleitzahl=xy\n"
      "tel=Telefon=!q=privat=mit Vorwahl\n"
      "sel=[adresse.sel.g] Telefon=f\n"
      "[leer]\n");
  auto felder = fw::New<CFelder>();
  felder->CreateFields();
  felder->LoadDomain(*store, "adresse");
  felder->LoadDomain(*store, "leer");
  felder->LoadDomain(*store, "fehlt");
  return felder;
}

TEST(FieldCatalogue, OffersFieldsByUseWithCaptionsAndComments) {
  fw::Ref<CFelder> felder = Catalogue();
  // Every use: the stored list itself, in reverse order of definition.
  fw::Ref<CNamedValues> stored = felder->Liste("adresse", "", false, false);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored.get(), felder->Liste("ADRESSE", "", false, false).get());
  EXPECT_EQ(PairsOf(stored), (Pairs{{"sel", "[adresse.sel.g] Telefon"},
                                    {"tel", "Telefon"},
                                    {"plz", "Postleitzahl"},
                                    {"ort", "ort"},
                                    {"vorname", "Vorname"},
                                    {"name", "Name"}}));
  // The use "F": empty flags, flags with F, flags with "!" and without F.
  EXPECT_EQ(PairsOf(felder->Liste("Adresse", "F", true, true)),
            (Pairs{{"adresse.name", "Name  (Familienname)"},
                   {"adresse.vorname", "Vorname"},
                   {"adresse.tel", "Telefon  (privat=mit Vorwahl)"},
                   {"adresse.sel", "[adresse.sel.g] Telefon"}}));
  // A comment in parentheses is not put in a second pair.
  EXPECT_EQ(PairsOf(felder->Liste("adresse", "", false, true))[2], (std::pair<std::string, std::string>{"ort", "ort  (Wohnort)"}));
  // With a term solver the placeholders in captions become words.
  felder->Data = fw::New<cData>();
  EXPECT_EQ(PairsOf(felder->Liste("adresse", "F", false, false)).back().second, "Schule/Geschäft Telefon");
  EXPECT_EQ(felder->Caption("adresse", "sel").Utf8(), "Schule/Geschäft Telefon");
  // Domains without fields.
  EXPECT_FALSE(felder->Liste("leer", "", false, false));
  EXPECT_FALSE(felder->Liste("fehlt", "F", true, true));
}

TEST(FieldCatalogue, CaptionsAndMappingsOfReferences) {
  fw::Ref<CFelder> felder = Catalogue();
  const std::pair<const char*, const char*> captions[] = {
      {"plz", "Postleitzahl"}, {"ort", "ort"}, {"PLZ", "Postleitzahl"}, {"fehlt", ""}};
  for (const auto& [field, caption] : captions) EXPECT_EQ(felder->Caption("Adresse", field).Utf8(), caption) << field;
  const std::pair<const char*, const char*> mappings[] = {
      {" Adresse.PLZ ", "adresse.plz"},
      {"adresse.Post-leitzahl", "adresse.plz"},
      {"ADRESSE.tele fon", "adresse.tel"},
      {"adresse.Unbekannt", "adresse.unbekannt"},
      {"Schule.Name", "schule.name"},
      {"adresse", "adresse"},
      {"   ", ""},
  };
  for (const auto& [ref, mapped] : mappings) EXPECT_EQ(felder->Mapping(ref).Utf8(), mapped) << ref;
  // A new catalogue knows no domain.
  auto empty = fw::New<CFelder>();
  empty->Load();
  EXPECT_FALSE(empty->Liste("adresse", "", false, false));
  EXPECT_EQ(empty->Caption("adresse", "plz").Utf8(), "");
  EXPECT_EQ(empty->Mapping(" Adresse.PLZ").Utf8(), "adresse.plz");
  cData solver;
  EXPECT_EQ(solver.Solve("[adresse.sel.g]/[adresse.sel.p]; [ADRESSE.SEL.G] [adresse.sel.p]", "x").Utf8(),
            "Schule/Geschäft/Privat; Schule/Geschäft Privat");
  EXPECT_EQ(solver.Begriff("Telefon").Utf8(), "Telefon");
}

std::vector<std::string> Captions(const lstPopup& p) {
  std::vector<std::string> out;
  for (int i = 0; i < p.ListCount(); ++i) out.push_back(p.List(i).Utf8());
  return out;
}

TEST(FieldChooser, OffersTheDomainsAskedForInItsOrderAndReturnsNothingWithoutFields) {
  fw::testing::Enable();
  auto parent = fw::New<fw::Window>();
  parent->Show();
  struct Case {
    const char* domains;
    std::vector<std::string> offered;
    const char* selected;
  };
  const Case cases[] = {
      {"klasse", {"Klasse", "Semester"}, "Klasse"},
      {"schueler", {"Klasse", "Schüler", "Semester", "Zeugnis"}, "Schüler"},
      {"",
       {"Adresse", "Arbeitsgruppe", "Klasse", "Schüler", "Schulfach", "Semester", "Lernkontrolle", "Resultate",
        "Zeugnis"},
       "Adresse"},
      {"fach;adresse", {"Adresse", "Schulfach"}, "Schulfach"},
      {"weiteres;zeugnis;klasse", {"Klasse", "Zeugnis"}, "Klasse"},
      {"weiteres", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.domains);
    std::vector<std::string> offered;
    std::string selected;
    int rows = -1;
    Expect::Modal<dlgChoice_Felder>([&](dlgChoice_Felder& d) {
      EXPECT_EQ(d.Title().Utf8(), "Feld einfügen");
      offered = Captions(d.lstDomain());
      selected = d.lstDomain().Text().Utf8();
      rows = d.lstFields().ListCount();
      EXPECT_TRUE(d.lstFields().HasFocus());
      d.btnOK().Push();
    });
    EXPECT_EQ(ChooseDomainField(c.domains, parent.get()).Utf8(), "");
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(rows, 0);
    // OK without a row: confirmed, but no field handed back.
    EXPECT_EQ(DialogResult, 1);
    EXPECT_EQ(DialogValues->PosOfName("field"), -1);
    EXPECT_EQ(DialogValues->ValueOfName("domaine").StringValue().Utf8().rfind(c.domains, 0), 0u);
  }
  // Without the shared list (no designer window opened it yet) the chooser
  // makes one rather than failing.
  DialogValues = nullptr;
  Expect::Modal<dlgChoice_Felder>([&](dlgChoice_Felder& d) { d.btnOK().Push(); });
  EXPECT_EQ(ChooseDomainField("klasse", parent.get()).Utf8(), "");
  ASSERT_TRUE(DialogValues);
  EXPECT_EQ(DialogValues->ValueOfName("domaine").StringValue().Utf8(), "klasse;semester;weiteres");
  // The standard button row; Escape cancels.
  Expect::Modal<dlgChoice_Felder>([&](dlgChoice_Felder& d) {
    EXPECT_EQ(d.btnOK().Caption().Utf8(), "&OK");
    EXPECT_EQ(d.btnCancel().Caption().Utf8(), "Abbre&chen");
    EXPECT_EQ(d.btnOK().Left(), 290);
    EXPECT_EQ(d.btnCancel().Left(), 180);
    EXPECT_EQ(d.btnOK().Width(), 100);
    Sim::Key(d, fw::String::FromCodePoint(27));
  });
  EXPECT_EQ(ChooseDomainField("adresse", parent.get()).Utf8(), "");
  EXPECT_EQ(DialogResult, 0);
  EXPECT_EQ(Expect::PendingModals(), 0);
  parent->Close();
}

}  // namespace
