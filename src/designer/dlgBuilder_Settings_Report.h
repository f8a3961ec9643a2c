// The layout settings dialog in its least form: it takes the layout and the
// measuring unit and confirms at once (DialogResult 1) without showing or
// changing anything. Its title is "Neues Formular" for a layout without a
// name, else the layout's name.
#pragma once

#include <cstdint>

#include "fw/Ref.h"
#include "fw/String.h"

class CQVRReport;

class dlgBuilder_Settings_Report {
 public:
  fw::Ref<CQVRReport> Report;
  std::int32_t MeasuringUnit = 1;
  std::int32_t DialogResult = 0;

  fw::String Title() const;
  // Runs the dialog; DialogResult 1 when the settings were confirmed. Without
  // a layout nothing shows and DialogResult stays 0.
  void ShowDialog();
};

// The element order dialog in its least form: it answers as cancelled
// (DialogResult 0) and changes nothing.
class dlgBuilder_ElementOrder {
 public:
  fw::Ref<CQVRReport> Report;
  std::int32_t Page = 0;
  std::int32_t DialogResult = 0;

  void ShowDialog() { DialogResult = 0; }
};
