/*
 * Binds the smaller widgets' classes to kind names spelled like the classes. RegisterCustomWidgets
 * calls it last; a widget added here needs both its header above and its own RegisterKind line.
 */
#include "controls/CustomWidgetsW3.h"

#include "controls/AutoComplete.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/PSButton.h"
#include "controls/class_iOS_Button.h"
#include "controls/cnvVerlauf.h"
#include "controls/kListPhonesBook.h"
#include "fw/FormBuilder.h"

void RegisterCustomWidgetsW3() {
  fw::RegisterKind<PSButton>("PSButton");
  fw::RegisterKind<kListPhonesBook>("kListPhonesBook");
  fw::RegisterKind<AutoComplete>("AutoComplete");
  fw::RegisterKind<CQGGrid_PictButton>("CQGGrid_PictButton");
  fw::RegisterKind<cnvVerlauf>("cnvVerlauf");
  fw::RegisterKind<class_iOS_Button>("class_iOS_Button");
}
