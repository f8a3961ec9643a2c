/*
 * Builds the viewer's form from two tables, holds one document and shows one page of it at a time.
 * SetDocument fills the page popup and then selects page 1 through SetCurrentPage, which back,
 * Forward and the popup use as well, so page number, picture, scroll range and popup row change
 * together. Painting only reads that state with the slider and the scroll bar, which is why their
 * handlers just invalidate the canvas. Printing and exporting walk the document's pages on their
 * own and leave the page shown alone.
 */
#include "printing/ReportViewer.h"

#include <algorithm>
#include <cmath>

#include "controls/PSButton.h"
#include "controls/cnvVerlauf.h"
#include "fw/Canvas.h"
#include "fw/FolderItem.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/MessageDialog.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "fw/PrintCommand.h"
#include "fw/PrinterSetup.h"
#include "fw/Rectangle.h"
#include "fw/ScrollBar.h"
#include "fw/SelectFolderDialog.h"
#include "fw/Slider.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "printing/PrintSettings.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

using fw::Color;

// The accessors below and kHandlers find the controls by these names, so a rename has to be made
// in all three places. Positions refer to the 600 x 666 design size set in the constructor.
const fw::ControlSpec kControls[] = {
    {"cnvVerlauf1", -1, "cnvVerlauf", nullptr, 0, -1, 0, 600, 44, "LTR", -1, nullptr,
     {{"PaintColor", Color::RGB(0, 0, 0)},
      {"LightToDark", true},
      {"Textfont", "System"},
      {"Textsize", 0},
      {"Textcolor", Color::RGB(0, 0, 0)},
      {"Textalignment", 1},
      {"Textspace", 10}}},
    {"Rectangle1", -1, "Rectangle", nullptr, 0, 2, 56, 578, 568, "LTRB", -1, nullptr,
     {{"FillColor", Color::RGB(0xCC, 0xCC, 0xCC)},
      {"BorderWidth", 1},
      {"TopLeftColor", Color::RGB(0x4C, 0x4C, 0x4C)},
      {"BottomRightColor", Color::RGB(0x19, 0x19, 0x19)}}},
    {"Canvas1", -1, "Canvas", "Rectangle1", 0, 2, 56, 578, 568, "LTRB", -1, nullptr,
     {{"DoubleBuffer", true}, {"EraseBackground", false}, {"Transparent", true}, {"AcceptFocus", false}}},
    {"ScrollBar1", -1, "ScrollBar", nullptr, 0, 583, 56, 16, 568, "TRB", 0, nullptr,
     {{"Minimum", 0}, {"Maximum", 100}, {"Value", 0}, {"LineStep", 1}, {"PageStep", 20}, {"LiveScroll", true}}},
    {"pPage", -1, "PopupMenu", nullptr, 0, 10, 635, 140, 20, "LB", 1, nullptr, {{"TextFont", "System"}}},
    {"slZoom", -1, "Slider", nullptr, 0, 169, 636, 117, 21, "LB", 2, nullptr,
     {{"HelpTag", "Zoom"},
      {"Minimum", 0},
      {"Maximum", 10},
      {"Value", 0},
      {"LineStep", 0},
      {"PageStep", 20},
      {"LiveScroll", true},
      {"TickStyle", 0}}},
    {"PSButton1", -1, "PSButton", nullptr, 0, 372, 636, 100, 20, "RB", 3, "Drucken",
     {{"ButtonStyle", 0}, {"Transparent", true}}},
    {"PSButton2", -1, "PSButton", nullptr, 0, 480, 636, 100, 20, "RB", 4, "Exportieren",
     {{"ButtonStyle", 0}, {"Transparent", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(Canvas1, Paint, &ReportViewer::Canvas1_Paint),
    FW_ON(ScrollBar1, ValueChanged, &ReportViewer::ScrollBar1_ValueChanged),
    FW_ON(slZoom, ValueChanged, &ReportViewer::slZoom_ValueChanged),
    FW_ON(slZoom, Open, &ReportViewer::slZoom_Open),
    FW_ON(PSButton1, Action, &ReportViewer::PSButton1_Action),
    FW_ON(PSButton2, Action, &ReportViewer::PSButton2_Action),
    FW_ON(pPage, Change, &ReportViewer::pPage_Change),
};

// Either the preferences or their root may be absent, so callers must expect null. The pointer is
// borrowed from the root and is not to be kept.
plistDict* Prefs() { return ZOVShared::Prefs && ZOVShared::Prefs->root ? ZOVShared::Prefs->root.get() : nullptr; }

// The desktop, else the home folder.
fw::Ref<fw::FolderItem> ExportStartFolder() {
  fw::Ref<fw::FolderItem> desktop = fw::SpecialFolder::Desktop();
  if (desktop && desktop->Directory()) return desktop;
  return fw::SpecialFolder::UserHome();
}

}  // namespace

ReportViewer::ReportViewer() {
  SetDesignSize(600, 666);
  SetTransparent(true);
  fw::BuildForm(*this, kControls, kHandlers);
}

ReportViewer::~ReportViewer() = default;

fw::Rectangle& ReportViewer::Rectangle1() const { return Get<fw::Rectangle>("Rectangle1"); }
fw::Canvas& ReportViewer::Canvas1() const { return Get<fw::Canvas>("Canvas1"); }
fw::ScrollBar& ReportViewer::ScrollBar1() const { return Get<fw::ScrollBar>("ScrollBar1"); }
fw::Slider& ReportViewer::slZoom() const { return Get<fw::Slider>("slZoom"); }
PSButton& ReportViewer::PSButton1() const { return Get<PSButton>("PSButton1"); }
PSButton& ReportViewer::PSButton2() const { return Get<PSButton>("PSButton2"); }
cnvVerlauf& ReportViewer::cnvVerlauf1() const { return Get<cnvVerlauf>("cnvVerlauf1"); }
fw::PopupMenu& ReportViewer::pPage() const { return Get<fw::PopupMenu>("pPage"); }

// The preference is shared with a reader of another range, so a stored 37 becomes 10 and a -3
// becomes 0.
int ReportViewer::ClampZoom(std::int32_t stored) { return static_cast<int>(std::clamp<std::int32_t>(stored, 0, 10)); }

// The longer side gets the canvas height and the other follows in proportion. A 600 x 800 picture
// on a canvas 568 high fits as 426 x 568; zoom step 5 multiplies by 1.5, giving 639 x 852 at the
// fixed offset 25, 20.
ReportViewer::DrawnRect ReportViewer::PageRect(int width, int height, int canvasHeight, int zoom) {
  // An empty picture gets an empty rectangle, which also keeps the divisions below away from zero.
  if (width <= 0 || height <= 0) return {25, 20, 0, 0};
  const double c = canvasHeight;
  const int fitW = static_cast<int>(width < height ? c * width / height : c);
  const int fitH = static_cast<int>(height < width ? c * height / width : c);
  const double z = ClampZoom(zoom) / 10.0 + 1.0;
  return {25, 20, static_cast<int>(z * fitW), static_cast<int>(z * fitH)};
}

void ReportViewer::Canvas1_Paint(fw::Canvas& sender, fw::Graphics& g) {
  const int cw = sender.Width();
  const int ch = sender.Height();
  if (!mCurrentPicture) {
    g.DrawRect(0, 0, cw, ch);
    return;
  }
  g.SetAntiAlias(true);
  const int w = mCurrentPicture->Width();
  const int h = mCurrentPicture->Height();
  const DrawnRect r = PageRect(w, h, ch, slZoom().Value());
  // The scroll value is a row of the picture, not of the screen, so the scroll range need not
  // change with the zoom. With 800 rows drawn 568 high, a value of 100 moves the page up by 71
  // pixels.
  g.DrawPicture(mCurrentPicture, r.left, r.top, r.width, r.height, 0, ScrollBar1().Value(), w, h);
  // The frame comes last so that an enlarged page does not cover it.
  g.SetForeColor(Color::RGB(0x66, 0x66, 0x66));
  g.DrawRect(0, 0, cw, ch);
}

void ReportViewer::ScrollBar1_ValueChanged(fw::ScrollBar&) { Canvas1().Invalidate(false); }
void ReportViewer::slZoom_ValueChanged(fw::Slider&) { Canvas1().Invalidate(false); }

void ReportViewer::slZoom_Open(fw::RectControl&) {
  plistDict* p = Prefs();
  slZoom().SetValue(ClampZoom(p ? p->GetInteger("Zoom", 0) : 0));
}

void ReportViewer::PSButton1_Action(PSButton&) { Printme(); }
void ReportViewer::PSButton2_Action(PSButton&) { SavePic(); }

// While SetCurrentPage or SetDocument sets the popup itself, selectingPage_ is true and the change
// is ignored; otherwise the page would be set a second time. Rows count from 0 and pages from 1,
// so row 2 shows page 3.
void ReportViewer::pPage_Change(fw::PopupMenu& sender) {
  if (selectingPage_ || !mDocument) return;
  const int index = sender.ListIndex();
  if (index < 0 || index >= mDocument->PageCount()) return;
  SetCurrentPage(index + 1, true);
}

void ReportViewer::Event_Close() {
  if (plistDict* p = Prefs()) {
    p->SetInteger("Zoom", slZoom().Value());
    // Prefs() returned a root, so ZOVShared::Prefs cannot be null here.
    ZOVShared::Prefs->Save();
  }
  ContainerControl::Event_Close();
}

void ReportViewer::SetDocument(const fw::Ref<fw::ReportDocument>& doc) {
  mDocument = doc;
  mCurrentPage = 1;
  mCurrentPicture = nullptr;
  fw::PopupMenu& popup = pPage();
  popup.DeleteAllRows();
  const std::int32_t n = doc ? doc->PageCount() : 0;
  Seiten = n;
  // A document without pages stays in mDocument although nothing is shown, which is why Printme
  // and SavePic test the page count as well as the pointer.
  if (n < 1) {
    mCurrentPage = 0;
    ScrollBar1().SetValue(0);
    Canvas1().Invalidate(false);
    return;
  }
  const fw::String count = fw::Str(n);
  for (std::int32_t i = 1; i <= n; ++i) popup.AddRow("Seite: " + fw::Str(i) + " von " + count);
  selectingPage_ = true;
  popup.SetListIndex(0);
  selectingPage_ = false;
  SetCurrentPage(1, false);
}

// The page number is not checked here: each caller passes one from 1 to the page count. With
// fromPopup the popup already stands on the right row and is left alone.
void ReportViewer::SetCurrentPage(std::int32_t page, bool fromPopup) {
  mCurrentPage = page;
  mCurrentPicture = mDocument ? mDocument->Page(page) : nullptr;
  fw::ScrollBar& bar = ScrollBar1();
  // Without a picture the height counts as 0 and the bar gets no range. A picture of 800 rows on a
  // canvas 568 high gives a maximum of 232.
  const int h = mCurrentPicture ? mCurrentPicture->Height() : 0;
  // A page lower than the canvas has nothing to scroll.
  bar.SetMaximum(std::max(0, h - Canvas1().Height()));
  bar.SetValue(0);
  Canvas1().Invalidate(false);
  Seiten = mDocument ? mDocument->PageCount() : 0;
  if (!fromPopup) {
    selectingPage_ = true;
    pPage().SetListIndex(page - 1);
    selectingPage_ = false;
  }
}

void ReportViewer::back() {
  if (mDocument && mCurrentPage > 1) SetCurrentPage(mCurrentPage - 1, false);
}

void ReportViewer::Forward() {
  if (mDocument && mCurrentPage >= 1 && mCurrentPage < mDocument->PageCount()) SetCurrentPage(mCurrentPage + 1, false);
}

void ReportViewer::Printme() {
  if (!mDocument || mDocument->PageCount() < 1) return;
  fw::PrinterSetup setup;
  // Without a stored page setup the page setup dialog comes first (where a
  // printer is set up); a confirmed one is kept for every later print.
  const bool askPage = PrintSettings::PrinterSetupString.IsEmpty();
  if (!askPage) setup.SetSetupString(PrintSettings::PrinterSetupString);
  setup.SetMaxHorizontalResolution(-1);
  setup.SetMaxVerticalResolution(-1);
  bool pageSetUp = false;
  fw::Ref<fw::Graphics> g = fw::OpenPrintCommandJob(setup, false, askPage, &pageSetUp);
  // This stands before the test of the job, so a confirmed page setup is kept even when no print
  // job comes back.
  if (pageSetUp) {
    PrintSettings::PrinterSetupString = setup.SetupString();
    PrintSettings::SavePrintSettings();
  }
  if (!g) return;
  const std::int32_t n = mDocument->PageCount();
  for (std::int32_t i = 1; i <= n; ++i) {
    fw::Ref<fw::Picture> pic = mDocument->Page(i);
    // A missing or empty page is not drawn, which also avoids dividing by zero, but the sheet is
    // still advanced below, so later pages keep their place.
    if (pic && pic->Width() > 0 && pic->Height() > 0) {
      // The whole page inside the printable area, its proportions kept.
      const double scale = std::min(static_cast<double>(g->Width()) / pic->Width(),
                                    static_cast<double>(g->Height()) / pic->Height());
      // A 1200 x 1600 picture in an area of 2400 x 3000 gets the smaller factor, 1.875, and prints
      // as 2250 x 3000.
      g->DrawPicture(pic, 0, 0, pic->Width() * scale, pic->Height() * scale, 0, 0, pic->Width(), pic->Height());
    }
    // Advancing only between pages avoids an empty sheet at the end.
    if (i < n) g->NextPage();
  }
}

void ReportViewer::SavePic() {
  if (!mDocument || mDocument->PageCount() < 1) return;
  fw::SelectFolderDialog dialog;
  dialog.SetTitle("Wählen Sie den Ordner für den Export");
  dialog.SetActionButtonCaption("Wählen");
  dialog.SetCancelButtonCaption("Abbrechen");
  dialog.SetSuggestedFileName("Doc");
  dialog.SetInitialDirectory(ExportStartFolder());
  fw::Ref<fw::FolderItem> folder = dialog.ShowModal();
  if (!folder) return;
  // When the choice is a file and not a folder, the export goes into the folder that holds it.
  if (!folder->Directory()) folder = folder->Parent();
  if (!folder) return;
  const std::int32_t n = mDocument->PageCount();
  // Refusing to replace one file ends the whole export; the pages written before it stay. A page
  // that cannot be saved is reported, and the loop goes on with the next.
  for (std::int32_t i = 1; i <= n; ++i) {
    fw::Ref<fw::FolderItem> file = folder->Child(fw::Str(i) + "doc.jpg");
    // The file is replaced only once the new picture is written whole.
    if (file->Exists() && !AskYesNo("", "Datei existiert bereits! Löschen?", "")) return;
    fw::Ref<fw::Picture> pic = mDocument->Page(i);
    if (!pic || !pic->Save(*file, fw::Picture::Format::JPEG)) fw::MsgBox("Fehler beim Speichern!");
  }
}
