/*
 * Assembles the central view from its form, connects control events to member functions through
 * one table, and gives the other code typed access to the controls by name. The constructor has to
 * create the controls before the handler table is attached and before an accessor is called. What
 * the view shows is chosen from SelTyp and SelectAnsicht in SectionPage. Saving runs from
 * SaveHeader through the form's automatic save to the pending client numbers and then to the mark
 * in the record list, with headerSaved_ carrying the outcome from step to step.
 */
#include "documents/Dokucontrol.h"

#include "documents/DocumentHost.h"

#include "data/DatabaseRoutines.h"
#include "data/DocumentTexts.h"
#include "data/FormBinding.h"
#include "controls/Actionbutton.h"
#include "data/DatabaseSchema.h"
#include "runtime/ZOVShared.h"
#include "calendar/Calendar.h"
#include "controls/ActionBar.h"
#include "common/DateTexts.h"
#include "runtime/MessageBox.h"
#include "controls/LibraryListbox.h"
#include "charts/Chart123Canvas.h"
#include "controls/DWSearchField.h"
#include "controls/ImageWellex.h"
#include "controls/PSButton.h"
#include "documents/Autocompletebox.h"
#include "fw/BevelButton.h"
#include "fw/CheckBox.h"
#include "fw/PopupMenu.h"
#include "fw/RadioButton.h"
#include "fw/Serial.h"
#include "fw/Timer.h"
#include "documents/Dokucontrol_form.h"
#include "fw/Canvas.h"
#include "fw/ComboBox.h"
#include "fw/DatabaseRecord.h"
#include "fw/Date.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "printing/cntPrintPreview.h"

