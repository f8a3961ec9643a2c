// The composers' fields that take dropped files: the attachment field and
// the body. A file dropped on either goes to the composer's attachment
// (MailComposer::Event_DropObject); text dragged onto them is not taken.
#pragma once

#include "fw/DragItem.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"

class MailDropField : public fw::TextField, public fw::DropTarget {
 public:
  MailDropField();
  void Event_DropObject(fw::DragItem& item, int action) override;
};

class MailDropTextArea : public fw::TextArea, public fw::DropTarget {
 public:
  MailDropTextArea();
  void Event_DropObject(fw::DragItem& item, int action) override;
};
