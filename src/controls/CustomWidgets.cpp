/*
 * Registers four widget classes directly, then calls the W2 and W3 functions, so a single call to
 * RegisterCustomWidgets covers all three groups. A group left out of this chain would stay unknown
 * here.
 */
#include "controls/CustomWidgets.h"

#include "controls/ActionBar.h"
#include "controls/CustomWidgetsW2.h"
#include "controls/CustomWidgetsW3.h"
#include "controls/LibraryListbox.h"
#include "controls/LibraryListboxList.h"
#include "fw/FormBuilder.h"

void RegisterCustomWidgets() {
  fw::RegisterKind<SimpleDoubleBufferCanvas>("SimpleDoubleBufferCanvas");
  fw::RegisterKind<ActionBar>("ActionBar");
  fw::RegisterKind<LibraryListboxList>("LibraryListboxList");
  fw::RegisterKind<LibraryListbox>("LibraryListbox");
  // The search field and the smaller controls register their own kinds.
  RegisterCustomWidgetsW2();
  RegisterCustomWidgetsW3();
}
