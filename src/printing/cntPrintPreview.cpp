#include "printing/cntPrintPreview.h"

#include "fw/FormBuilder.h"
#include "fw/PopupMenu.h"

cntPrintPreview::cntPrintPreview() : zoom_(fw::New<fw::PopupMenu>()) {
  for (const char* step : {"25 %", "50 %", "75 %", "100 %", "150 %", "200 %", "400 %"}) zoom_->AddRow(step);
  zoom_->SetListIndex(3);
}

fw::PopupMenu& cntPrintPreview::lstZoom() const { return *zoom_; }

cntPrintPreview::~cntPrintPreview() = default;


bool cntPrintPreview::SetDesignProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "CurrentPage") CurrentPage = value.IntegerValue();
  else if (name == "Report_RefreshNeeded") Report_RefreshNeeded = value.BooleanValue();
  else if (name == "Active") Active = value.BooleanValue();
  else if (name == "showDebugInfo") showDebugInfo = value.BooleanValue();
  else if (name == "showSaveMenu") showSaveMenu = value.BooleanValue();
  else if (name == "PDF_LaunchFileAfterSaving") PDF_LaunchFileAfterSaving = value.BooleanValue();
  else if (name == "PDF_Compress") PDF_Compress = value.BooleanValue();
  else if (name == "PDF_EmbededFont") PDF_EmbededFont = value.BooleanValue();
  else if (name == "EraseBackground") EraseBackground = value.BooleanValue();
  else if (name == "UseFocusRing") UseFocusRing = value.BooleanValue();
  else return fw::ContainerControl::SetDesignProperty(name, value);
  return true;
}
