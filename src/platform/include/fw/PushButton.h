// PushButton: a push button. Default: pushed by Return/Enter in its window;
// Cancel: pushed by Escape. Push() raises Action synchronously.
#pragma once

#include "fw/RectControl.h"

namespace fw {

class PushButton : public RectControl {
 public:
  PushButton();
  ~PushButton() override;

  // "&" marks the access key ("&&" is a literal "&").
  const String& Caption() const;
  void SetCaption(const String& caption);
  bool Default() const;
  void SetDefault(bool v);
  bool Cancel() const;
  void SetCancel(bool v);
  int ButtonStyle() const;
  void SetButtonStyle(int style);

  // Raises Action now, as a click does.
  void Push();

  Event<void(PushButton&)> Action;
  virtual void Event_Action();

  // Table properties: Caption, Default, Cancel, ButtonStyle.
  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;

 private:
  struct Data;
  std::unique_ptr<Data> x_;
};

}  // namespace fw
