// RectControl: base of every control that sits in a window.
//
// A control keeps its properties in plain C++ state, readable before the
// native widget exists and after its window has closed (then visual calls do
// nothing). The native widget is made when the control is attached to a
// window (by the form builder, Window::AddControl or EmbedWithin) and is
// destroyed when the window closes.
//
// Geometry is parent-relative: the parent is another control (a container,
// group box, tab panel ...) or, for nullptr, the window's content area.
// Visible and Enabled are the control's own flags: a control shows while it,
// every ancestor and its page (TabPanelIndex) show; a disabled ancestor
// disables it without changing its own flag.
//
// Events: the layer calls the virtual Event_X hooks; the base versions raise
// the public slots. A library subclass overrides a hook to take the event.
// Events raised by the event loop run inside the layer's guard (an escaping
// exception reaches Application::UnhandledException); events raised by a
// setter called from program code run synchronously in the caller.
#pragma once

#include <functional>
#include <memory>

#include "fw/Event.h"
#include "fw/MouseCursor.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

class QWidget;

namespace fw {

class Window;
class ContainerControl;
class MenuItem;

class RectControl : public Object {
 public:
  RectControl();
  ~RectControl() override;
  RectControl(const RectControl&) = delete;
  RectControl& operator=(const RectControl&) = delete;

  // ---- identity -----------------------------------------------------------
  const String& Name() const;
  void SetName(const String& name);
  // Member index in a control set; -1 when the control is in no set.
  int Index() const;
  void SetIndex(int index);
  // The parent control; nullptr for the window's content area (or none yet).
  RectControl* Parent() const;
  // The window the control is in; nullptr while in none.
  fw::Window* Window() const;
  fw::Window* TrueWindow() const { return Window(); }
  // 1-based page of the parent TabPanel/PagePanel; 0 = on no page.
  int TabPanelIndex() const;
  void SetTabPanelIndex(int page);

  // ---- geometry (parent-relative, pixels) ---------------------------------
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void SetBounds(int left, int top, int width, int height);
  // Anchors: kept distances to the parent's edges, re-applied whenever the
  // parent changes size. L+R stretches, R alone moves, neither keeps the
  // position; T/B alike. Setting geometry by code re-measures the distances.
  bool LockLeft() const;
  bool LockTop() const;
  bool LockRight() const;
  bool LockBottom() const;
  void SetLockLeft(bool v);
  void SetLockTop(bool v);
  void SetLockRight(bool v);
  void SetLockBottom(bool v);
  // "LTRB" letters in any order; any other letter is ignored.
  void SetLocks(const String& letters);

  // ---- state ----------------------------------------------------------------
  bool Visible() const;
  void SetVisible(bool v);
  // True when shown on screen now: own flag, ancestors, page, window open.
  bool IsShown() const;
  bool Enabled() const;
  void SetEnabled(bool v);
  // False when a disabled ancestor disables the control.
  bool IsEnabledInTree() const;
  int TabIndex() const;
  void SetTabIndex(int v);
  bool TabStop() const;
  void SetTabStop(bool v);
  bool AcceptFocus() const;
  void SetAcceptFocus(bool v);
  // Tooltip, plain text, line breaks kept.
  const String& HelpTag() const;
  void SetHelpTag(const String& text);
  // "System" (or "") = the application font, "SmallSystem" = 2 px smaller.
  const String& TextFont() const;
  void SetTextFont(const String& name);
  // Pixel size; 0 = default.
  double TextSize() const;
  void SetTextSize(double size);
  bool Bold() const;
  void SetBold(bool v);
  bool Italic() const;
  void SetItalic(bool v);
  bool Underline() const;
  void SetUnderline(bool v);
  // The width `text` takes on one line in the control's font, as its widget
  // draws it (also before the control has a widget).
  double TextWidth(const String& text) const;
  bool Transparent() const;
  void SetTransparent(bool v);
  const String& DataField() const;
  void SetDataField(const String& v);
  // The cursor over the control; Nil = the kind's own (I-beam over text).
  // App().SetMouseCursor overrides it while set.
  fw::MouseCursor MouseCursor() const;
  void SetMouseCursor(fw::MouseCursor c);

  // ---- actions --------------------------------------------------------------
  // Takes the keyboard focus; does nothing while the control is hidden,
  // disabled or not in an open window.
  void SetFocus();
  bool HasFocus() const;
  // Redraws at once, a list's rows included (deferred when called inside a
  // paint).
  void Refresh(bool eraseBackground = true);
  // Redraws later.
  void Invalidate(bool eraseBackground = true);

  template <class T>
  bool IsA() const { return dynamic_cast<const T*>(this) != nullptr; }

  // ---- menu handlers (dispatch chain: focused control, window, app) -------
  void AddMenuHandler(const String& itemName, std::function<bool()> handler);
  bool HasMenuHandler(const String& itemName) const;
  // False when no handler is bound or the handler passes.
  bool InvokeMenuHandler(const String& itemName);

