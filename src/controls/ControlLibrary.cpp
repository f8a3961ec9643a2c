/*
 * Fills the form builder's registry with the control library's classes. RegisterControlLibrary
 * makes one RegisterKind call per class, with the class as template argument and its name as the
 * string, so a form table can ask for a control by name. The calls don't depend on one another, so
 * their order is free.
 */
#include "controls/ControlLibrary.h"

#include "controls/advTabPages.h"
#include "controls/btnPushButton.h"
#include "controls/btnToolButton.h"
#include "controls/chkCheckBox.h"
#include "controls/edtDate.h"
#include "controls/edtField.h"
#include "controls/edtList.h"
#include "controls/edtMemoBox.h"
#include "controls/edtNumber.h"
#include "controls/labDescription.h"
#include "controls/labLabel.h"
#include "controls/labLink.h"
#include "controls/labSubtitle.h"
#include "controls/lstListBox.h"
#include "controls/lstPopup.h"
#include "controls/radRadioButton.h"
#include "fw/FormBuilder.h"

void RegisterControlLibrary() {
  // The compiler doesn't compare the string with the template argument: a misspelt name still
  // builds but registers the class under the wrong kind.
  fw::RegisterKind<advTabPages>("advTabPages");
  fw::RegisterKind<btnPushButton>("btnPushButton");
  fw::RegisterKind<btnToolButton>("btnToolButton");
  fw::RegisterKind<chkCheckBox>("chkCheckBox");
  fw::RegisterKind<edtDate>("edtDate");
  fw::RegisterKind<edtField>("edtField");
  fw::RegisterKind<edtList>("edtList");
  fw::RegisterKind<edtMemoBox>("edtMemoBox");
  fw::RegisterKind<edtNumber>("edtNumber");
  fw::RegisterKind<labDescription>("labDescription");
  fw::RegisterKind<labLabel>("labLabel");
  fw::RegisterKind<labLink>("labLink");
  fw::RegisterKind<labSubtitle>("labSubtitle");
  fw::RegisterKind<lstListBox>("lstListBox");
  fw::RegisterKind<lstPopup>("lstPopup");
  fw::RegisterKind<radRadioButton>("radRadioButton");
}
