// Printing, saving as PDF and mailing the previewed document.
//
// Each command acts only on a report the preview has finished building for
// the record shown and the form chosen: while there is none (a build still
// running, or the report held made for another record or form) the command
// says that the report is being prepared, starts that build when none runs,
// and the user gives the command again; a report held from before a change
// in edit mode, and the pages of a cancelled or failed build, are not the
// document either. A report without pages, or a PDF that could not be
// written, is refused with a message; the mail composer opens only with a
// complete file. The mail's file is "Doc.pdf" in the
// private folder of MailFolder (the folder 0700, the file 0600), removed
// when the composer closes.
#include <sys/stat.h>

#include <memory>

#include "charts/Chart123.h"
#include "charts/Chart123Canvas.h"
#include "common/FileNames.h"
#include "common/FileTypes.h"
#include "common/MailFolder.h"
#include "controls/lstPopup.h"
#include "documents/Dokucontrol.h"
#include "documents/Dokucontrol_routines_p.h"
#include "fw/FileType.h"
#include "fw/FolderItem.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/PrinterSetup.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/SaveAsDialog.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "mail/sendmail.h"
#include "mail/sendmailpec.h"
#include "printing/ReportSource.h"
#include "printing/cntPrintPreview.h"
#include "runtime/MessageBox.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

// A build that ran to its end: not cancelled part-way (whose pages are
// shown all the same), not failed.
bool BuildFinished(const CQVRReport& report) {
  if (report.BuildFailed()) return false;
  const auto& token = report.CancelToken();
  return !(token && token->load());
}

template <class Composer>
void OpenComposer(const fw::String& recipient, const fw::Ref<fw::FolderItem>& file, const fw::String& type) {
  Composer& composer = fw::Shared<Composer>();
  composer.txtan().SetText(recipient);
  composer.AttachProgramFile(file->NativePath());
  composer.subjectFld().SetText(type);
  composer.txtBody().SetText(composer.txtBody().Text() + type + " als PDF Datei beigelegt!" + fw::EndOfLine +
                             "MfG" + fw::EndOfLine);
  composer.ShowModal();
}

}  // namespace

bool Dokucontrol::PreviewedReportReady(const fw::String& command) {
  cntPrintPreview& preview = cntReports();
  // The document as shown is the one in the preview: in edit mode the
  // report held may predate the changes made there.
  const bool previewShown = PreviewMode() && ViewPanel().Value() == 1;
  fw::Ref<CQVRReport> report = preview.Report();
  const fw::String chosen = preview.lstReportChoice().Data_Key(-1).StringValue();
  if (previewShown && report && !preview.Building() && !CurrentID.IsEmpty() &&
      ReportRecordID(*report) == CurrentID && report->Name == chosen && BuildFinished(*report))
    return true;
  if (!previewShown) {
    Ansichtreport();
  } else if (!preview.Building() && !CurrentID.IsEmpty()) {
    ZOVShared::PickedID = CurrentID;
    if (preview.Choice_Count() == 0) preview.Choice_Load();
    if (!preview.Building()) preview.Report_Refresh(true);
  }
  if (preview.Building())
    ShowInfoBox(command, "Der Bericht wird vorbereitet.", "Bitte wählen Sie den Befehl gleich noch einmal.",
                Window());
  else
    ShowWarningBox(command, "Kein Dokument in der Vorschau.", "", Window());
  return false;
}

void Dokucontrol::PrintButton() {
  if (ViewPanel().Value() == 7) {
    fw::PrinterSetup setup;
    if (fw::Ref<Chart123> chart = iChart().iChart123) chart->Print(setup);
    return;
  }
  if (!PreviewedReportReady("Drucken")) return;
  if (cntReports().Report()->Page_Count() < 1) {
    ShowErrorBox("Das Dokument hat keine Seiten.", "Es wurde nichts gedruckt.", Window());
    return;
  }
  const ReportOutput out = cntReports().Print_AllPages(true);
  if (!out.ok && !out.cancelled) ShowErrorBox("Das Dokument konnte nicht gedruckt werden.", out.error, Window());
}

void Dokucontrol::PDFButton() { CreaPDF(false); }
void Dokucontrol::PDFMailButton() { CreaPDF(true); }
void Dokucontrol::MailPDFButton() { CreaPDF(true); }

void Dokucontrol::CreaPDF(bool mail) {
  if (DokListe().SelCount() == 0) return;
  const fw::String command = mail ? "PDF in Mail versenden" : "Sichern als PDF";
  if (!PreviewedReportReady(command)) return;
  cntPrintPreview& preview = cntReports();
  if (preview.Report()->Page_Count() < 1) {
    ShowErrorBox("Das Dokument hat keine Seiten.", "Es wurde keine PDF-Datei geschrieben.", Window());
    return;
  }
  fw::Ref<fw::FolderItem> target;
  if (mail) {
    fw::Ref<fw::FolderItem> folder = MailFolder("ZOV");
    target = folder ? folder->Child("Doc.pdf") : nullptr;
    if (!target) {
      ShowErrorBox("Der Ordner für den Anhang kann nicht angelegt werden.", "Es wurde keine PDF-Datei geschrieben.",
                   Window());
      return;
    }
    if (target->Exists()) target->Delete();
  } else {
    fw::SaveAsDialog dialog;
    // On the desktop; the home folder stands in for a missing one.
    fw::Ref<fw::FolderItem> desktop = fw::SpecialFolder::Desktop();
    dialog.SetInitialDirectory(desktop ? desktop : fw::SpecialFolder::UserHome());
    dialog.SetSuggestedFileName(ReplaceExtension(SafePathComponent(SafeFileName(preview.Report_Title())), "pdf"));
    dialog.SetTitle("PDF");
    dialog.SetPromptText("PDF erzeugen");
    dialog.SetFilter(PDFFileTypes()->Text());
    target = Window() ? dialog.ShowModalWithin(*Window()) : dialog.ShowModal();
    if (!target) return;
  }
  preview.PDF_Compress = false;
  preview.SetPDF_File(target);
  const ReportOutput out = preview.PDF_Save_AllPages();
  if (!out.ok || !target->Exists()) {
    if (mail) {
      if (target->Exists()) target->Delete();
      preview.SetPDF_File(nullptr);
    }
    ShowErrorBox("Die PDF-Datei konnte nicht geschrieben werden.", out.error, Window());
    return;
  }
  if (!mail) return;
  ::chmod(target->NativePath().Utf8().c_str(), 0600);

  fw::String recipient, type;
  bool certified = false;
  if (!CurrentID.IsEmpty()) {
    fw::Ref<fw::RecordSet> doc = dokucontrol::FirstRow("SELECT * FROM Docs WHERE ID = ?", CurrentID);
    if (doc) {
      type = dokucontrol::Column(doc, "Doctyp");
      fw::Ref<fw::RecordSet> client =
          dokucontrol::FirstRow("SELECT * FROM Clients WHERE ID = ?", dokucontrol::Column(doc, "KundeID"));
      if (client) {
        recipient = dokucontrol::Column(client, "Mail");
        const fw::String pec = dokucontrol::Column(client, "PEC");
        if (!fw::Trim(pec).IsEmpty()) {
          recipient = pec;
          certified = true;
        }
      }
    }
  }
  if (certified) OpenComposer<sendmailpec>(recipient, target, type);
  else OpenComposer<sendmail>(recipient, target, type);
  // The composer has closed: the file goes, and the preview's own saves go
  // to their default place again, not into the private folder.
  if (target->Exists()) target->Delete();
  preview.SetPDF_File(nullptr);
}