namespace {

// Every handler of the form whose event the control's class raises (the drag
// events wait for the layer), and the reminder dates' contextual click.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(ViewPanel, Change, &Dokucontrol::ViewPanel_Change),
    FW_ON(cntReports, OnReportBuild, &Dokucontrol::cntReports_OnReportBuild),
    FW_ON(cntReports, OnChoiceLoad, &Dokucontrol::cntReports_OnChoiceLoad),
    FW_ON(cntReports, Open, &Dokucontrol::cntReports_Open),
    FW_ON(cKalender, OpenKalender, &Dokucontrol::cKalender_OpenKalender),
    FW_ON(cKalender, ChangeKalender, &Dokucontrol::cKalender_ChangeKalender),
    FW_ON(dSearch, KeyDown, &Dokucontrol::dSearch_KeyDown),
    FW_ON(txtDatenew, KeyDown, &Dokucontrol::txtDatenew_KeyDown),
    FW_ON(txtDatenew, LostFocus, &Dokucontrol::txtDatenew_LostFocus),
    FW_ON(txtTimenew, KeyDown, &Dokucontrol::txtTimenew_KeyDown),
    FW_ON(txtNummer, KeyDown, &Dokucontrol::txtNummer_KeyDown),
    FW_ON(txtNummer, LostFocus, &Dokucontrol::txtNummer_LostFocus),
    FW_ON(cboFahrzeug, KeyDown, &Dokucontrol::cboFahrzeug_KeyDown),
    FW_ON(txtCodesuche, KeyDown, &Dokucontrol::txtCodesuche_KeyDown),
    FW_ON(cboArtikel, KeyDown, &Dokucontrol::cboArtikel_KeyDown),
    FW_ON(txtGesamt, KeyDown, &Dokucontrol::txtGesamt_KeyDown),
    FW_ON(txtGesamt, GotFocus, &Dokucontrol::txtGesamt_GotFocus),
    FW_ON(txtIva, KeyDown, &Dokucontrol::txtIva_KeyDown),
    FW_ON(txtIva, GotFocus, &Dokucontrol::txtIva_GotFocus),
    FW_ON(txtPreisinkl, KeyDown, &Dokucontrol::txtPreisinkl_KeyDown),
    FW_ON(txtPreisinkl, GotFocus, &Dokucontrol::txtPreisinkl_GotFocus),
    FW_ON(txtM, KeyDown, &Dokucontrol::txtM_KeyDown),
    FW_ON(ListDDT, Open, &Dokucontrol::ListDDT_Open),
    FW_ON(ListDDT, ExpandRow, &Dokucontrol::ListDDT_ExpandRow),
    FW_ON(ListDDT, CellBackgroundPaint, &Dokucontrol::ListDDT_CellBackgroundPaint),
    FW_ON(btCreateI, Action, &Dokucontrol::btCreateI_Action),
    FW_ON(btnAlleKunden, Action, &Dokucontrol::btnAlleKunden_Action),
    FW_ON(pSelectall, Open, &Dokucontrol::pSelectall_Open),
    FW_ON(pSelectall, Action, &Dokucontrol::pSelectall_Action),
    FW_ON(pSelectnone, Open, &Dokucontrol::pSelectnone_Open),
    FW_ON(pSelectnone, Action, &Dokucontrol::pSelectnone_Action),
    FW_ON(pTyp, Change, &Dokucontrol::pTyp_Change),
    FW_ON(pTyp, Open, &Dokucontrol::pTyp_Open),
    FW_ON(pArt, Change, &Dokucontrol::pArt_Change),
    FW_ON(cMonat, Change, &Dokucontrol::cMonat_Change),
    FW_ON(cMonat, Open, &Dokucontrol::cMonat_Open),
    FW_ON(pJahr, Change, &Dokucontrol::pJahr_Change),
    FW_ON(pJahr, Open, &Dokucontrol::pJahr_Open),
    FW_ON(ssChartData, CompareRows, &Dokucontrol::ssChartData_CompareRows),
    FW_ON(imgCharts, MouseDown, &Dokucontrol::imgCharts_MouseDown),
    FW_ON(cboMonat, Open, &Dokucontrol::cboMonat_Open),
    FW_ON(cboMonat, Change, &Dokucontrol::cboMonat_Change),
    FW_ON(txtCodeArtikel, KeyDown, &Dokucontrol::txtCodeArtikel_KeyDown),
    FW_ON(txtArtikel, KeyDown, &Dokucontrol::txtArtikel_KeyDown),
    FW_ON(txtArtikel1, KeyDown, &Dokucontrol::txtArtikel1_KeyDown),
    FW_ON(TextField16, KeyDown, &Dokucontrol::TextField16_KeyDown),
    FW_ON(txtAbeschreibung, KeyDown, &Dokucontrol::txtAbeschreibung_KeyDown),
    FW_ON(txtAPreis, LostFocus, &Dokucontrol::txtAPreis_LostFocus),
    FW_ON(txtAPreis, KeyDown, &Dokucontrol::txtAPreis_KeyDown),
    FW_ON(txtAIva, KeyDown, &Dokucontrol::txtAIva_KeyDown),
    FW_ON(txtAIva, TextChange, &Dokucontrol::txtAIva_TextChange),
    FW_ON(txtAPreisinkl, LostFocus, &Dokucontrol::txtAPreisinkl_LostFocus),
    FW_ON(txtAPreisinkl, KeyDown, &Dokucontrol::txtAPreisinkl_KeyDown),
    FW_ON(txtCodeKunde, KeyDown, &Dokucontrol::txtCodeKunde_KeyDown),
    FW_ON(txtCodeKunde, Open, &Dokucontrol::txtCodeKunde_Open),
    FW_ON(txtName, KeyDown, &Dokucontrol::txtName_KeyDown),
    FW_ON(txtAdresse1, KeyDown, &Dokucontrol::txtAdresse1_KeyDown),
    FW_ON(txtAdresse2, KeyDown, &Dokucontrol::txtAdresse2_KeyDown),
    FW_ON(txtOrt, KeyDown, &Dokucontrol::txtOrt_KeyDown),
    FW_ON(btsearch, Action, &Dokucontrol::btsearch_Action),
    FW_ON(txtHandy, KeyDown, &Dokucontrol::txtHandy_KeyDown),
    FW_ON(txtTelefon, KeyDown, &Dokucontrol::txtTelefon_KeyDown),
    FW_ON(txtFax, KeyDown, &Dokucontrol::txtFax_KeyDown),
    FW_ON(txtMailadress, KeyDown, &Dokucontrol::txtMailadress_KeyDown),
    FW_ON(PSButton5, Action, &Dokucontrol::PSButton5_Action),
    FW_ON(cboJahr, Open, &Dokucontrol::cboJahr_Open),
    FW_ON(cboJahr, Change, &Dokucontrol::cboJahr_Change),
    FW_ON(chkonlyinvoice, Action, &Dokucontrol::chkonlyinvoice_Action),
    FW_ON(chkonlyinvoice, Open, &Dokucontrol::chkonlyinvoice_Open),
    FW_ON(ComboBox3, Change, &Dokucontrol::ComboBox3_Change),
    FW_ON(ActionDetail, Open, &Dokucontrol::ActionDetail_Open),
    FW_ON(ActionDetail, PressButton, &Dokucontrol::ActionDetail_PressButton),
    FW_ON(HeaderBar, Open, &Dokucontrol::HeaderBar_Open),
    FW_ON(HeaderBar, PressButton, &Dokucontrol::HeaderBar_PressButton),
    FW_ON(dokoben, PressButton, &Dokucontrol::dokoben_PressButton),
    FW_ON(ListRechnungsdetail, Open, &Dokucontrol::ListRechnungsdetail_Open),
    FW_ON(ListRechnungsdetail, SortColumn, &Dokucontrol::ListRechnungsdetail_SortColumn),
    FW_ON(ListRechnungsdetail, CellClick, &Dokucontrol::ListRechnungsdetail_CellClick),
    FW_ON(ListRechnungsdetail, CellTextPaint, &Dokucontrol::ListRechnungsdetail_CellTextPaint),
    FW_ON(ListRechnungsdetail, CellBackgroundPaint, &Dokucontrol::ListRechnungsdetail_CellBackgroundPaint),
    FW_ON(ListRechnungsdetail, HeaderPressed, &Dokucontrol::ListRechnungsdetail_HeaderPressed),
    FW_ON(ListRechnungsdetail, ConstructContextualMenu, &Dokucontrol::ListRechnungsdetail_ConstructContextualMenu),
    FW_ON(ListRechnungsdetail, ContextualMenuAction, &Dokucontrol::ListRechnungsdetail_ContextualMenuAction),
    FW_ON(ListRechnungsdetail, CellAction, &Dokucontrol::ListRechnungsdetail_CellAction),
    FW_ON(ListRechnungsdetail, CellKeyDown, &Dokucontrol::ListRechnungsdetail_CellKeyDown),
    FW_ON(ListRechnungsdetail, CellGotFocus, &Dokucontrol::ListRechnungsdetail_CellGotFocus),
    FW_ON(txtMwSt, KeyDown, &Dokucontrol::txtMwSt_KeyDown),
    FW_ON(btfiscale, Action, &Dokucontrol::btfiscale_Action),
    FW_ON(txtSteuernummer, KeyDown, &Dokucontrol::txtSteuernummer_KeyDown),
    FW_ON(txtSteuernummer, LostFocus, &Dokucontrol::txtSteuernummer_LostFocus),
    FW_ON(TextField27, KeyDown, &Dokucontrol::TextField27_KeyDown),
    FW_ON(TextField26, KeyDown, &Dokucontrol::TextField26_KeyDown),
    FW_ON(TextField8, KeyDown, &Dokucontrol::TextField8_KeyDown),
    FW_ON(TextField7, KeyDown, &Dokucontrol::TextField7_KeyDown),
    FW_ON(Pics1, Open, &Dokucontrol::Pics1_Open),
    FW_ON(Pics1, DropObject, &Dokucontrol::Pics1_DropObject),
    FW_ON(Pics1, DragOver, &Dokucontrol::Pics1_DragOver),
    FW_ON(Pics1, MouseDown, &Dokucontrol::Pics1_MouseDown),
    FW_ON(Pics1, KeyDown, &Dokucontrol::Pics1_KeyDown),
    FW_ON(txtDate, KeyDown, &Dokucontrol::txtDate_KeyDown),
    FW_ON(psAuswahl, Open, &Dokucontrol::psAuswahl_Open),
    FW_ON(psBezahlt, Open, &Dokucontrol::psBezahlt_Open),
    FW_ON(psMonat, Open, &Dokucontrol::psMonat_Open),
    FW_ON(psJahr, Open, &Dokucontrol::psJahr_Open),
    FW_ON(pstyp, Open, &Dokucontrol::pstyp_Open),
    FW_ON(PushButton1, Action, &Dokucontrol::PushButton1_Action),
    FW_ON(VorlagePOP, Open, &Dokucontrol::VorlagePOP_Open),
    FW_ON(txtStrich, KeyDown, &Dokucontrol::txtStrich_KeyDown),
    FW_ON(vk3b, LostFocus, &Dokucontrol::vk3b_LostFocus),
    FW_ON(vk3b, KeyDown, &Dokucontrol::vk3b_KeyDown),
    FW_ON(vk3, LostFocus, &Dokucontrol::vk3_LostFocus),
    FW_ON(vk3, KeyDown, &Dokucontrol::vk3_KeyDown),
    FW_ON(vk2, LostFocus, &Dokucontrol::vk2_LostFocus),
    FW_ON(vk2, KeyDown, &Dokucontrol::vk2_KeyDown),
    FW_ON(vk2b, LostFocus, &Dokucontrol::vk2b_LostFocus),
    FW_ON(vk2b, KeyDown, &Dokucontrol::vk2b_KeyDown),
    FW_ON(vk1b, LostFocus, &Dokucontrol::vk1b_LostFocus),
    FW_ON(vk1b, KeyDown, &Dokucontrol::vk1b_KeyDown),
    FW_ON(vk1, LostFocus, &Dokucontrol::vk1_LostFocus),
    FW_ON(vk1, KeyDown, &Dokucontrol::vk1_KeyDown),
    FW_ON(txbrutto, LostFocus, &Dokucontrol::txbrutto_LostFocus),
    FW_ON(txbrutto, KeyDown, &Dokucontrol::txbrutto_KeyDown),
    FW_ON(txmwstproz, KeyDown, &Dokucontrol::txmwstproz_KeyDown),
    FW_ON(txmwstproz, TextChange, &Dokucontrol::txmwstproz_TextChange),
    FW_ON(txmwst, LostFocus, &Dokucontrol::txmwst_LostFocus),
    FW_ON(txmwst, KeyDown, &Dokucontrol::txmwst_KeyDown),
    FW_ON(txnetto, LostFocus, &Dokucontrol::txnetto_LostFocus),
    FW_ON(txnetto, KeyDown, &Dokucontrol::txnetto_KeyDown),
    FW_ON(txmargeproz, KeyDown, &Dokucontrol::txmargeproz_KeyDown),
    FW_ON(txmargeproz, TextChange, &Dokucontrol::txmargeproz_TextChange),
    FW_ON(txmarge, LostFocus, &Dokucontrol::txmarge_LostFocus),
    FW_ON(txmarge, KeyDown, &Dokucontrol::txmarge_KeyDown),
    FW_ON(txaufwand, LostFocus, &Dokucontrol::txaufwand_LostFocus),
    FW_ON(txaufschlag, LostFocus, &Dokucontrol::txaufschlag_LostFocus),
    FW_ON(txaufschlag, KeyDown, &Dokucontrol::txaufschlag_KeyDown),
    FW_ON(txek, LostFocus, &Dokucontrol::txek_LostFocus),
    FW_ON(txek, KeyDown, &Dokucontrol::txek_KeyDown),
    FW_ON(PSButton1, Action, &Dokucontrol::PSButton1_Action),
    FW_ON(PSButton2, Action, &Dokucontrol::PSButton2_Action),
    FW_ON(PSButton3, Action, &Dokucontrol::PSButton3_Action),
    FW_ON(txtArtikel11, KeyDown, &Dokucontrol::txtArtikel11_KeyDown),
    FW_ON(txtArtikel111, KeyDown, &Dokucontrol::txtArtikel111_KeyDown),
    FW_ON(txtArtikel112, KeyDown, &Dokucontrol::txtArtikel112_KeyDown),
    FW_ON(txtArtikel1111, KeyDown, &Dokucontrol::txtArtikel1111_KeyDown),
    FW_ON(Pics, Open, &Dokucontrol::Pics_Open),
    FW_ON(Pics, DropObject, &Dokucontrol::Pics_DropObject),
    FW_ON(Pics, DragOver, &Dokucontrol::Pics_DragOver),
    FW_ON(Pics, MouseDown, &Dokucontrol::Pics_MouseDown),
    FW_ON(Pics, KeyDown, &Dokucontrol::Pics_KeyDown),
    FW_ON(rnetto, Action, &Dokucontrol::rnetto_Action),
    FW_ON(rbrutto, Action, &Dokucontrol::rbrutto_Action),
    FW_ON(txtDateArtikel, KeyDown, &Dokucontrol::txtDateArtikel_KeyDown),
    FW_ON(tagesMenu, Open, &Dokucontrol::tagesMenu_Open),
    FW_ON(tagesMenu, PressButton, &Dokucontrol::tagesMenu_PressButton),
    FW_ON(lbInkasso, CellBackgroundPaint, &Dokucontrol::lbInkasso_CellBackgroundPaint),
    FW_ON(lbInkasso, CellClick, &Dokucontrol::lbInkasso_CellClick),
    FW_ON(lbInkasso, CellTextPaint, &Dokucontrol::lbInkasso_CellTextPaint),
    FW_ON(lbInkasso, HeaderPressed, &Dokucontrol::lbInkasso_HeaderPressed),
    FW_ON(lbInkasso, SortColumn, &Dokucontrol::lbInkasso_SortColumn),
    FW_ON(lbInkasso, CellKeyDown, &Dokucontrol::lbInkasso_CellKeyDown),
    FW_ON(TabelleBar, Open, &Dokucontrol::TabelleBar_Open),
    FW_ON(TabelleBar, PressButton, &Dokucontrol::TabelleBar_PressButton),
    FW_ON(txM3, KeyDown, &Dokucontrol::txM3_KeyDown),
    FW_ON(txM3, LostFocus, &Dokucontrol::txM3_LostFocus),
    FW_ON(txM2, ContextualMenuAction, &Dokucontrol::txM2_ContextualMenuAction),
    FW_ON(txM2, LostFocus, &Dokucontrol::txM2_LostFocus),
    FW_ON(txM1, ContextualMenuAction, &Dokucontrol::txM1_ContextualMenuAction),
    FW_ON(txM1, LostFocus, &Dokucontrol::txM1_LostFocus),
    FW_ON(txM1, MouseDown, &Dokucontrol::txM_MouseDown),
    FW_ON(txM2, MouseDown, &Dokucontrol::txM_MouseDown),
    FW_ON(txM3, MouseDown, &Dokucontrol::txM_MouseDown),
    FW_ON(txtpagato, KeyDown, &Dokucontrol::txtpagato_KeyDown),
    FW_ON(txtpagato, LostFocus, &Dokucontrol::txtpagato_LostFocus),
    FW_ON(txtpagato, MouseDown, &Dokucontrol::txtpagato_MouseDown),
    FW_ON(txtpagato, MouseEnter, &Dokucontrol::txtpagato_MouseEnter),
    FW_ON(txtscadenza, KeyDown, &Dokucontrol::txtscadenza_KeyDown),
    FW_ON(txtscadenza, MouseDown, &Dokucontrol::txtscadenza_MouseDown),
    FW_ON(txtscadenza, TextChange, &Dokucontrol::txtscadenza_TextChange),
    FW_ON(txtscadenza, LostFocus, &Dokucontrol::txtscadenza_LostFocus),
    FW_ON(cboDurch, KeyDown, &Dokucontrol::cboDurch_KeyDown),
    FW_ON(cboDurch, MouseDown, &Dokucontrol::cboDurch_MouseDown),
    FW_ON(cboDurch, TextChanged, &Dokucontrol::cboDurch_TextChanged),
    FW_ON(txtiniziotrasporto, KeyDown, &Dokucontrol::txtiniziotrasporto_KeyDown),
    FW_ON(txtiniziotrasporto, ConstructContextualMenu, &Dokucontrol::txtiniziotrasporto_ConstructContextualMenu),
    FW_ON(txtiniziotrasporto, ContextualMenuAction, &Dokucontrol::txtiniziotrasporto_ContextualMenuAction),
    FW_ON(cboGrund, KeyDown, &Dokucontrol::cboGrund_KeyDown),
    FW_ON(cboGrund, MouseDown, &Dokucontrol::cboGrund_MouseDown),
    FW_ON(txtfraechter, KeyDown, &Dokucontrol::txtfraechter_KeyDown),
    FW_ON(txtfraechter, TextChange, &Dokucontrol::txtfraechter_TextChange),
    FW_ON(txtfraechter, ConstructContextualMenu, &Dokucontrol::txtfraechter_ConstructContextualMenu),
    FW_ON(txtfraechter, ContextualMenuAction, &Dokucontrol::txtfraechter_ContextualMenuAction),
    FW_ON(txtnote, KeyDown, &Dokucontrol::txtnote_KeyDown),
    FW_ON(CanvasSumme, Paint, &Dokucontrol::CanvasSumme_Paint),
    FW_ON(CanvasSumme, Open, &Dokucontrol::CanvasSumme_Open),
    FW_ON(InfoCanvas, Paint, &Dokucontrol::InfoCanvas_Paint),
    FW_ON(InfoCanvas, Open, &Dokucontrol::InfoCanvas_Open),
    FW_ON(cpagato, Action, &Dokucontrol::cpagato_Action),
    FW_ON(cpagato, MouseDown, &Dokucontrol::cpagato_MouseDown),
    FW_ON(SelectBar, Open, &Dokucontrol::SelectBar_Open),
    FW_ON(SelectBar, PressButton, &Dokucontrol::SelectBar_PressButton),
    FW_ON(ActionBar1, Open, &Dokucontrol::ActionBar1_Open),
    FW_ON(ActionBar1, PressButton, &Dokucontrol::ActionBar1_PressButton),
    FW_ON(ActionBar6, Open, &Dokucontrol::ActionBar6_Open),
    FW_ON(ActionBar6, PressButton, &Dokucontrol::ActionBar6_PressButton),
    FW_ON(Invoiceheader, Paint, &Dokucontrol::Invoiceheader_Paint),
    FW_ON(Invoiceheader, Open, &Dokucontrol::Invoiceheader_Open),
    FW_ON(txtnummero, KeyDown, &Dokucontrol::txtnummero_KeyDown),
    FW_ON(txtnummero, LostFocus, &Dokucontrol::txtnummero_LostFocus),
    FW_ON(sText, TextChange, &Dokucontrol::sText_TextChange),
    FW_ON(Delay, Action, &Dokucontrol::Delay_Action),
    FW_ON(Listtimer, Action, &Dokucontrol::Listtimer_Action),
    FW_ON(DokListe, CellTextPaint, &Dokucontrol::DokListe_CellTextPaint),
    FW_ON(DokListe, Change, &Dokucontrol::DokListe_Change),
    FW_ON(DokListe, Open, &Dokucontrol::DokListe_Open),
    FW_ON(DokListe, MouseDown, &Dokucontrol::DokListe_MouseDown),
    FW_ON(DokListe, CellBackgroundPaint, &Dokucontrol::DokListe_CellBackgroundPaint),
    FW_ON(Dokuheader, Open, &Dokucontrol::Dokuheader_Open),
    FW_ON(Dokuheader, PressButton, &Dokucontrol::Dokuheader_PressButton),
    FW_ON(Autolistbox, Open, &Dokucontrol::Autolistbox_Open),
    FW_ON(Autolistbox, Clicked, &Dokucontrol::Autolistbox_Clicked),
    FW_ON(ListBar, PressButton, &Dokucontrol::ListBar_PressButton),
    FW_ON(ListBar, Open, &Dokucontrol::ListBar_Open),
    FW_ON(SelectAnsicht, Open, &Dokucontrol::SelectAnsicht_Open),
    FW_ON(SelectAnsicht, PressButton, &Dokucontrol::SelectAnsicht_PressButton),
    FW_ON(findtimer, Action, &Dokucontrol::findtimer_Action),
    FW_ON(txtdata, KeyDown, &Dokucontrol::txtdata_KeyDown),
    FW_ON(txtdata, LostFocus, &Dokucontrol::txtdata_LostFocus),
    FW_ON(txtNome, KeyDown, &Dokucontrol::txtNome_KeyDown),
    FW_ON(txtNome, ContextualMenuAction, &Dokucontrol::txtNome_ContextualMenuAction),
    FW_ON(cLager, MouseDown, &Dokucontrol::cLager_MouseDown),
};

