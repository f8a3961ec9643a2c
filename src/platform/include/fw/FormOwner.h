// FormOwner: what a form table is built into - a Window or a ContainerControl.
// The form builder binds handler-table rows to members of the owner's class.
#pragma once

namespace fw {

class FormOwner {
 public:
  virtual ~FormOwner() = default;
};

}  // namespace fw
