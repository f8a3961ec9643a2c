// plistDict: key paths, moving, copying and renaming keys.
#include "fw/Date.h"
#include "fw/Text.h"
#include "prefs/plistDict.h"

using fw::String;

String plistDict::AbsolutePath() {
  path_ = ":" + name;
  // Each step puts one ancestor in front: for "b" in "a" in "root" the path grows from ":b" to
  // ":a:b" to ":root:a:b". The nearest ancestor named "root" ends the climb, even if it has a
  // parent itself.
  for (fw::Ref<plistDict> p = parent.Value(); p; p = p->parent.Value()) {
    if (p->name == "root") {
      path_ = ":root" + path_;
      break;
    }
    path_ = ":" + p->name + path_;
  }
  return path_;
}

bool plistDict::Contains(const plistDict* node) const {
  // Compares nodes by address, not content, and searches children at any depth. This node itself
  // is not looked for, which is why Move tests e->child separately.
  for (const Entry& e : entries_) {
    if (!e.child) continue;
    if (e.child.get() == node || e.child->Contains(node)) return true;
  }
  return false;
}

void plistDict::Move(const String& key, const fw::Ref<plistDict>& destination, bool removeSource,
                     const String& newName) {
  SetError(false, String());
  if (!destination) {
    SetError(true, "Destination is nil");
    return;
  }
  const Entry* e = Find(key);
  if (!e) {
    SetError(true, "Source does not exist.");
    return;
  }
  // A container copied into itself would grow while it is walked.
  if (e->child && (e->child.get() == destination.get() || e->child->Contains(destination.get()))) {
    SetError(true, "Destination lies inside " + key);
    return;
  }
  String target = newName.IsEmpty() ? key : newName;
  // Within one array the same key is allowed, since the copy is appended under a new index and
  // does not land on its source.
  if (destination.get() == this && !isArray && target == key) {
    SetError(true, "Source and destination are the same: " + key);
    return;
  }
  // The source goes only when its copy is complete.
  if (CopyEntry(key, destination, target) && removeSource) Remove(key);
}

// Copies one entry; false when the destination refused any part of it (the
// refusal is recorded by the step that refused).
bool plistDict::CopyEntry(const String& key, const fw::Ref<plistDict>& destination,
                          const String& targetName) {
  const Entry* e = Find(key);
  if (!e) return false;
  // Type and child are taken out of the entry here, because dest may be this same node and the
  // steps below change its entries.
  const String type = e->type;
  const fw::Ref<plistDict> source = e->child;
  plistDict& dest = *destination;

  if (type == "dict" || type == "array") {
    const bool array = type == "array";
    fw::Ref<plistDict> made;
    if (dest.isArray) {
      array ? dest.AppendArray() : dest.AppendDict();
      made = dest.index(dest.indexOf);
    } else {
      const Entry* there = dest.Find(targetName);
      if (there && !there->child) {
        if (array)  // records the refusal
          dest.AddArray(targetName);
        else
          dest.AddChild(targetName);
        return false;
      }
      if (array)
        dest.AddArray(targetName);
      else
        dest.AddChild(targetName);  // an existing container takes the entries
      made = dest.child(targetName);
    }
    if (!made) return false;
    bool ok = true;
    if (source) {
      std::vector<String> keys;
      for (int i = 0; i < source->count(); ++i) keys.push_back(source->Key(i));
      // CopyEntry stands before ok, so a refused entry does not keep the others from being copied;
      // the result is still false, and Move then keeps the source.
      for (const String& k : keys) ok = source->CopyEntry(k, made, k) && ok;
    }
    return ok;
  }

  static const char* const kTyped[] = {"string", "boolean", "real", "integer", "data", "date"};
  bool typed = false;
  for (const char* t : kTyped) typed = typed || type == t;
  if (!dest.isArray) {
    if (type == "data" || !typed) {
      // Data and unknown types do not go through CheckType. Both are refused where a container
      // stands; an unknown type is also refused over a scalar of another type, while data may
      // replace any scalar.
      if (const Entry* there = dest.Find(targetName); there && (there->child || (!typed && there->type != type))) {
        dest.SetError(true, "Type Mismatch: " + targetName + " is a " + there->type);
        return false;
      }
    } else if (dest.CheckType(targetName, type) == 0) {
      return false;
    }
  }

  if (type == "string") {
    String v = GetString(key);
    if (dest.isArray)
      dest.AppendString(v);
    else
      dest.SetString(targetName, v);
  } else if (type == "boolean") {
    bool v = GetBoolean(key);
    if (dest.isArray)
      dest.AppendBoolean(v);
    else
      dest.SetBoolean(targetName, v);
  } else if (type == "real") {
    double v = GetDouble(key);
    if (dest.isArray)
      dest.AppendDouble(v);
    else
      dest.SetDouble(targetName, v);
  } else if (type == "integer") {
    std::int32_t v = GetInteger(key);
    if (dest.isArray)
      dest.AppendInteger(v);
    else
      dest.SetInteger(targetName, v);
  } else if (type == "data") {
    String v = GetString(key);
    if (dest.isArray)
      dest.AppendData(v);
    else
      dest.SetData(targetName, v);
  } else if (type == "date") {
    fw::Ref<fw::Date> v = GetDate(key);
    // A date that cannot be read counts as a failed copy, so Move does not remove the source.
    if (!v) return false;
    if (dest.isArray)
      dest.AppendDate(*v);
    else
      dest.SetDate(targetName, *v);
  } else {
    // A type read from a file that no setter knows: copied as it stands.
    String v = e->value;
    // In an array the new key comes from NextIndexKey and indexOf follows it: "3" sets indexOf to
    // 3. Outside one, targetName is used.
    String k = dest.isArray ? dest.NextIndexKey() : targetName;
    if (dest.isArray) dest.indexOf = static_cast<int>(fw::Val(k));
    Entry& copy = dest.Put(k, type);
    copy.value = v;
    copy.mark = 0;
  }
  return true;
}

void plistDict::Rename(const String& key, const String& newName) {
  SetError(false, String());
  // The new name is checked up front because Move could overwrite a scalar of the same type or
  // merge into a container. Renaming an existing key to itself is therefore also reported here.
  if (Exists(newName)) {
    SetError(true, "Key " + newName + " already exists.");
    return;
  }
  Move(key, Self(), true, newName);
}
