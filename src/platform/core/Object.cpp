#include "fw/Object.h"

#include <cxxabi.h>
#include <malloc.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

namespace fw {

// Live objects in a vector; an object knows its slot, so adding and removing
// (swap with the last) are O(1) under one lock.
struct ObjectRegistry {
  std::mutex mutex;
  std::vector<Object*> live;
  std::int64_t nextId = 1;

  static ObjectRegistry& Get() {
    // Never destroyed: objects may outlive static destruction.
    static auto* r = new ObjectRegistry;
    return *r;
  }

  void Add(Object* o) {
    std::lock_guard lock(mutex);
    o->id_ = nextId++;
    o->slot_ = live.size();
    live.push_back(o);
  }

  void Remove(Object* o) {
    std::lock_guard lock(mutex);
    Object* last = live.back();
    live[o->slot_] = last;
    last->slot_ = o->slot_;
    live.pop_back();
  }
};

namespace {

// Demangled type names without namespaces, cached per type for the
// process lifetime so ClassName() can hand out a stable pointer.
const char* NameOfType(const std::type_info& t) {
  static std::mutex mutex;
  static auto* names = new std::map<std::type_index, std::string>;
  std::lock_guard lock(mutex);
  auto it = names->find(t);
  if (it != names->end()) return it->second.c_str();
  int status = 0;
  char* raw = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && raw ? raw : t.name();
  std::free(raw);
  // Drop namespaces before any template arguments: "fw::Array<int>" -> "Array<int>".
  const std::size_t angle = name.find('<');
  const std::size_t colons = name.rfind("::", angle);
  if (colons != std::string::npos) name.erase(0, colons + 2);
  return names->emplace(t, std::move(name)).first->second.c_str();
}

}  // namespace

Object::Object() { ObjectRegistry::Get().Add(this); }
Object::Object(const Object&) : enable_shared_from_this() { ObjectRegistry::Get().Add(this); }
Object::~Object() { ObjectRegistry::Get().Remove(this); }

const char* Object::ClassName() const { return NameOfType(typeid(*this)); }

int ObjectCount() {
  auto& r = ObjectRegistry::Get();
  std::lock_guard lock(r.mutex);
  return static_cast<int>(r.live.size());
}

std::int64_t ObjectID(int i) {
  auto& r = ObjectRegistry::Get();
  std::lock_guard lock(r.mutex);
  if (i < 0 || static_cast<std::size_t>(i) >= r.live.size()) return 0;
  return r.live[i]->ObjectID();
}

String ObjectClass(int i) {
  auto& r = ObjectRegistry::Get();
  std::lock_guard lock(r.mutex);
  if (i < 0 || static_cast<std::size_t>(i) >= r.live.size()) return {};
  return String(r.live[i]->ClassName());
}

int ObjectRefs(int i) {
  auto& r = ObjectRegistry::Get();
  std::lock_guard lock(r.mutex);
  if (i < 0 || static_cast<std::size_t>(i) >= r.live.size()) return 0;
  return static_cast<int>(r.live[i]->weak_from_this().use_count());
}

std::int64_t MemoryUsed() {
  const struct mallinfo2 mi = mallinfo2();
  return static_cast<std::int64_t>(mi.uordblks + mi.hblkhd);
}

}  // namespace fw