// The window the view sits in when it hosts views, else the registered
// host; nullptr outside any.
DocumentHost* HostOf(const fw::RectControl& control) {
  // The cast goes sideways from the window to the DocumentHost interface, so it succeeds just for
  // a window class that implements both. A dynamic_cast of a null pointer gives null, so a view
  // that sits in no window takes the fallback below without a separate test.
  if (auto* w = dynamic_cast<DocumentHost*>(control.Window())) return w;
  // This may be a window other than the one the view sits in, and it is null when no host has
  // registered or the registered one has signed off. The result therefore needs a null check
  // before use.
  return DocumentHost::Registered();
}

}  // namespace

// The order of the three steps matters. The form creates the controls, the second call attaches
// handlers to controls that must already exist under their names, and the last step looks up
// cboTyp, which is also one of those controls.
Dokucontrol::Dokucontrol() {
  BuildDokucontrolForm(*this);
  // The control list is empty on purpose: this call adds no controls and hands over the handler
  // table alone. A control appears in the table once for each event it answers, and several
  // controls may share a method, as txM1, txM2 and txM3 do with txM_MouseDown. A new handler needs
  // its entry in the table as well as its member function, or this call will not connect it.
  fw::BuildForm(*this, std::span<const fw::ControlSpec>(), kHandlers);
  // The document types come from the database, so without an open one this load is skipped.
  // IsDocumentSection later reads the same combo box, which makes its answers depend on this step.
  if (ZOVShared::DataDB) LoadDocTypePopup(cboTyp());
}

