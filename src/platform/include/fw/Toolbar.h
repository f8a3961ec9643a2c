// Toolbar: a row of tool buttons, each with an icon and a caption under it,
// and separators between groups.
//
// A Toolbar is a control: the window's table places it (usually across the
// top of the content area, locked left, top and right); its Height is the
// control's. Items are ToolButton objects appended in order (Append, Count,
// Item(i) from 0); a program class may derive from ToolButton to carry its
// own data. An item belongs to one toolbar: appending an item that a toolbar
// holds already does nothing. Items are never removed.
//
// Item properties (Name, Caption, HelpTag, Enabled, Icon, Style) may be set
// before or after the item is appended; a change shows at once. Style
// StylePush (0, the default) is a push button, StyleSeparator (1) a
// separator: a thin gap without caption or icon that takes no click. The
// help tag is the button's tooltip.
//
// A click on an enabled push button raises Action(toolbar, item) (the
// user's click only; nothing else raises it). Disabled buttons and
// separators take no click. Buttons take no keyboard focus.
//
// ItemBounds gives an item's rectangle in the toolbar's coordinates, for
// tests that click it (fw::testing::Sim::Click); false while the toolbar has
// no native widget or for an index out of range. Buttons are as wide as
// their caption or icon needs (at least the toolbar's height), placed left
// to right from 2 points in, 2 points apart.
//
// Form kind "Toolbar".
#pragma once

#include <memory>

#include "fw/Event.h"
#include "fw/Object.h"
#include "fw/Picture.h"
#include "fw/RectControl.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class Toolbar;

class ToolButton : public Object {
 public:
  enum Styles { StylePush = 0, StyleSeparator = 1 };

  ToolButton();
  ~ToolButton() override;

  const String& Name() const;
  void SetName(const String& name);
  const String& Caption() const;
  void SetCaption(const String& caption);
  const String& HelpTag() const;
  void SetHelpTag(const String& tag);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  Ref<Picture> Icon() const;
  void SetIcon(Ref<Picture> icon);
  int Style() const;
  void SetStyle(int style);

  // The toolbar holding the item; nullptr before it is appended and after
  // the toolbar went.
  Toolbar* Parent() const;

 private:
  friend class Toolbar;
  struct Data;
  std::unique_ptr<Data> x_;
  void Changed();
};

// The framework's name for an item of a toolbar.
using ToolItem = ToolButton;

class Toolbar : public RectControl {
 public:
  Toolbar();
  ~Toolbar() override;

  void Append(const Ref<ToolButton>& item);
  int Count() const;
  Ref<ToolButton> Item(int index) const;  // OutOfBoundsException
  // The item's rectangle, toolbar-local (see above).
  bool ItemBounds(int index, int& left, int& top, int& width, int& height) const;

  Event<void(Toolbar&, ToolButton& item)> Action;
  virtual void Event_Action(ToolButton& item);

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;
  bool Focusable() const override { return false; }

 private:
  friend class ToolButton;
  struct Data;
  std::unique_ptr<Data> x_;
  void ItemChanged(ToolButton& item);
  void Relayout();
};

}  // namespace fw
