// TextField: a one-line text field (see TextEdit for text, mask, selection
// and TextChange).
#pragma once

#include "fw/TextEdit.h"

namespace fw {

class TextField : public TextEdit {
 public:
  TextField();
  ~TextField() override;

  // Shows bullets instead of the characters; Copy and Cut then do nothing.
  bool Password() const;
  void SetPassword(bool v);

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;
  void MirrorText() override;
  void MirrorSelection() override;
  void MirrorLook() override;
};

}  // namespace fw
