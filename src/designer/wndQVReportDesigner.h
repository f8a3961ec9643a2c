// wndQVReportDesigner: the report designer window "Formulardesigner". The
// designer itself is not built yet: the window names the layout file it was
// asked to open and closes with "OK". One shared instance
// (fw::Shared<wndQVReportDesigner>()), shown without being modal.
//
// The two shared settings live for the whole run:
// - QVReportDesignerAsWindow: true makes the designer a window of the
//   program (closing it does not quit); false at program start.
// - QVReportDesignerAsWindow_OpenFile: absolute path of the layout file the
//   designer loads when it opens; kept until set again; empty at start.
#pragma once

#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Label;
class PushButton;
}  // namespace fw

class wndQVReportDesigner : public fw::Window {
 public:
  wndQVReportDesigner();

  static inline bool QVReportDesignerAsWindow = false;
  static inline fw::String QVReportDesignerAsWindow_OpenFile;

  fw::Label& Label1() const;
  void Event_Open() override;
  void PushButton1_Action(fw::PushButton& sender);
};
