// The design surface's numbered commands and keys.
#include "controls/lstPopup.h"
#include "designer/cntBuilder.h"
#include "fw/Text.h"
#include "reports/ReportObjects.h"
#include "runtime/MessageBox.h"

bool cntBuilder::onCommand(std::int32_t command) {
  if (!report_) return false;
  if (!preview_active_ && !lstElements().HasFocus()) return false;
  switch (command) {
    case 405: {
      fw::Ref<fw::Object> key = lstElements().Data_Key(-1).ObjectValue();
      if (key && dynamic_cast<CQVRPage*>(key.get()) != nullptr) {
        const fw::String pageText = lstPages().Data_Caption(-1);
        if (AskYesNo("Seite löschen", "Wollen Sie wirklich die " + pageText + " " + "mit allen Elementen löschen?",
                     "", nullptr))
          Report_PageDelete(lstPages().Data_Key(-1).IntegerValue());
      }
      // Deleting elements comes with the element editing.
      return true;
    }
    case 5001:
    case 5002:
    case 5003:
    case 5004:
      // Moving the selection comes with the element editing; without one
      // the keys scroll the page view.
      Page_Move(command);
      return true;
    default:
      return false;
  }
}

bool cntBuilder::Event_KeyDown(const fw::String& key) {
  if (!key.IsEmpty()) {
    switch (fw::Asc(key)) {
      case 28: return onCommand(5002);
      case 29: return onCommand(5003);
      case 30: return onCommand(5004);
      case 31: return onCommand(5001);
      case 127: return onCommand(405);
      default: break;
    }
  }
  return fw::ContainerControl::Event_KeyDown(key);
}
