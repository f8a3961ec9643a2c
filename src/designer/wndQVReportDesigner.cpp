#include "designer/wndQVReportDesigner.h"

#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/PushButton.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 20, 380, 60, "LTR", -1,
     "Der Formulardesigner ist in dieser Version noch nicht verfügbar.", {{"Multiline", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 300, 96, 100, 24, "", 0, "OK", {{"Default", true}, {"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &wndQVReportDesigner::PushButton1_Action),
};

}  // namespace

wndQVReportDesigner::wndQVReportDesigner() {
  SetTitle("Formulardesigner");
  SetWidth(420);
  SetHeight(136);
  fw::BuildForm(*this, kControls, kHandlers);
}

fw::Label& wndQVReportDesigner::Label1() const { return Get<fw::Label>("Label1"); }

void wndQVReportDesigner::Event_Open() {
  if (!QVReportDesignerAsWindow_OpenFile.IsEmpty())
    Label1().SetText(Label1().Text() + " (" + QVReportDesignerAsWindow_OpenFile + ")");
}

void wndQVReportDesigner::PushButton1_Action(fw::PushButton&) { Close(); }
