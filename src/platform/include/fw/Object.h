// fw::Object: base of the framework's reference objects.
//
// Every live Object is counted in a process-wide registry that the crash
// report lists (ObjectCount, ObjectID, ObjectClass, ObjectRefs). Registering
// costs one uncontended lock at construction and destruction; the registry is
// thread-safe. IDs are serial numbers from 1, never reused.
//
// ClassName() defaults to the dynamic type's name without namespaces
// ("Dictionary", "Window1"); override it only to show another name.
// Objects are held by Ref<T> (a shared_ptr); SharedFromThis() gives a Ref to an
// object that is already held by one (nil otherwise).
#pragma once

#include <cstdint>
#include <memory>

#include "fw/Ref.h"

namespace fw {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  Object(const Object&);             // a copy is a new object with its own ID
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  virtual const char* ClassName() const;
  std::int64_t ObjectID() const { return id_; }

  Ref<Object> SharedFromThis() { return Ref<Object>(weak_from_this().lock()); }

 private:
  std::int64_t id_;
  std::size_t slot_;  // position in the registry, kept by the registry
  friend struct ObjectRegistry;
};

// The registry, for the crash report. `i` is 0 .. ObjectCount() - 1; an index
// that has gone out of range meanwhile gives 0 / "" instead of throwing.
int ObjectCount();
std::int64_t ObjectID(int i);
String ObjectClass(int i);
// Number of Refs holding object i (0 for an object not held by a Ref).
int ObjectRefs(int i);
// Bytes allocated on the heap (mallinfo2: in use plus mmapped blocks).
std::int64_t MemoryUsed();

}  // namespace fw
