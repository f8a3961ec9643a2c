// The form builder and the registry of control kinds.
#include "fw/FormBuilder.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "fw/Canvas.h"
#include "fw/ContainerControl.h"
#include "fw/Label.h"
#include "fw/PagePanel.h"
#include "fw/PushButton.h"
#include "fw/TabPanel.h"
#include "fw/Timer.h"
#include "ui/Window_p.h"

#include "ui/StandardKinds_p.h"

namespace fw {

Variant PropValue::ToVariant() const {
  switch (kind_) {
    case Variant::Kind::Boolean: return Variant(int_ != 0);
    case Variant::Kind::Int32: return Variant(static_cast<int>(int_));
    case Variant::Kind::Double: return Variant(double_);
    case Variant::Kind::Color: return Variant(Color(static_cast<std::uint32_t>(int_)));
    default: return Variant(text_);
  }
}

namespace {

// Names ignoring case, looked up by a String, by a table's C string (without
// making a String) or by a control's own name with the hash it keeps. The
// hash is not noexcept, so that the maps keep each node's hash and compare
// and rehash without hashing names again.
struct ControlName {
  const String* name;
  std::size_t hash;
};
ControlName NameOf(const RectControl& c) { return {&c.Internals().name, c.Internals().nameHash}; }

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(const String& s) const { return std::hash<String>()(s); }
  std::size_t operator()(const char* s) const { return String::HashOf(s); }
  std::size_t operator()(const ControlName& n) const { return n.hash; }
};
struct NameEq {
  using is_transparent = void;
  static const String& Of(const String& s) { return s; }
  static const String& Of(const ControlName& n) { return *n.name; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    if constexpr (std::is_same_v<A, const char*>) return Of(b).EqualsFolded(a);
    else if constexpr (std::is_same_v<B, const char*>) return Of(a).EqualsFolded(b);
    else return Of(a).Exact(Of(b)) || Of(a) == Of(b);  // mostly written alike
  }
};
template <class Key, class Value>
using NameMap = std::unordered_map<Key, Value, NameHash, NameEq>;

// Whether a table names what it named last: rows mostly name the parent of
// the row before, handlers the control of the handler before. `last` is a
// name of the same table (so still readable) or nullptr.
bool SameName(const char* last, const char* name) {
  return last && (last == name || std::strcmp(last, name) == 0);
}

struct BatchEntry {
  std::size_t hash = 0;
  RectControl* second = nullptr;
};

// The batch's controls by their own names (the first of each name), found by
// a table's C string. The entries stand in one block sized once (a power of
// two, at most half full, open addressing): no allocation per control. A
// stored hash of 0 marks an empty slot (a hash of 0 is stored as 1). The
// members take the names of the standard map's members they stand in for.
class BatchNames {
 public:
  void reserve(std::size_t n) {
    std::size_t size = 16;
    while (size < 2 * n + 2) size *= 2;
    if (size <= slots_.size()) return;
    std::vector<BatchEntry> old = std::move(slots_);
    slots_.assign(size, BatchEntry());
    const std::size_t mask = size - 1;
    for (const BatchEntry& e : old) {
      if (!e.hash) continue;
      std::size_t i = e.hash & mask;
      while (slots_[i].hash) i = (i + 1) & mask;
      slots_[i] = e;
    }
  }
  void emplace(const ControlName& name, RectControl* c) {
    reserve(count_ + 1);
    const std::size_t h = Stored(name.hash), mask = slots_.size() - 1;
    std::size_t i = h & mask;
    for (; slots_[i].hash; i = (i + 1) & mask)
      if (slots_[i].hash == h && NameEq()(slots_[i].second->Internals().name, *name.name)) return;
    slots_[i] = {h, c};
    ++count_;
  }
  // The first control of that name stays the one found: a name found once
  // is answered again without a lookup.
  const BatchEntry* find(const char* name) const {
    if (SameName(lastName_, name)) return &last_;
    if (slots_.empty()) return end();
    const std::size_t h = Stored(String::HashOf(name)), mask = slots_.size() - 1;
    for (std::size_t i = h & mask; slots_[i].hash; i = (i + 1) & mask) {
      if (slots_[i].hash == h && slots_[i].second->Internals().name.EqualsFolded(name)) {
        lastName_ = name;
        last_ = slots_[i];
        return &last_;
      }
    }
    return end();
  }
  const BatchEntry* end() const { return nullptr; }

