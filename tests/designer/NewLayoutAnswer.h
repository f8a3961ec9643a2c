// The answer a test gives the layout settings dialog that a new layout
// shows: title and internal name typed, then OK.
#pragma once

#include "controls/edtField.h"
#include "designer/dlgBuilder_Settings_Report.h"
#include "fw/PushButton.h"
#include "fw/testing.h"

namespace support {

inline void AnswerNewLayout(const char* title = "Neu", const char* name = "Neu") {
  fw::testing::Expect::Modal<dlgBuilder_Settings_Report>([=](dlgBuilder_Settings_Report& d) {
    d.edtTitle().SetText(title);
    d.edtName().SetText(name);
    d.btnOk().Push();
  });
}

}  // namespace support
