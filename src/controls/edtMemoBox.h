// edtMemoBox: the library's multi-line memo. Return types a line break
// (HandleEnterTab leaves it to a multi-line area), Control+Return pushes
// "btnOK", Tab moves the focus unless AcceptTabs. A walk started by Return
// passes over it (EnterStop False at construction).
//
// Key order: HandleEnterTab (True consumes) -> OnKeyDown.
// It offers GetNextFocusControl but does not declare infNextFocusControl,
// so the focus walk never asks it.
#pragma once

#include "controls/FocusStop.h"
#include "fw/Event.h"
#include "fw/TextArea.h"

class edtMemoBox : public fw::TextArea, public FocusStop {
 public:
  edtMemoBox();
  ~edtMemoBox() override;


  fw::Event<void(edtMemoBox&)> OnEnableMenuItems;
  fw::Event<fw::RectControl*(edtMemoBox&)> OnGetNextFocusControl;
  fw::Event<bool(edtMemoBox&, const fw::String& key)> OnKeyDown;
  fw::Event<bool(edtMemoBox&)> OnMouseDown;

  void Event_EnableMenuItems() override;
  bool Event_KeyDown(const fw::String& key) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  // Appends text on a new line (no line end before the first text, none at
  // the end).
  virtual void Add(const fw::String& text);
  virtual void Clear();
  virtual fw::RectControl* GetNextFocusControl();
  virtual void Text_Focus(const fw::String& text);
  void FocusFromWalk(bool selectText) override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
};
