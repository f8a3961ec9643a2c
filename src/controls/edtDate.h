// edtDate: the library's date field. Free-form input ("12", "12.5",
// "5. Mai 2024") is rewritten as the system's short date when the field is
// left (emptied when it is no date). One-key entry: blank trims, h today,
// g yesterday, n/m tomorrow, Up/Down one day on; a ReadOnly field ignores
// these keys. Return/Enter/Tab go to HandleEnterTab.
//
// Data_AsDate never returns nil: no date is a Date with TotalSeconds 0.
#pragma once

#include <cstdint>

#include "fw/Date.h"
#include "controls/FocusStop.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/TextField.h"

class edtDate : public fw::TextField, public FocusStop {
 public:
  edtDate();
  ~edtDate() override;

  // Kept per instance; the focus walk does not read it for date fields.

  fw::Event<void(edtDate&)> OnAfterLostFocus;
  fw::Event<fw::RectControl*(edtDate&)> OnGetNextFocusControl;

  bool Event_KeyDown(const fw::String& key) override;
  void Event_LostFocus() override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;

  // The text read as a date at 00:00:00; never nil. The text is not changed.
  virtual fw::Ref<fw::Date> Data_AsDate();
  // The system's short date; "" for no date (nil included).
  virtual void SetData_AsDate(const fw::Ref<fw::Date>& date);
  // Moves the date by days; no date in the field gives today.
  virtual void Data_Inc(int32_t days);
  virtual void Data_Next();
  virtual void Data_Today();
  virtual void Data_Yesterday();
  virtual fw::RectControl* GetNextFocusControl();
  virtual void Text_Focus(const fw::String& text);
  void FocusFromWalk(bool selectText) override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
};
