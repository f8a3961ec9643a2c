// Window: a top-level window owning its controls.
//
// Windows are held by Ref (make them with fw::New<W>()). A window that has
// been opened is also kept alive by the layer until it closes, so a shown
// window needs no other reference.
//
// Construction of a program window (subclass):
//   W() { SetTitle(..); SetWidth(..); SetHeight(..);      // design size first
//         fw::BuildForm(*this, kControls, kHandlers); }   // see FormBuilder.h
// BuildForm creates the controls and raises their Open events, then the
// window's Open. A window that is Visible (the default) shows itself from a
// posted event after construction, unless ShowModal or Hide came first.
//
// Geometry: Left/Top/Width/Height are the content area (below the menu bar)
// in screen coordinates.
//
// Closing: Close() -> CancelClose(false) (true cancels) -> Close event ->
// controls' Close events -> native window destroyed. The object stays valid;
// visual calls then do nothing. ShowModal returns when the window is closed
// or hidden.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>

#include "fw/Color.h"
#include "fw/Event.h"
#include "fw/FormOwner.h"
#include "fw/MouseCursor.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class RectControl;
class PushButton;
class MenuBar;
class Graphics;

namespace detail {
[[noreturn]] void ThrowWrongKind(const String& name);
}

class Window : public Object, public FormOwner {
 public:
  Window();
  ~Window() override;

  // ---- appearance ---------------------------------------------------------
  const String& Title() const;
  void SetTitle(const String& title);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void SetBounds(int left, int top, int width, int height);
  int MinWidth() const;
  int MinHeight() const;
  int MaxWidth() const;   // 0 = none
  int MaxHeight() const;  // 0 = none
  void SetMinWidth(int v);
  void SetMinHeight(int v);
  void SetMaxWidth(int v);
  void SetMaxHeight(int v);
  bool Resizeable() const;
  void SetResizeable(bool v);
  // Title-bar buttons of a document window (both on by default).
  bool MinimizeButton() const;
  void SetMinimizeButton(bool v);
  bool MaximizeButton() const;
  void SetMaximizeButton(bool v);
  // 0 document, 1 movable modal, 2 modal, 3 floating, 4 plain box, 8 sheet,
  // 11 modeless dialog.
  int Frame() const;
  void SetFrame(int frame);
  // 0 default, 2 main screen, 3 centred on parent, 4 staggered.
  int Placement() const;
  void SetPlacement(int placement);
  bool HasBackColor() const;
  void SetHasBackColor(bool v);
  Color BackColor() const;
  void SetBackColor(Color c);
  // The cursor over the window where no control shows its own; Nil = the
  // arrow. App().SetMouseCursor overrides it while set.
  fw::MouseCursor MouseCursor() const;
  void SetMouseCursor(fw::MouseCursor c);

  // ---- showing --------------------------------------------------------------
  bool Visible() const;
  // Shows or hides; before the window has opened it only sets the default.
  void SetVisible(bool v);
  void Show();
  void ShowWithin(Window& parent);  // window-modal, not blocking
  // Blocks in a nested event loop until the window is closed or hidden.
  void ShowModal();
  void ShowModalWithin(Window& parent);
  // Shows the window modally as a popup of `owner` (a date picker under its
  // field): at Left/Top in screen coordinates, which the window system takes
  // relative to the owner's window (Wayland places popups only so), without
  // a frame; a press outside it closes it. Returns as ShowModal does.
  void ShowModalPopup(Window& owner);
  void Hide();
  void Maximize();
  void Minimize();
  void Refresh();
  // Closes the window (see above); also the Close event's slot: `w.Close()`
  // closes, `w.Close = handler` binds, `if (w.Close)` tests the binding.
  class CloseSlot : public Event<void(Window&)> {
   public:
    using Event<void(Window&)>::operator=;
    using Event<void(Window&)>::operator();
    void operator()();
   private:
    friend class Window;
    explicit CloseSlot(Window* w) : w_(w) {}
    Window* w_;
  };
  CloseSlot Close;
  // Open and not yet closed (the native window exists).
  bool IsOpen() const;
  bool IsClosed() const;
  bool IsModal() const;

