/*
 * Registers the search field's class, keeping its header out of CustomWidgets.cpp.
 */
#include "controls/CustomWidgetsW2.h"

#include "controls/DWSearchField.h"
#include "fw/FormBuilder.h"

void RegisterCustomWidgetsW2() { fw::RegisterKind<DWSearchField>("DWSearchField"); }