 private:
  static std::size_t Stored(std::size_t hash) { return hash ? hash : 1; }
  std::vector<BatchEntry> slots_;
  std::size_t count_ = 0;
  mutable const char* lastName_ = nullptr;
  mutable BatchEntry last_;
};

using KindMap = NameMap<String, KindFactory>;

KindMap& RawRegistry() {
  static auto* m = new KindMap();
  return *m;
}

KindMap& Registry() {
  static bool started = false;
  if (!started) {
    started = true;
    detail::RegisterStandardKinds();
  }
  return RawRegistry();
}

[[noreturn]] void Fail(const std::string& what) { throw FormBuildError("form build: " + what); }

std::string Quote(const char* s) { return std::string("\"") + (s ? s : "") + "\""; }

std::string KindText(const String& kind) { return kind.Utf8(); }
std::string KindText(const char* kind) { return kind; }

KindMap::value_type* FindKind(const String& kind) {
  auto it = Registry().find(kind);
  return it == Registry().end() ? nullptr : &*it;
}

// A table's kinds are literals that earlier rows mostly named too: the kinds
// found lately are kept by the address of the name they were asked by, and
// a hit holds only when the registered name has the same bytes. (Entries
// stay where they are: kinds are replaced, never removed.)
KindMap::value_type* FindKind(const char* kind) {
  struct Recent {
    const char* asked = nullptr;
    KindMap::value_type* entry = nullptr;
  };
  static Recent recent[16];
  Recent& r = recent[(reinterpret_cast<std::uintptr_t>(kind) >> 3) % std::size(recent)];
  if (r.asked == kind && std::strcmp(r.entry->first.c_str(), kind) == 0) return r.entry;
  auto it = Registry().find(kind);
  if (it == Registry().end()) return nullptr;
  r = {kind, &*it};
  return r.entry;
}

// A new control of a registered kind, found by a String or a table's name.
template <class Name>
Ref<RectControl> CreateKind(const Name& kind) {
  auto* it = FindKind(kind);
  if (!it || !it->second) throw FormBuildError("unknown control kind \"" + KindText(kind) + "\"");
  Ref<RectControl> c = it->second();
  if (!c) throw FormBuildError("kind \"" + KindText(kind) + "\" made no control");
  return c;
}

// One row: construct, name, geometry in parent coordinates, text, properties.
Ref<RectControl> MakeRow(const ControlSpec& row, RectControl* parent) {
  if (!row.name || !row.kind) Fail("a row without name or kind");
  Ref<RectControl> c;
  try {
    c = CreateKind(row.kind);
  } catch (const FormBuildError&) {
    Fail("unknown kind " + Quote(row.kind) + " for control " + Quote(row.name));
  }
  c->SetName(row.name);
  c->SetIndex(row.index);
  int px = 0, py = 0;
  if (parent) detail::FormPosition(*parent, &px, &py);
  auto& d = c->Internals();
  d.left = row.left - px;
  d.top = row.top - py;
  d.width = std::max(0, row.width);
  d.height = std::max(0, row.height);
  // A container built its own table at its design size: fit it to the row.
  if (!d.children.empty()) detail::AnchorChildren(*c);
  detail::SetLockLetters(*c, row.locks ? row.locks : "");
  d.page = row.page;
  d.tabIndex = row.tabIndex;
  if (row.tabIndex < 0) d.tabStop = false;
  if (row.text && !c->SetDesignText(row.text))
    Fail("control " + Quote(row.name) + " (" + row.kind + ") takes no text");
  for (const Prop& p : row.props) {
    if (!p.name || !c->SetProperty(p.name, p.value))
      Fail("unknown property " + Quote(p.name) + " for control " + Quote(row.name) + " (" + row.kind + ")");
  }
  return c;
}

// The controls under a root that a handler table names, each name's
// controls in tree order (depth first, creation order among siblings). Only
// the table's names are kept: the tree is walked once, with one lookup per
// control by the hash its name keeps.
class NamedControls {
 public:
  void Index(RectControl& root, std::span<const HandlerSpec> handlers) {
    const char* last = nullptr;
    for (const HandlerSpec& h : handlers) {
      if (!h.control || SameName(last, h.control)) continue;
      last = h.control;
      if (byName_.find(h.control) == byName_.end()) byName_.emplace(String(h.control), Controls());
    }
    if (!byName_.empty()) Walk(root);
  }
  // Asked once the index is made (binding adds no control).
  std::span<RectControl* const> Find(const char* name) {
    if (!SameName(lastName_, name)) {
      auto it = byName_.find(name);
      last_ = it == byName_.end() ? std::span<RectControl* const>() : it->second.All();
      lastName_ = name;
    }
    return last_;
  }

