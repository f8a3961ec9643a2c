// MessageDialog: a modal box with an icon, a message, an explanation and up
// to three buttons in the fixed order first (ActionButton), second
// (AlternateActionButton), cancel (CancelButton).
//
// Defaults: ActionButton "OK", visible and Default; AlternateActionButton
// hidden; CancelButton "Cancel", hidden, and the button Escape presses.
// Return presses the Default button, Escape the Cancel one (when visible);
// closing the box by its frame answers the CancelButton.
// ShowModal blocks the caller in a nested loop and returns the pressed
// button (compare with ActionButton() etc.). Under the test seam the answer
// comes from Expect::Message (fw/testing_dialogs.h) and the box is recorded.
#pragma once

#include <memory>

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class Window;

class MessageDialogButton {
 public:
  MessageDialogButton(String caption, bool visible) : caption_(std::move(caption)), visible_(visible) {}
  // "&" marks the access key.
  const String& Caption() const { return caption_; }
  void SetCaption(const String& c) { caption_ = c; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool Default() const { return default_; }  // pressed by Return
  void SetDefault(bool v) { default_ = v; }
  bool Cancel() const { return cancel_; }  // pressed by Escape
  void SetCancel(bool v) { cancel_ = v; }

 private:
  String caption_;
  bool visible_;
  bool default_ = false;
  bool cancel_ = false;
};

class MessageDialog {
 public:
  // Icon values; program codes 16/32/48/64 map through IconForCode.
  enum Graphic { GraphicNone = -1, GraphicNote = 0, GraphicCaution = 1, GraphicStop = 2, GraphicQuestion = 3 };
  // 16 stop, 32 question, 48 caution, 64 note, anything else none.
  static int IconForCode(int code);

  MessageDialog();
  ~MessageDialog();

  int Icon() const;
  void SetIcon(int icon);
  String Title() const;
  void SetTitle(const String& t);
  String Message() const;
  void SetMessage(const String& m);
  String Explanation() const;
  void SetExplanation(const String& e);

  Ref<MessageDialogButton> ActionButton() const;
  Ref<MessageDialogButton> AlternateActionButton() const;
  Ref<MessageDialogButton> CancelButton() const;

  // Application-modal. Returns the pressed button, never nil.
  Ref<MessageDialogButton> ShowModal();
  // Modal to `parent` (attached to it); still blocks the caller.
  Ref<MessageDialogButton> ShowModalWithin(Window& parent);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
  Ref<MessageDialogButton> Show(Window* parent);
};

// A plain box with the text and one OK button, which Return and Escape press.
void MsgBox(const String& text);

}  // namespace fw