  // ---- form builder -------------------------------------------------------
  // Sets a property by its table name (ignoring case). Subclasses handle their
  // own names and pass the rest to their base; the base hands unknown names to
  // SetDesignProperty. False = nobody took the name (a build error).
  virtual bool SetProperty(const String& name, const Variant& value);
  // Program classes' own settings; false = unknown.
  virtual bool SetDesignProperty(const String& name, const Variant& value);
  // The table's text column: caption or initial text. Default: property
  // "Text", else "Caption".
  virtual bool SetDesignText(const String& text);

  // ---- events ----------------------------------------------------------------
  Event<void(RectControl&)> Open;
  Event<void(RectControl&)> Close;
  Event<void(RectControl&)> GotFocus;
  Event<void(RectControl&)> LostFocus;
  // True consumes the key (no default action, the widget never sees it).
  Event<bool(RectControl&, const String& key)> KeyDown;
  Event<bool(RectControl&, const String& key)> KeyUp;
  // True captures: MouseDrag and MouseUp of that press follow, and the widget
  // does not see the press. Coordinates are control-local.
  Event<bool(RectControl&, int x, int y)> MouseDown;
  Event<void(RectControl&, int x, int y)> MouseDrag;
  Event<void(RectControl&, int x, int y)> MouseUp;
  // Only while no button is held.
  Event<void(RectControl&, int x, int y)> MouseMove;
  Event<void(RectControl&)> MouseEnter;
  Event<void(RectControl&)> MouseExit;
  // dx, dy in rows, positive = down/right. True consumes.
  Event<bool(RectControl&, int x, int y, int dx, int dy)> MouseWheel;
  Event<void(RectControl&)> EnableMenuItems;
  // Contextual menu (right button, Ctrl-click or the menu key; see
  // IsContextualClick): the handler appends items to `base`, which pops up
  // when it has any; x, y control-local. True = handled. While this slot is
  // bound (or a subclass takes the hook) the widget's own context menu (the
  // Cut/Copy/Paste menu of text controls) never shows; unbound, it does when
  // the hook adds nothing. A MouseDown that returns true for the contextual
  // press takes the click: then neither menu comes.
  Event<bool(RectControl&, MenuItem& base, int x, int y)> ConstructContextualMenu;
  // The item chosen in that menu (not raised when it was dismissed). False =
  // the item's own Action runs.
  Event<bool(RectControl&, MenuItem& item)> ContextualMenuAction;

  // Hooks the layer calls. Overriding one takes the event from the slot.
  virtual void Event_Open();
  virtual void Event_Close();
  virtual void Event_GotFocus();
  virtual void Event_LostFocus();
  virtual bool Event_KeyDown(const String& key);
  virtual bool Event_KeyUp(const String& key);
  virtual bool Event_MouseDown(int x, int y);
  virtual void Event_MouseDrag(int x, int y);
  virtual void Event_MouseUp(int x, int y);
  virtual void Event_MouseMove(int x, int y);
  virtual void Event_MouseEnter();
  virtual void Event_MouseExit();
  virtual bool Event_MouseWheel(int x, int y, int dx, int dy);
  // A second press within the double-click time (after its MouseDown).
  virtual void Event_DoubleClick(int x, int y);
  virtual void Event_EnableMenuItems();
  virtual bool Event_ConstructContextualMenu(MenuItem& base, int x, int y);
  virtual bool Event_ContextualMenuAction(MenuItem& item);

  // Layer internals (see ui/Control_p.h).
  struct Impl;
  Impl& Internals() const { return *d; }

 protected:
  // Makes the native widget as a child of `parent` and mirrors the control's
  // own state onto it. The base then applies geometry, visibility, enabling,
  // font and help tag. Return nullptr for a non-visual control.
  virtual QWidget* CreateWidget(QWidget* parent);
  // The layer lets go of the native widget (its window closes or goes); Qt
  // deletes it later. NativeWidget() still gives it here: cut every tie from
  // it to this control (owner pointers, the control's connections), as the
  // destructor does for a widget still held.
  virtual void WidgetDestroyed() {}
  // The native widget; nullptr before attachment and after the window closed.
  QWidget* NativeWidget() const;
  // Native parent for the children of this control (default: NativeWidget).
  virtual QWidget* ChildHost() const { return NativeWidget(); }
  // Whether the control can take the keyboard focus at all (a Label cannot).
  virtual bool Focusable() const { return true; }
  // Keys the widget handles itself instead of the window's default action:
  // return true for Tab (AcceptTabs), Return/Enter (a multi-line text) or
  // Escape when the widget needs them. Qt::Key values and modifier bits.
  // KeyDown is raised before either way.
  virtual bool WantsKey(int qtKey, int qtModifiers) const;

 private:
  std::unique_ptr<Impl> d;
  friend struct RectControlAccess;
};

}  // namespace fw
