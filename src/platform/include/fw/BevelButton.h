// BevelButton: a flat button with a caption and an icon.
//
// ButtonType 0 pushes (Action on each click), 1 toggles Value on each
// click, 2 sticks (a click sets Value; code clears it). Action is raised by
// the user's click only; SetValue raises nothing. Bevel, CaptionAlign,
// CaptionPlacement and IconAlign are kept for the tables; the caption shows
// beside the icon.
#pragma once

#include <memory>

#include "fw/Event.h"
#include "fw/Picture.h"
#include "fw/RectControl.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class BevelButton : public RectControl {
 public:
  BevelButton();
  ~BevelButton() override;

  const String& Caption() const;
  void SetCaption(const String& caption);
  Ref<Picture> Icon() const;
  void SetIcon(Ref<Picture> icon);
  int Bevel() const;
  void SetBevel(int v);
  int CaptionAlign() const;
  void SetCaptionAlign(int v);
  int CaptionPlacement() const;
  void SetCaptionPlacement(int v);
  int IconAlign() const;
  void SetIconAlign(int v);
  int ButtonType() const;
  void SetButtonType(int v);
  bool Value() const;
  void SetValue(bool v);

  Event<void(BevelButton&)> Action;
  virtual void Event_Action();

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;

 private:
  struct Data;
  std::unique_ptr<Data> x_;
  void Mirror(QWidget* target = nullptr);
};

}  // namespace fw