  // Runs the window's Open (and its controls') if that has not happened yet;
  // BuildForm and Show do this themselves.
  void Finish();

  // ---- controls ---------------------------------------------------------------
  // Flat list of all controls in creation order, nested ones included.
  int ControlCount() const;
  RectControl& Control(int i) const;  // OutOfBoundsException
  // By name ignoring case; index -1 = a control in no set (or the first
  // member). nullptr when missing.
  RectControl* FindControl(const String& name, int index = -1) const;
  // Typed lookup for accessors; KeyNotFoundException when missing,
  // IllegalCastException for another kind.
  template <class T>
  T& Get(const String& name, int index = -1) const;
  // Number of members sharing `name` (control set size, 1 for a single one).
  int ControlIndexInWindow(const String& name) const;
  // Adds a control made by code, in the window (parent nullptr) or in
  // `parent`; creates its native widget and raises Open when the window is
  // open. Returns the control.
  RectControl& AddControl(Ref<RectControl> control, RectControl* parent = nullptr);

  // ---- focus and keys -----------------------------------------------------
  // The control with the keyboard focus (nullptr = none).
  RectControl* Focus() const;
  // Takes the focus away from any control, synchronously.
  void SetFocus();
  // Moves the focus by the layer's tab order; wraps around.
  void FocusNext();
  void FocusPrevious();
  // The buttons Return/Enter and Escape push (set through PushButton).
  PushButton* DefaultButton() const;
  PushButton* CancelButton() const;

  // ---- menus ----------------------------------------------------------------
  Ref<fw::MenuBar> MenuBar() const;
  void SetMenuBar(Ref<fw::MenuBar> bar);
  bool MenuBarVisible() const;
  void SetMenuBarVisible(bool v);
  void AddMenuHandler(const String& itemName, std::function<bool()> handler);
  bool HasMenuHandler(const String& itemName) const;
  bool InvokeMenuHandler(const String& itemName);

  // ---- events ---------------------------------------------------------------
  Event<void(Window&)> Open;
  Event<bool(Window&, bool appQuitting)> CancelClose;
  Event<void(Window&)> Activate;
  Event<void(Window&)> Deactivate;
  Event<void(Window&)> Resized;
  Event<void(Window&)> Moved;
  Event<bool(Window&, const String& key)> KeyDown;
  Event<bool(Window&, int x, int y)> MouseDown;
  Event<void(Window&)> EnableMenuItems;
  Event<void(Window&, Graphics& g)> Paint;

  virtual void Event_Open();
  virtual bool Event_CancelClose(bool appQuitting);
  virtual void Event_Close();
  virtual void Event_Activate();
  virtual void Event_Deactivate();
  virtual void Event_Resized();
  virtual bool Event_KeyDown(const String& key);
  virtual bool Event_MouseDown(int x, int y);
  virtual void Event_EnableMenuItems();

  // Layer internals (see ui/Control_p.h).
  struct Impl;
  Impl& Internals() const { return *d; }

 private:
  RectControl& GetChecked(const String& name, int index) const;
  std::unique_ptr<Impl> d;
};

template <class T>
T& Window::Get(const String& name, int index) const {
  RectControl& c = GetChecked(name, index);
  T* t = dynamic_cast<T*>(&c);
  if (!t) detail::ThrowWrongKind(name);
  return *t;
}

// Windows the layer keeps open, front to back.
int WindowCount();
Window* WindowAt(int i);

namespace detail {
Ref<Window>& SharedSlot(std::type_index type);
}

// The shared instance of a window class: built (and opened) on first use and
// after the previous one closed.
template <class W>
W& Shared() {
  Ref<Window>& slot = detail::SharedSlot(std::type_index(typeid(W)));
  if (!slot || slot->IsClosed()) slot = Ref<Window>(New<W>());
  return static_cast<W&>(*slot);
}

}  // namespace fw