Dokucontrol::~Dokucontrol() = default;

// The const accessor fills dokListe_ on its first call and hands out the same control from then
// on. The pointer is not renewed here, so the list must stay in place as long as the view uses it.
// Replacing the control at run time would need dokListe_ set back to null, and a first call before
// the form is built would come too early.
fw::Listbox& Dokucontrol::DokListe() const {
  // Asked for once per listed row: found by name once.
  if (!dokListe_) dokListe_ = &Get<fw::Listbox>("DokListe");
  return *dokListe_;
}
// This accessor and those that follow look the control up by name on each call and keep nothing,
// unlike DokListe above. The text in quotes has to match the name given in the form, and the
// template type has to match the control's class. The compiler checks neither, so renaming a
// control in the form means changing its accessor and its entries in kHandlers too. Code that asks
// for the same control in a long loop should hold the reference, as IsDocumentSection does.
fw::Canvas& Dokucontrol::Invoiceheader() const { return Get<fw::Canvas>("Invoiceheader"); }
fw::Canvas& Dokucontrol::InfoCanvas() const { return Get<fw::Canvas>("InfoCanvas"); }
fw::TextArea& Dokucontrol::txtNome() const { return Get<fw::TextArea>("txtNome"); }
// StoreChangedClientNumbers compares this field with the remembered client before it writes tax
// numbers, so its text decides whether these still belong to the document on display.
fw::TextField& Dokucontrol::txtKundenID() const { return Get<fw::TextField>("txtKundenID"); }
fw::TextArea& Dokucontrol::txtfraechter() const { return Get<fw::TextArea>("txtfraechter"); }
fw::ComboBox& Dokucontrol::cboTyp() const { return Get<fw::ComboBox>("cboTyp"); }
// The record ID is kept as the text of a label, and SaveHeader takes the row to update from here.
// Whatever changes the document being edited has to keep this label in step, because a stale text
// would send the header to another row.
fw::Label& Dokucontrol::RechnungsID() const { return Get<fw::Label>("RechnungsID"); }
fw::PagePanel& Dokucontrol::ViewPanel() const { return Get<fw::PagePanel>("ViewPanel"); }
fw::Listbox& Dokucontrol::ListRechnungsdetail() const { return Get<fw::Listbox>("ListRechnungsdetail"); }
fw::PagePanel& Dokucontrol::DokuBotton() const { return Get<fw::PagePanel>("DokuBotton"); }
fw::PagePanel& Dokucontrol::PanelClient() const { return Get<fw::PagePanel>("PanelClient"); }
fw::PagePanel& Dokucontrol::Panelartikel() const { return Get<fw::PagePanel>("Panelartikel"); }
fw::TextField& Dokucontrol::txtdata() const { return Get<fw::TextField>("txtdata"); }
// A separate control from the label RechnungsID. SetShownDocument writes this field, while
// SaveHeader reads the label, so setting one does not move the other.
fw::TextField& Dokucontrol::txtRID() const { return Get<fw::TextField>("txtRID"); }
fw::TextField& Dokucontrol::txtRdatum() const { return Get<fw::TextField>("txtRdatum"); }
fw::TextField& Dokucontrol::txtAIva() const { return Get<fw::TextField>("txtAIva"); }
fw::TextField& Dokucontrol::txmwstproz() const { return Get<fw::TextField>("txmwstproz"); }
// The checkbox chkLager and the canvas cLager further down are two controls with similar names.
// The canvas has a MouseDown entry in kHandlers, and the checkbox has no entry there.
fw::CheckBox& Dokucontrol::chkLager() const { return Get<fw::CheckBox>("chkLager"); }
Chart123Canvas& Dokucontrol::iChart() const { return Get<Chart123Canvas>("iChart"); }
fw::Serial& Dokucontrol::Serial1() const { return Get<fw::Serial>("Serial1"); }
fw::Timer& Dokucontrol::Delay() const { return Get<fw::Timer>("Delay"); }
// The box fills and filters itself; the view connects to it through its Open and Clicked events. A
// click in the box raises Clicked after the name has been written into the source list, and the
// box clears its Listautocomplete flag once the handler returns, so a handler still sees the flag
// as it was.
Autocompletebox& Dokucontrol::Autolistbox() const { return Get<Autocompletebox>("Autolistbox"); }
fw::CheckBox& Dokucontrol::cpagato() const { return Get<fw::CheckBox>("cpagato"); }
fw::TextField& Dokucontrol::txtscadenza() const { return Get<fw::TextField>("txtscadenza"); }
fw::TextField& Dokucontrol::txtpagato() const { return Get<fw::TextField>("txtpagato"); }
fw::TextField& Dokucontrol::txtnummero() const { return Get<fw::TextField>("txtnummero"); }
fw::TextField& Dokucontrol::TextField17() const { return Get<fw::TextField>("TextField17"); }
fw::Canvas& Dokucontrol::CanvasSumme() const { return Get<fw::Canvas>("CanvasSumme"); }
fw::Canvas& Dokucontrol::cLager() const { return Get<fw::Canvas>("cLager"); }
ActionBar& Dokucontrol::Dokuheader() const { return Get<ActionBar>("Dokuheader"); }
// The accessor is called SelectAnsichtBar although the control is named SelectAnsicht, because the
// class already has a member SelectAnsicht, the value that SectionPage compares with 0. The quoted
// name must stay as the form has it.
ActionBar& Dokucontrol::SelectAnsichtBar() const { return Get<ActionBar>("SelectAnsicht"); }
ActionBar& Dokucontrol::SelectBar() const { return Get<ActionBar>("SelectBar"); }
ActionBar& Dokucontrol::ActionDetail() const { return Get<ActionBar>("ActionDetail"); }
ActionBar& Dokucontrol::HeaderBar() const { return Get<ActionBar>("HeaderBar"); }
cntPrintPreview& Dokucontrol::cntReports() const { return Get<cntPrintPreview>("cntReports"); }
// The host is worked out on each call and not stored, so a view that changes windows, or a main
// window that registers or closes meanwhile, is taken into account the next time. Callers should
// not keep the pointer across such changes.
DocumentHost* Dokucontrol::Host() const { return HostOf(*this); }