 private:
  // A name's controls; most names have one, kept without a vector.
  struct Controls {
    RectControl* first = nullptr;
    std::vector<RectControl*> all;  // when there are more
    void Add(RectControl* c) {
      if (!first) first = c;
      else {
        if (all.empty()) all.push_back(first);
        all.push_back(c);
      }
    }
    std::span<RectControl* const> All() const {
      if (!all.empty()) return all;
      return first ? std::span<RectControl* const>(&first, 1) : std::span<RectControl* const>();
    }
  };
  void Walk(RectControl& c) {
    for (auto& k : c.Internals().children) {
      auto it = byName_.find(NameOf(*k));
      if (it != byName_.end()) it->second.Add(k.get());
      Walk(*k);
    }
  }
  NameMap<String, Controls> byName_;
  const char* lastName_ = nullptr;
  std::span<RectControl* const> last_;
};

template <class Owner, class FindParent, class Attach, class Targets>
std::vector<RectControl*> Build(Owner& owner, std::span<const ControlSpec> controls,
                                std::span<const HandlerSpec> handlers, FindParent findParent,
                                Attach attach, Targets targets) {
  BatchNames local;
  local.reserve(controls.size());
  std::vector<RectControl*> batchRoots;
  for (const ControlSpec& row : controls) {
    RectControl* parent = nullptr;
    // A parent of the batch is found among the batch's names; one found
    // elsewhere (no control of the batch has its name) is an earlier one's.
    bool parentInBatch = false;
    if (row.parent) {
      auto it = local.find(row.parent);
      parentInBatch = it != local.end();
      parent = parentInBatch ? it->second : findParent(row.parent);
      if (!parent) Fail("unknown parent " + Quote(row.parent) + " of control " + Quote(row.name));
    }
    Ref<RectControl> c = MakeRow(row, parent);
    RectControl* raw = c.get();
    attach(std::move(c), parent);
    local.emplace(NameOf(*raw), raw);
    if (!parentInBatch) batchRoots.push_back(raw);
  }
  for (const HandlerSpec& h : handlers) {
    if (!h.bind || !h.event) Fail("an empty handler row");
    if (!h.control) {
      h.bind(owner, static_cast<Object&>(owner));
      continue;
    }
    const auto& t = targets(h.control);
    if (t.empty()) Fail("handler " + std::string(h.event) + " for unknown control " + Quote(h.control));
    for (RectControl* c : t) h.bind(owner, *c);
  }
  return batchRoots;
}

}  // namespace

void RegisterKind(const String& name, KindFactory factory) { Registry()[name] = std::move(factory); }

bool IsKindRegistered(const String& name) { return Registry().count(name) > 0; }

Ref<RectControl> CreateControl(const String& kind) { return CreateKind(kind); }

void BuildForm(Window& window, std::span<const ControlSpec> controls, std::span<const HandlerSpec> handlers,
               bool openWindow) {
  std::vector<RectControl*> roots = Build(
      window, controls, handlers, [&](const String& n) { return window.FindControl(n); },
      [&](Ref<RectControl> c, RectControl* parent) { detail::AttachToWindow(window, std::move(c), parent); },
      [&](const String& n) {
        auto& byName = window.Internals().byName;
        auto it = byName.find(n);
        return it == byName.end() ? std::vector<RectControl*>() : it->second;
      });
  if (!window.IsClosed()) {
    for (RectControl* r : roots) detail::OpenSubtree(*r);
  }
  if (openWindow) window.Finish();
}

void BuildForm(ContainerControl& container, std::span<const ControlSpec> controls,
               std::span<const HandlerSpec> handlers) {
  std::vector<RectControl*> roots = Build(
      container, controls, handlers,
      // Parents from earlier batches: the first match in tree order, found
      // once per name and batch (a batch names few parents, so walking to
      // each costs less than indexing the whole tree).
      [&, parents = NameMap<String, RectControl*>(), lastName = static_cast<const char*>(nullptr),
       last = static_cast<RectControl*>(nullptr)](const char* n) mutable -> RectControl* {
        if (SameName(lastName, n)) return last;
        auto it = parents.find(n);
        if (it == parents.end()) {
          const String name(n);
          it = parents.emplace(name, container.FindControl(name)).first;
        }
        lastName = n;
        return last = it->second;
      },
      [&](Ref<RectControl> c, RectControl* parent) {
        detail::AttachToControl(parent ? *parent : container, std::move(c));
      },
      [&, named = NamedControls(), indexed = false](const char* n) mutable {
        // Made once, when the first handler is bound: binding adds no control.
        if (!indexed) named.Index(container, handlers);
        indexed = true;
        return named.Find(n);
      });
  if (container.Internals().opened) {
    for (RectControl* r : roots) detail::OpenSubtree(*r);
  }
}

namespace detail {
[[noreturn]] void ThrowBindError(const char* what, const char* control, const char* event) {
  throw FormBuildError(std::string("form build: ") + what + " (" + (control ? control : "self") + "." +
                       (event ? event : "?") + ")");
}
}  // namespace detail

}  // namespace fw
