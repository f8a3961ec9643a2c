// One database whose documents were written under de_DE ("19.12.2026") and
// under it_IT ("19/12/2026"), opened under de_DE, it_IT and C.UTF-8: the due
// list, the document list and the client's statement list the same
// documents with the same marks, years and sums, every date shown in the
// running system's short form.
#include "common/DateNumberFormat.h"
#include "common/DateTexts.h"
#include "controls/PSButton.h"
#include "controls/btnPushButton.h"
#include "documents_view_fixture.h"
#include "fw/Canvas.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Picture.h"
#include "fw/TextField.h"
#include "fw/Locale.h"
#include "fw/PushButton.h"
#include "fw/ReportDocument.h"
#include "fw/testing_print.h"
#include "printing/PrintSettings.h"
#include "printing/Previewform.h"
#include "printing/ReportViewer.h"

namespace doctest {
namespace {

class DateLocales : public ViewTest {
 protected:
  void BeforeOpen() override {
    fw::Clock::SetOverride(fw::Date(2026, 12, 20, 12, 0, 0));
    PrintSettings::PrinterSetupString = "";
    // Client S90: an invoice of each locale, both overdue; one due next
    // year (written under it_IT); one of 2025 paid, its dates with "-".
    const char* rows[][8] = {
        {"9101", "2026", "12", "01.12.2026", "19.12.2026", "", "0", "10,00"},
        {"9102", "2026", "12", "02/12/2026", "19/12/2026", "", "0", "20.50"},
        {"9103", "2026", "12", "04/12/2026", "10/01/2027", "", "0", "5,25"},
        {"9104", "2025", "11", "03-11-2025", "03-12-2025", "05-12-2025", "1", "7,00"},
    };
    for (const auto& r : rows)
      ASSERT_TRUE(ZOVShared::DataDB->SQLExecute(
          "INSERT INTO Docs (ID, KundeID, Kunde, jahr, monat, Datum, Faellig, bezahltam, Bezahlt, Doctyp, Nummer, "
          "totale, gesamtbetrag) VALUES (?, 'S90', 'Anna Berger', ?, ?, ?, ?, ?, ?, 'Rechnung', ?, ?, ?)",
          String(r[0]), String(r[1]), String(r[2]), String(r[3]), String(r[4]), String(r[5]),
          std::int64_t(r[6][0] - '0'), String(r[0]), String(r[7]), String(r[7])));
  }
  void TearDown() override {
    PrintSettings::PrinterSetupString = "";
    ViewTest::TearDown();
    fw::Locale::Reset();
    ResetSeparatorCaches();
  }
  static void UseLocale(const char* name) {
    ASSERT_TRUE(fw::Locale::Override(name)) << name;
    ResetSeparatorCaches();
  }
  // "dd<sep>mm<sep>yyyy" written with the running system's separator.
  static std::string Shown(const char* dottedDate) {
    return fw::ReplaceAll(String(dottedDate), ".", DisplayDateSeparator()).Utf8();
  }
  // The rows of the record list for the documents 9101 to 9104: title and
  // mark, in list order.
  std::vector<std::string> Listed(const char* section) {
    View().SelTyp = section;
    View().LoadDoks("", false, {});
    std::vector<std::string> out;
    fw::Listbox& list = View().DokListe();
    for (int i = 0; i < list.ListCount(); ++i)
      if (fw::Left(View().RowKey(i).id, 3) == String("910"))
        out.push_back(list.Cell(i, 0).Utf8() + " | " + list.Cell(i, 3).Utf8());
    return out;
  }
  // The statement of client S90 over every year, as the preview shows it.
  fw::Ref<fw::ReportDocument> Statement() {
    Get<fw::Label>("KundenID").SetText("S90");
    for (const char* chooser : {"pstyp", "psJahr", "psMonat", "psBezahlt"}) Get<PSButton>(chooser).SetCaption("Alle");
    Get<PSButton>("psAuswahl").SetCaption("Dokumente - Auswahl");
    fw::Ref<fw::ReportDocument> shown;
    Expect::PageSetup(true);
    Expect::Modal<Previewform>([&](Previewform& w) {
      shown = w.ReportViewer1().Document();
      w.btnPushButton1().Push();
    });
    View().CreateReport();
    PrintSettings::PrinterSetupString = "";
    return shown;
  }
};

TEST_F(DateLocales, DueListDocumentListAndStatementAreTheSameUnderEveryLocale) {
  for (const char* locale : {"de_DE.UTF-8", "it_IT.UTF-8", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    UseLocale(locale);
    // Newest first; the paid invoice is not due.
    EXPECT_EQ(Listed("Fälligkeiten"),
              (std::vector<std::string>{"9103 - Rechnung - fällig am " + Shown("10.01.2027") + " | NoPay",
                                        "9102 - Rechnung - fällig am " + Shown("19.12.2026") + " | OutPay",
                                        "9101 - Rechnung - fällig am " + Shown("19.12.2026") + " | OutPay"}));
    // The invoices of the working year 2026, newest first.
    window_->year = 2026;
    EXPECT_EQ(Listed("Rechnung"),
              (std::vector<std::string>{"9103 - Rechnung - " + Shown("04.12.2026") + " | NoPay",
                                        "9102 - Rechnung - " + Shown("02.12.2026") + " | OutPay",
                                        "9101 - Rechnung - " + Shown("01.12.2026") + " | OutPay"}));
    window_->year = 2015;

    fw::Ref<fw::ReportDocument> statement = Statement();
    ASSERT_TRUE(statement);
    EXPECT_EQ(Printed(statement, "Field12"), "9101,9102,9103,9104");
    EXPECT_EQ(Printed(statement, "Field16"), "2026,2025");
    EXPECT_EQ(Printed(statement, "Field8"), Shown("01.12.2026") + "," + Shown("02.12.2026") + "," +
                                                Shown("04.12.2026") + "," + Shown("03.11.2025"));
    EXPECT_EQ(Printed(statement, "Field6"), Shown("19.12.2026") + "," + Shown("19.12.2026") + "," +
                                                Shown("10.01.2027") + "," + Shown("03.12.2025"));
    EXPECT_EQ(Printed(statement, "Field9"), Shown("05.12.2025"));
    const std::string dec = DecimalSeparator().Utf8();
    EXPECT_EQ(Printed(statement, "Field4"), "35" + dec + "75,7" + dec + "00");
  }
}

// A document written under it_IT shows its dates under de_DE as the lists
// do: the header strip beside its number and the information lines ("...
// erstellt am: ", due and paid dates) draw them as they draw the same dates
// written in the system's form. The fields keep the texts as stored.
TEST_F(DateLocales, ADocumentShowsItsDatesInTheSystemsForm) {
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute(
      "UPDATE Docs SET Erfasst = '02/12/2026 00:21:42', bezahltam = '20/12/2026' WHERE ID = 9102"));
  window_->year = 2026;
  auto painted = [&](fw::Canvas& canvas, int w, int h) {
    fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(w, h, 32);
    pic->Graphics()->SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
    pic->Graphics()->FillRect(0, 0, w, h);
    if (&canvas == &View().Invoiceheader()) View().Invoiceheader_Paint(canvas, *pic->Graphics());
    else View().InfoCanvas_Paint(canvas, *pic->Graphics());
    return pic;
  };
  auto same = [](fw::Picture& a, fw::Picture& b) {
    for (int y = 0; y < a.Graphics()->Height(); ++y)
      for (int x = 0; x < a.Graphics()->Width(); ++x)
        if (a.Graphics()->Pixel(x, y) != b.Graphics()->Pixel(x, y)) return false;
    return true;
  };
  for (const char* locale : {"de_DE.UTF-8", "it_IT.UTF-8"}) {
    SCOPED_TRACE(locale);
    UseLocale(locale);
    ShowDocument("Rechnung", "9102");
    fw::TextField& created = Get<fw::TextField>("TextField36");
    ASSERT_EQ(created.Text(), "02/12/2026 00:21:42");
    ASSERT_EQ(View().txtscadenza().Text(), "19/12/2026");
    fw::Ref<fw::Picture> header = painted(View().Invoiceheader(), 923, 120);
    fw::Ref<fw::Picture> info = painted(View().InfoCanvas(), 630, 153);
    // The same dates written in the system's form.
    const String key = View().CurrentName;
    View().CurrentName = String(Shown("02.12.2026"));
    created.SetText(String(Shown("02.12.2026") + " 00:21:42"));
    View().txtscadenza().SetText(String(Shown("19.12.2026")));
    View().txtpagato().SetText(String(Shown("20.12.2026")));
    EXPECT_TRUE(same(*header, *painted(View().Invoiceheader(), 923, 120))) << key.Utf8();
    EXPECT_TRUE(same(*info, *painted(View().InfoCanvas(), 630, 153)));
    View().CurrentName = key;
  }
}

}  // namespace
}  // namespace doctest