// "Alle" is accepted before the combo box is touched, so it counts as a document section even
// while no types are loaded. Other names count when cboTyp lists them, which means a new document
// type is recognised as soon as it is in that list, with no change here. Fixed sections such as
// "Kalender" are handled by name in SectionPage instead.
bool Dokucontrol::IsDocumentSection(const fw::String& section) const {
  if (section == fw::String("Alle")) return true;
  fw::ComboBox& types = cboTyp();
  for (int i = 0; i < types.ListCount(); ++i)
    if (types.List(i) == section) return true;
  return false;
}

// Looks SelTyp up among the sections that have a page of their own and otherwise falls back on the
// chosen view. With SelTyp "Kalender" the result is 4 whatever SelectAnsicht holds; with "Alle",
// which is not in the table, it is 1 when SelectAnsicht is 0 and 0 for other values.
int Dokucontrol::SectionPage() const {
  struct SectionPanel {
    const char* section;
    int value;
  };
  // The table is built once and shared by all calls. Its texts are compared with SelTyp, so they
  // must be spelled as the section list delivers them; a section renamed there without a change
  // here would drop to the fallback. The order of entries does not matter, since no name occurs
  // twice, and the two chart sections share page 7.
  static const SectionPanel kPages[] = {
      {"Kunden - Personen", 2}, {"Artikel und Leistungen", 3}, {"Kalender", 4},  {"Expresslieferschein", 5},
      {"--> Rechnung", 6},      {"Kunden Grafiken", 7},        {"Artikel Grafiken", 7}, {"Tabellen", 8},
      {"Bericht", 1},
  };
  for (const SectionPanel& p : kPages)
    if (SelTyp == fw::String(p.section)) return p.value;
  // Document types and unknown names alike end here, so there is no error value: an unexpected
  // SelTyp shows one of the two document pages.
  return SelectAnsicht == 0 ? 1 : 0;
}

