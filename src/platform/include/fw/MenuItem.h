// MenuItem: one entry of a menu tree (a menu bar, its menus, their items,
// and popup menus built in code).
//
// An item is a node owning its children; items are handled through Ref<>.
// `Name` is the key by which handlers are found (compared ignoring case);
// `Text` "-" makes a separator, "&" marks the access key. Child indexes are
// 0-based; `Item(i)` and `Remove(i)` throw OutOfBoundsException outside
// 0..Count-1, `Insert(i, item)` accepts 0..Count.
//
// The model is plain C++ state: every window that shows a bar builds its own
// native menu bar from it, and rebuilds a menu from the model each time it is
// opened, so changes made at any time are seen the next time a menu opens.
//
// Choosing an item (from a bar, or by its shortcut) dispatches by name:
// the item's own `Action` first (Event_Action), then the focused control's
// menu handlers, the front window's, the application's; the first that
// answers True ends the walk. Before a menu opens and before a shortcut is
// dispatched, the layer enables: every `AutoEnable` item is enabled when it
// acts itself (`Action` bound, `ActsItself`) or a handler for its name exists
// in that chain (disabled otherwise), then
// `EnableMenuItems` runs on the focused control, the window, the application.
#pragma once

#include <memory>
#include <vector>

#include "fw/Event.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {

class MenuItem : public Object {
 public:
  // Items are made through New<MenuItem>(text[, tag]) so they can be shared.
  explicit MenuItem(const String& text = {}, const Variant& tag = {});
  ~MenuItem() override;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  String Name() const;
  void SetName(const String& name);
  String Text() const;
  void SetText(const String& text);
  bool IsSeparator() const;  // Text is "-"

  // Shortcut text as written by the program: modifiers and a key joined by
  // "+", ignoring case: "Cmd" (= Ctrl here), "Option"/"Alt", "Control"
  // (= Meta), "Shift"; keys A-Z, 0-9, F1-F12, "ESC", "Return", "Enter",
  // "Tab", "Delete", "up", "down", "left", "right", or any one character.
  // A bare letter or digit gets Cmd ("Q" is Cmd+Q); a function or named key
  // stays bare ("F5", "ESC").
  String KeyboardShortcut() const;
  void SetKeyboardShortcut(const String& text);
  // The parsed shortcut in portable form ("Ctrl+Shift+S"), empty for none or
  // for a text that does not parse (logged once).
  String ShortcutKeys() const;

  bool AutoEnable() const;  // default true
  void SetAutoEnable(bool on);
  bool Enabled() const;  // default true
  void SetEnabled(bool on);
  bool Checked() const;
  void SetChecked(bool on);
  bool Visible() const;  // default true
  void SetVisible(bool on);
  Variant Tag() const;
  void SetTag(const Variant& tag);
  int Index() const;  // member of an item array; -1 = none
  void SetIndex(int index);
  // Resource name of the icon (shown where the platform shows menu icons).
  String Icon() const;
  void SetIcon(const String& name);

  // Tree. An item added elsewhere is first taken out of its old parent.
  void Append(const Ref<MenuItem>& item);
  void Insert(int index, const Ref<MenuItem>& item);
  void Remove(int index);
  void Remove(const Ref<MenuItem>& item);  // not a child: nothing happens
  void RemoveAll();
  int Count() const;
  Ref<MenuItem> Item(int index) const;
  Ref<MenuItem> Child(const String& name) const;     // direct child; nil if none
  Ref<MenuItem> FindItem(const String& name) const;  // any depth; nil if none
  MenuItem* Parent() const;                          // nullptr at the root

  // Shows the children as a popup menu at the mouse or at global (x, y) and
  // waits; returns the chosen item, nil when dismissed. No enabling step
  // runs and no handler is called: the caller acts on the item it gets.
  // Under the test seam the answer comes from Expect::PopUp.
  Ref<MenuItem> PopUp();
  Ref<MenuItem> PopUp(int x, int y);

  // Raised when the item is chosen; True = handled, the dispatch stops.
  Event<bool(MenuItem&)> Action;
  // Subclasses may take the event; the base raises `Action`.
  virtual bool Event_Action();
  // True for an item that acts itself when chosen (a subclass whose
  // Event_Action does the work, as an application's quit item): the enabling
  // step counts it as a handler, so an AutoEnable item of this kind stays
  // enabled. The base says false; a bound `Action` counts anyway.
  virtual bool ActsItself() const;

  // Layer-internal.
  struct Impl;
  Impl& Internal() const { return *d; }

 private:
  std::unique_ptr<Impl> d;
};

}  // namespace fw
