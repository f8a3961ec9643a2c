// The form builder: control tables -> controls.
//
// A form is one static table of ControlSpec rows per creation step (parents
// before children) plus one handler table:
//
//   static const fw::ControlSpec kControls[] = {
//     {"txtNummer", -1, "TextField", nullptr, 0, 20, 10, 80, 22, "LT", 0, "", {{"LimitText", 8}}},
//     {"lblBez",     0, "Label", "tabMain", 1, 20, 40, 60, 20, "", -1, "Name:", {}},
//   };
//   static const fw::HandlerSpec kHandlers[] = {
//     FW_ON(txtNummer, KeyDown, &Dokucontrol::txtNummer_KeyDown),
//     FW_ON_SELF(Open, &Dokucontrol::Window_Open),
//   };
//   fw::BuildForm(*this, kControls, kHandlers);
//
// Coordinates are the form's (window or container) whatever the parent; the
// builder subtracts the parent's position. Sequence: construct all -> text,
// geometry and properties -> parents and pages -> native widgets -> bind
// handlers -> Open events (children before their container, creation order)
// -> the owner's Open. Initial values raise no events (handlers are bound
// after the properties).
//
// Errors in a table (unknown kind, property, parent, control or a handler
// whose sender type does not match) throw FormBuildError: a program bug.
//
// Handlers: a member `R W::h(Sender& sender, Args...)` whose Sender is the
// control's class (or a base). The event's signature is checked when the
// table compiles. One row binds every member of a control set.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "fw/FormOwner.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Color.h"
#include "fw/Variant.h"

namespace fw {

class RectControl;
class Window;
class ContainerControl;

// A property's value in a table: a constant (a flag, a whole number, a
// number, a text or a colour), so that the tables are data the program is
// built with: nothing of them is made when it starts or freed when it ends.
class PropValue {
 public:
  constexpr PropValue(bool b) : kind_(Variant::Kind::Boolean), int_(b ? 1 : 0) {}                // NOLINT
  constexpr PropValue(int i) : kind_(Variant::Kind::Int32), int_(i) {}                            // NOLINT
  constexpr PropValue(double d) : kind_(Variant::Kind::Double), double_(d) {}                     // NOLINT
  constexpr PropValue(const char* s) : kind_(Variant::Kind::String), text_(s ? s : "") {}        // NOLINT
  constexpr PropValue(Color c) : kind_(Variant::Kind::Color), int_(static_cast<std::int64_t>(c.ToUInt32())) {}  // NOLINT

  Variant ToVariant() const;
  operator Variant() const { return ToVariant(); }  // NOLINT: a table's value is given where a Variant is asked

 private:
  Variant::Kind kind_;
  std::int64_t int_ = 0;
  double double_ = 0;
  const char* text_ = "";
};

struct Prop {
  const char* name;
  PropValue value;
};

struct ControlSpec {
  const char* name;
  int index;                          // control-set member, -1 = none
  const char* kind;                   // registered kind name
  const char* parent;                 // nullptr = the form itself
  int page;                           // 1-based page of the parent panel, 0 = none
  int left, top, width, height;       // form coordinates
  const char* locks;                  // "LTRB", "TR", "" ...
  int tabIndex;                       // -1 = not in the tab order
  const char* text;                   // caption or initial text; nullptr = none
  std::initializer_list<Prop> props;  // only what differs from the defaults
};

struct HandlerSpec {
  const char* control;  // nullptr = the owner (window or container) itself
  const char* event;
  void (*bind)(FormOwner& owner, Object& target);
};

class FormBuildError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

void BuildForm(Window& window, std::span<const ControlSpec> controls,
               std::span<const HandlerSpec> handlers = {}, bool openWindow = true);
void BuildForm(ContainerControl& container, std::span<const ControlSpec> controls,
               std::span<const HandlerSpec> handlers = {});

// ---- kinds --------------------------------------------------------------------
using KindFactory = std::function<Ref<RectControl>()>;
// Registers (or replaces) a kind; names ignore case. The standard controls are
// registered by the layer on first use of the registry.
void RegisterKind(const String& name, KindFactory factory);
template <class T>
void RegisterKind(const String& name) {
  RegisterKind(name, [] { return Ref<RectControl>(New<T>()); });
}
bool IsKindRegistered(const String& name);
// A new control of that kind; FormBuildError when unknown.
Ref<RectControl> CreateControl(const String& kind);

namespace detail {

template <class M>
struct MemberTraits;
template <class C, class R, class S, class... A>
struct MemberTraits<R (C::*)(S, A...)> {
  using Class = C;
  using Sender = S;
};
template <class C, class R, class S, class... A>
struct MemberTraits<R (C::*)(S, A...) noexcept> : MemberTraits<R (C::*)(S, A...)> {};
template <class C, class R, class S, class... A>
struct MemberTraits<R (C::*)(S, A...) const> : MemberTraits<R (C::*)(S, A...)> {};

[[noreturn]] void ThrowBindError(const char* what, const char* control, const char* event);

template <class C>
C& OwnerAs(FormOwner& owner, const char* control, const char* event) {
  C* c = dynamic_cast<C*>(&owner);
  if (!c) ThrowBindError("handler class is not the form's class", control, event);
  return *c;
}
template <class S>
std::remove_reference_t<S>& TargetAs(Object& target, const char* control, const char* event) {
  auto* t = dynamic_cast<std::remove_reference_t<S>*>(&target);
  if (!t) ThrowBindError("handler's sender type does not match the control", control, event);
  return *t;
}

}  // namespace detail
}  // namespace fw

#define FW_DETAIL_BIND(ctrlName, event, member)                                                \
  [](::fw::FormOwner& owner_, ::fw::Object& target_) {                                         \
    using Tr_ = ::fw::detail::MemberTraits<decltype(member)>;                                  \
    using Cls_ = typename Tr_::Class;                                                          \
    using Snd_ = typename Tr_::Sender;                                                         \
    Cls_* self_ = &::fw::detail::OwnerAs<Cls_>(owner_, ctrlName, #event);                      \
    auto& sender_ = ::fw::detail::TargetAs<Snd_>(target_, ctrlName, #event);                   \
    sender_.event = [self_](auto& s_, auto&&... a_) -> decltype(auto) {                        \
      return (self_->*(member))(static_cast<Snd_>(s_), std::forward<decltype(a_)>(a_)...);     \
    };                                                                                         \
  }

// One row of a handler table: control name, event member, handler member.
#define FW_ON(ctrl, event, member) \
  ::fw::HandlerSpec { #ctrl, #event, FW_DETAIL_BIND(#ctrl, event, member) }
// A handler for the owner's own event (window or container).
#define FW_ON_SELF(event, member) \
  ::fw::HandlerSpec { nullptr, #event, FW_DETAIL_BIND(static_cast<const char*>(nullptr), event, member) }
