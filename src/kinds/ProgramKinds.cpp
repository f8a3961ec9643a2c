/*
 * Ties control classes to the strings by which form tables name them. A table such as kControls in
 * WindowdropTable.cpp holds only the text "ActionBar", and the registration made here links that
 * text to the class. It therefore has to run before the first form that uses one of these kinds is
 * built. The function is a flat list of calls, none of which uses the result of another.
 */
#include "kinds/ProgramKinds.h"

#include "calendar/Calendar.h"
#include "charts/Chart123Canvas.h"
#include "controls/ActionBar.h"
#include "controls/AutoComplete.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/DWSearchField.h"
#include "controls/FontPopupMenu.h"
#include "controls/ImageWellex.h"
#include "controls/LibraryListbox.h"
#include "controls/LibraryListboxList.h"
#include "controls/PSButton.h"
#include "controls/SimpleDoubleBufferCanvas.h"
#include "controls/advTabPages.h"
#include "controls/btnPushButton.h"
#include "controls/btnToolButton.h"
#include "controls/chkCheckBox.h"
#include "controls/class_iOS_Button.h"
#include "controls/cnvRectangleFilled.h"
#include "controls/cnvVerlauf.h"
#include "controls/cntColorPicker.h"
#include "controls/edtDate.h"
#include "controls/edtField.h"
#include "controls/edtList.h"
#include "controls/edtMemoBox.h"
#include "controls/edtNumber.h"
#include "controls/kListPhonesBook.h"
#include "controls/labDescription.h"
#include "controls/labLabel.h"
#include "controls/labLink.h"
#include "controls/labSubtitle.h"
#include "controls/lstListBox.h"
#include "controls/lstPopup.h"
#include "controls/radRadioButton.h"
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/cntTextedit.h"
#include "designer/edtField_RD.h"
#include "designer/wndQVReportDesigner.h"
#include "documents/Autocompletebox.h"
#include "documents/Dokucontrol.h"
#include "fw/FormBuilder.h"
#include "mail/MailDropControls.h"
#include "mail/PopMailcontrol.h"
#include "printing/CQVRDoubleClickCanvas.h"
#include "printing/CQVRPageSwitch.h"
#include "printing/ReportViewer.h"
#include "printing/cntPrintPreview.h"
#include "registry/Listencontrol.h"

// To add a kind, include its header above and add one call here. The compiler checks the class in
// the angle brackets but not the string, so a misspelt string still builds and the kind is then
// registered under the wrong name.
void RegisterProgramKinds() {
  // The control library.
  fw::RegisterKind<advTabPages>("advTabPages");
  // The string is the key used in form tables, the template argument the class behind it. If a
  // class is renamed, the tables stay valid as long as the string is kept.
  fw::RegisterKind<btnPushButton>("btnPushButton");
  fw::RegisterKind<btnToolButton>("btnToolButton");
  fw::RegisterKind<chkCheckBox>("chkCheckBox");
  fw::RegisterKind<edtDate>("edtDate");
  fw::RegisterKind<edtField>("edtField");
  fw::RegisterKind<edtList>("edtList");
  fw::RegisterKind<edtMemoBox>("edtMemoBox");
  fw::RegisterKind<edtNumber>("edtNumber");
  fw::RegisterKind<labDescription>("labDescription");
  // "labLabel" and the "Label" used in the tables of Saveform and WindowdropTable are different
  // keys; the framework's plain kinds are not registered here.
  fw::RegisterKind<labLabel>("labLabel");
  fw::RegisterKind<labLink>("labLink");
  fw::RegisterKind<labSubtitle>("labSubtitle");
  fw::RegisterKind<lstListBox>("lstListBox");
  fw::RegisterKind<lstPopup>("lstPopup");
  fw::RegisterKind<FontPopupMenu>("FontPopupMenu");
  fw::RegisterKind<radRadioButton>("radRadioButton");
  // The program's own widgets.
  fw::RegisterKind<SimpleDoubleBufferCanvas>("SimpleDoubleBufferCanvas");
  // Forms fetch the control back by class, as WindowdropTable does with
  // Get<ActionBar>("ActionBar1"), so the class given here must fit the one asked for there.
  fw::RegisterKind<ActionBar>("ActionBar");
  fw::RegisterKind<LibraryListboxList>("LibraryListboxList");
  fw::RegisterKind<LibraryListbox>("LibraryListbox");
  fw::RegisterKind<DWSearchField>("DWSearchField");
  fw::RegisterKind<PSButton>("PSButton");
  fw::RegisterKind<kListPhonesBook>("kListPhonesBook");
  // AutoComplete and Autocompletebox further down are two classes with their own headers; swapping
  // their strings would still compile.
  fw::RegisterKind<AutoComplete>("AutoComplete");
  fw::RegisterKind<CQGGrid_PictButton>("CQGGrid_PictButton");
  fw::RegisterKind<cnvVerlauf>("cnvVerlauf");
  fw::RegisterKind<cnvRectangleFilled>("cnvRectangleFilled");
  fw::RegisterKind<class_iOS_Button>("class_iOS_Button");
  fw::RegisterKind<ImageWellex>("ImageWellex");
  fw::RegisterKind<cntColorPicker>("cntColorPicker");
  fw::RegisterKind<Chart123Canvas>("Chart123Canvas");
  fw::RegisterKind<Autocompletebox>("Autocompletebox");
  // The prefix here is CQVR, while the picture button above has CQG; the strings must keep these
  // spellings.
  fw::RegisterKind<CQVRPageSwitch>("CQVRPageSwitch");
  fw::RegisterKind<CQVRDoubleClickCanvas>("CQVRDoubleClickCanvas");
  // The report designer's edit fields and editors.
  fw::RegisterKind<edtField_RD>("edtField_RD");
  // No header above is named after edtArea_RD or edtNumber_RD; they are declared through one of
  // the others, so an include that looks unused may still be needed.
  fw::RegisterKind<edtArea_RD>("edtArea_RD");
  fw::RegisterKind<edtNumber_RD>("edtNumber_RD");
  fw::RegisterKind<cntTextedit>("cntTextedit");
  fw::RegisterKind<cntBool_Value>("cntBool_Value");
  // Containers and views.
  fw::RegisterKind<Calendar>("Calendar");
  fw::RegisterKind<cntPrintPreview>("cntPrintPreview");
  fw::RegisterKind<ReportViewer>("ReportViewer");
  fw::RegisterKind<Listencontrol>("Listencontrol");
  fw::RegisterKind<PopMailcontrol>("PopMailcontrol");
  // Both mail drop kinds need their own call, since a table names either the field or the text
  // area.
  fw::RegisterKind<MailDropField>("MailDropField");
  fw::RegisterKind<MailDropTextArea>("MailDropTextArea");
  fw::RegisterKind<cntBuilder>("cntBuilder");
  // tbrToolbar too has no header of its own name in the list above.
  fw::RegisterKind<tbrToolbar>("tbrToolbar");
  fw::RegisterKind<Dokucontrol>("Dokucontrol");
}