// Saves in three steps, each depending on the one before: the bound fields, then the numbers of a
// newly chosen client, then the mark in the record list. An early return leaves headerSaved_ as
// the last save set it, so the flag tells the outcome of the last attempt that got past the checks
// and not whether this call wrote something.
void Dokucontrol::SaveHeader() {
  const fw::String id = fw::Trim(RechnungsID().Text());
  // Both the view's CurrentID and the label must name a record. An empty label or "0" is refused,
  // since the save below needs the ID of a stored row.
  if (CurrentID.IsEmpty() || id.IsEmpty() || id == fw::String("0")) return;
  // AutoSaveForm answers with a text, and an empty one is taken as failure.
  headerSaved_ = !AutoSaveForm("01", "Docs", id, *this).IsEmpty();
  // This call may set headerSaved_ to false again when the second update fails. That is why the
  // flag is tested once more before the mark is shown, and why the two tests must not be merged
  // into one.
  if (headerSaved_) StoreChangedClientNumbers(id);
  // The record list's mark follows the stored paid box and due date at once.
  if (headerSaved_) ShowStoredMark(id);
}

// Writes the VAT and tax numbers remembered for a changed client into the document's own row. It
// runs after the header was saved, so the numbers follow a client field that is already stored. If
// that save failed, this method is not reached and changedClient_ stays waiting for the next
// successful one.
void Dokucontrol::StoreChangedClientNumbers(const fw::String& recordID) {
  const ChangedClient changed = changedClient_;
  // The note is cleared before the checks, so it is used at most once. Even when a check below
  // ends the call, old numbers cannot turn up at a later save or in another document.
  changedClient_ = {};
  if (changed.id.IsEmpty() || !ZOVShared::DataDB) return;
  // The client may have been changed again after the numbers were noted. If they were noted for
  // client 12 and the field now shows 15, nothing is written, as the document would otherwise
  // carry the numbers of the wrong client. Only the field is trimmed here, so changed.id has to be
  // stored without surrounding spaces.
  if (fw::Trim(txtKundenID().Text()) != changed.id) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  // The values are bound as parameters, so quotes or other special characters in a number cannot
  // break the statement.
  db.SQLExecute("UPDATE Docs SET PIVA = ?, STRNummer = ? WHERE ID = ?", changed.vatNumber, changed.taxNumber,
                fw::Trim(recordID));
  // Replaces the result of the form save, so headerSaved_ stands for both writes together. The
  // early returns above leave the flag alone, because having no numbers to store is not a failure.
  headerSaved_ = CheckDBError();
}
// Changes two fields on the form and nothing else: neither CurrentID nor the label RechnungsID is
// set, so the record that SaveHeader writes to stays the same. Mind the order of the arguments, ID
// first and date second; both are plain strings, and the compiler would not notice a swap.
void Dokucontrol::SetShownDocument(const fw::String& recordID, const fw::String& date) {
  txtdata().SetText(date);
  txtRID().SetText(recordID);
}

// ---- handlers of the panel and the editor page ------------------------------------------
// The empty ones get their behaviour with the subsystem named beside them.

// The rows' autocomplete box stands over the view, not on a page: another
// page takes it away.
void Dokucontrol::ViewPanel_Change(fw::PagePanel&) { EndAutocomplete(); }
// kHandlers takes the address of this method, so it has to stay defined, even with an empty body,
// as long as its entry is in the table.
void Dokucontrol::cKalender_OpenKalender(Calendar&) {}

