// The design surface's numbered commands and keys.
#include "controls/CQGGrid_PictButton.h"
#include "controls/lstPopup.h"
#include "designer/cntBuilder.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "reports/ReportObjects.h"
#include "runtime/MessageBox.h"

bool cntBuilder::onCommand(std::int32_t command) {
  if (!report_) return false;
  if (!preview_active_ && !lstElements().HasFocus()) return false;
  switch (command) {
    case 405: {
      fw::Ref<fw::Object> key = lstElements().Data_Key(-1).ObjectValue();
      const bool page = key && dynamic_cast<CQVRPage*>(key.get()) != nullptr;
      if (CQGGrid_PictButton* button = btnDelete(page ? 0 : 1)) button->Push();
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
    default: return false;
  }
}

void cntBuilder::btnDelete_Open(CQGGrid_PictButton& sender) {
  sender.SetHelpTag(sender.Index() == 0 ? "Ausgewählte Seite löschen" : "Ausgewähltes Element löschen");
  sender.normalPict = fw::Picture::FromResource("picBtnDelete.bmp");
  sender.normalPictMask = fw::Picture::FromResource("picBtnDelete_mask.bmp");
}

void cntBuilder::btnDelete_Action(CQGGrid_PictButton& sender) {
  if (!report_) return;
  if (sender.Index() == 0) {
    const fw::String question =
        "Wollen Sie wirklich die " + lstPages().Data_Caption(-1) + " " + "mit allen Elementen löschen?";
    if (AskYesNo("Seite löschen", question, "", nullptr)) Report_PageDelete(lstPages().Data_Key(-1).IntegerValue());
  }
  // Deleting the selected elements comes with the element editing.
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
