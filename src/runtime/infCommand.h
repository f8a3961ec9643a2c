// infCommand: a command of a tool bar (the designer's tool buttons).
#pragma once

#include <cstdint>

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Picture;
}

class infCommand {
 public:
  virtual ~infCommand() = default;
  // Caption in menu form, possibly with "&" and a trailing "...".
  virtual void Cmd_Caption(const fw::String& caption) = 0;
  virtual void Cmd_Icon_Big(const fw::Ref<fw::Picture>& picture) = 0;
  virtual void Cmd_Command(int32_t command) = 0;
  virtual void Cmd_HelpTag(const fw::String& text) = 0;
  virtual void Cmd_Enabled(bool enabled) = 0;
  virtual void Cmd_Name(const fw::String& name) = 0;
  virtual fw::String Cmd_Name() = 0;
  virtual void Cmd_KeyboardShortcut(const fw::String& shortcut) = 0;
  // The caption as shown.
  virtual fw::String Cmd_Caption() = 0;
  virtual void Cmd_Checked(bool checked) = 0;
  virtual void Cmd_Icon_Small(const fw::Ref<fw::Picture>& picture) = 0;
  virtual void Cmd_Visible(bool visible) = 0;
  virtual int32_t Cmd_Command() = 0;
  virtual void Cmd_Icon_Medium(const fw::Ref<fw::Picture>& picture) = 0;
};
