// plistDict: entries, lookups, typed values, arrays and the key cursor.
#include "prefs/plistDict.h"

#include <cmath>
#include <limits>

#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/MessageDialog.h"
#include "fw/Text.h"
#include "prefs/plist.h"

using fw::String;

namespace {

// Keeps a node's entries in one vector in the order they were added and finds them by key through
// stored hashes, with a scan in a small node and a slot table in a larger one. Typed access sits
// on top: a setter checks the entry's type and then writes the value as text, while a typed getter
// first stores the default for a missing key and then converts the text back. Errors go to the
// file object reached through an owner that child nodes share and that a subtree loses when its
// entry is removed. Any change to the keys must be followed by indexing, or lookups work on stale
// hashes and positions.
bool IsContainerType(const String& type) { return type == "dict" || type == "array"; }

// Double to Int32 toward zero, clamped; NaN gives 0.
std::int32_t ToInt32(double v) {
  // Casting NaN or an out-of-range double to an integer is undefined in C++, so these tests must
  // run before the cast. They also catch both infinities.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// A decimal whole number, blanks around and a sign allowed.
bool ReadIndex(const String& text, int* out) {
  // Blank text or a lone sign fails, and `out` is written only on success. " +12 " gives 12, while
  // "1.5" fails at the point.
  const std::string s = fw::Trim(text).Utf8();
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Stopping here keeps `v` far from overflow however many digits follow. The limit is one above
    // the largest int so that -2147483648 passes; the same digits without a minus are refused
    // after the loop.
    if (v > 2147483648LL) return false;
  }
  v = negative ? -v : v;
  if (v > 2147483647LL) return false;
  *out = static_cast<int>(v);
  return true;
}

// The "-#" mask's text of a number: whole, half away from zero, "-" only
// for a negative result.
String WholeNumberText(double v) {
  // Below 9e15 a double still holds each whole number exactly and the result fits a long long.
  // Going through an integer also avoids a negative zero: -0.4 gives "0", and -2.5 gives "-3".
  if (std::isfinite(v) && std::fabs(v) < 9e15) {
    long long n = std::llround(v);
    return String(std::to_string(n));
  }
  return fw::Format(v, "-#");
}

}  // namespace

String PlistDateText(const fw::Date& d) {
  // Pads years from 0 up to four digits, so year 7 becomes "0007"; a negative year is left
  // unpadded. A full result looks like "2024-03-05T06:07:08Z", the layout GetDate takes apart
  // again.
  String year = fw::Str(static_cast<std::int32_t>(d.Year()));
  while (d.Year() >= 0 && year.Length() < 4) year = "0" + year;
  auto two = [](int n) { return n < 10 && n >= 0 ? "0" + fw::Str(n) : fw::Str(n); };
  return year + "-" + two(d.Month()) + "-" + two(d.Day()) + "T" + two(d.Hour()) + ":" +
         two(d.Minute()) + ":" + two(d.Second()) + "Z";
}

plistDict::plistDict() = default;
plistDict::~plistDict() = default;

// Null for a free node and also when the owner's file pointer is null, so callers must test the
// result.
plist* plistDict::rootClass() const { return owner_ ? owner_->file : nullptr; }

int plistDict::count() const { return static_cast<int>(entries_.size()); }

String plistDict::Key(int position) const {
  if (position < 0 || position >= count()) return String();
  return entries_[static_cast<std::size_t>(position)].key;
}

namespace {

// Nodes up to this many entries are searched by a scan of their hashes.
constexpr std::size_t kScanned = 8;

// Keys that compare equal must hash equal, or two spellings of one key would become two entries.
// Cutting the hash to 32 bits is harmless because a match is confirmed by comparing the keys.
std::uint32_t KeyHash(const String& key) { return static_cast<std::uint32_t>(std::hash<String>()(key)); }

}  // namespace

// `hash` must be the KeyHash of `key`. An empty table means the node is small and is scanned;
// otherwise probing starts at the hash's slot and moves on one slot at a time, wrapping at the
// end.
std::size_t plistDict::PositionOf(const String& key, std::uint32_t hash) const {
  if (slots_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].hash == hash && entries_[i].key == key) return i;
    return entries_.size();
  }
  // The table size is a power of two, so the mask stands in for a modulo.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    const std::uint32_t v = slots_[s];
    // A free slot ends the probe and proves the key missing. The loop has no other exit for a
    // missing key, so it relies on the table never being full.
    if (v == 0) return entries_.size();
    const Entry& e = entries_[v - 1];
    if (e.hash == hash && e.key == key) return v - 1;
  }
}

// The entry must already be in entries_ and not yet have a slot, since nothing here looks for an
// earlier one.
void plistDict::IndexPosition(std::size_t position) {
  if (slots_.empty() && entries_.size() <= kScanned) return;
  // At most half the slots in use, so a probe ends soon.
  if (slots_.size() < 2 * entries_.size()) {
    // The ninth entry makes the first table: 4 * 9 = 36 is more than 32, so it gets 64 slots.
    // Those last until the 33rd entry, when 2 * 33 = 66 exceeds 64 and the table is rebuilt with
    // 256.
    std::size_t size = 32;
    while (size < 4 * entries_.size()) size *= 2;
    slots_.assign(size, 0);
    // The recursive calls find a table that is now large enough, so they only fill slots and never
    // rebuild. `position` itself is left for the code below, which would otherwise enter it twice.
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (i != position) IndexPosition(i);
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t s = entries_[position].hash & mask;
  while (slots_[s] != 0) s = (s + 1) & mask;
  slots_[s] = static_cast<std::uint32_t>(position + 1);
}

// The pointer goes into the entries_ vector, so it is good only until an entry is added or
// removed.
plistDict::Entry* plistDict::Find(const String& key) {
  const std::size_t at = PositionOf(key, KeyHash(key));
  return at == entries_.size() ? nullptr : &entries_[at];
}

const plistDict::Entry* plistDict::Find(const String& key) const {
  const std::size_t at = PositionOf(key, KeyHash(key));
  return at == entries_.size() ? nullptr : &entries_[at];
}

// An existing entry keeps its first key spelling, value, child and mark; only the type name
// changes, and the caller sets the rest. Callers must refuse a container before giving it a scalar
// type, because the child would stay behind. The returned reference lasts until the next entry is
// added or removed.
plistDict::Entry& plistDict::Put(String key, const String& type) {
  const std::uint32_t hash = KeyHash(key);
  const std::size_t at = PositionOf(key, hash);
  if (at < entries_.size()) {
    Entry& e = entries_[at];
    e.type = type;
    return e;
  }
  // The hash was taken before this line because the key is moved from here. The entry has to be in
  // the vector before IndexPosition reads it.
  entries_.push_back(Entry{std::move(key), type, String(), nullptr, -1, hash});
  IndexPosition(entries_.size() - 1);
  return entries_.back();
}

void plistDict::EraseAt(std::size_t position, bool reindex) {
  Entry& e = entries_[position];
  // Other references may keep the child alive, so it is cut loose first: it loses its parent, and
  // its whole subtree loses the file and records no more errors there.
  if (e.child) {
    e.child->parent = fw::WeakRef<plistDict>();
    e.child->Attach(nullptr);
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  if (reindex) Reindex();
}

void plistDict::Reindex() {
  // Small nodes need this too, since their scan compares the stored hash before the key.
  for (Entry& e : entries_) e.hash = KeyHash(e.key);
  slots_.clear();
  // Indexing the last entry makes the table and indexes the others first.
  if (!entries_.empty()) IndexPosition(entries_.size() - 1);
}

fw::Ref<plistDict> plistDict::Self() { return SharedFromThis().As<plistDict>(); }

// Walks the whole subtree so that all its nodes report to the same file; a null owner turns them
// into free nodes.
void plistDict::Attach(const std::shared_ptr<plistOwner>& owner) {
  owner_ = owner;
  for (Entry& e : entries_)
    if (e.child) e.child->Attach(owner);
}

// The key should be new to this node: an existing child would be replaced without being detached
// from its parent and owner. The new node has no children yet, so copying the owner pointer is
// enough and Attach isn't needed.
fw::Ref<plistDict> plistDict::MakeChild(const String& key, bool array) {
  fw::Ref<plistDict> node = fw::New<plistDict>();
  node->name = key;
  node->isArray = array;
  node->parent = Self();
  node->owner_ = owner_;
  static const String kArray("array"), kDict("dict");
  Entry& e = Put(key, array ? kArray : kDict);
  e.value = String();
  e.child = node;
  return node;
}

bool plistDict::Exists(const String& key) const { return Find(key) != nullptr; }

String plistDict::GetType(const String& key) const {
  const Entry* e = Find(key);
  return e ? e->type : String();
}

fw::Ref<plistDict> plistDict::child(const String& key) {
  if (Entry* e = Find(key)) {
    if (e->child) return e->child;
    AddChild(key);  // refused: records why
    // This node gets neither parent nor owner, so what the caller writes to it never reaches the
    // tree.
    fw::Ref<plistDict> loose = fw::New<plistDict>();
    loose->name = key;
    return loose;
  }
  AddChild(key);
  return Find(key)->child;
}

fw::Ref<plistDict> plistDict::index(int i) const {
  const Entry* e = Find(fw::Str(static_cast<std::int32_t>(i)));
  return e ? e->child : fw::Ref<plistDict>();
}

String plistDict::GetValue(const String& key, const String& defaultValue) {
  // The entry made here has type "string". The numeric, Boolean and date getters therefore store
  // their own default before they come here.
  if (!Exists(key)) SetString(key, defaultValue);
  SetError(false, String());
  const Entry* e = Find(key);
  if (e && !IsContainerType(e->type)) return e->value;
  SetError(true, "Key " + key + " does not exist");
  return String();
}

// --- errors and type tests ----------------------------------------------------

void plistDict::SetError(bool flag, const String& message) const {
  plist* p = rootClass();
  if (!p) return;
  // A call with `flag` false clears the last error, so the file object holds only the outcome of
  // the latest step that reported.
  p->error = flag;
  p->errorMessage = message;
  if (flag && p->debug) fw::MsgBox(message);
}

// Setters refuse only on 0, so a missing key (2) passes and is created by the Put that follows.
int plistDict::CheckType(const String& key, const String& typeName) {
  SetError(false, String());
  const Entry* e = Find(key);
  if (!e) return 2;
  if (e->type == typeName) return 1;
  SetError(true, "Type Mismatch: " + key + " is a " + e->type);
  return 0;
}

// A missing key passes, and an earlier error is not cleared here.
bool plistDict::TypeOK(const String& key) {
  const Entry* e = Find(key);
  if (e && IsContainerType(e->type)) {
    SetError(true, "Illegal Type: " + key + " is a " + e->type);
    return false;
  }
  return true;
}

String plistDict::MakeTwo(int n) { return n < 10 ? "0" + fw::Str(n) : fw::Str(n); }

String plistDict::StripAll(const String& text) {
  const std::string& s = text.Utf8();
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 32) ++i;
  return String(s.substr(i));
}

String plistDict::BracketsToCode(const String& text) {
  return fw::ReplaceAllExact(fw::ReplaceAllExact(text, "<", "&lt;"), ">", "&gt;");
}

String plistDict::CodeToBrackets(const String& text) {
  return fw::ReplaceAll(fw::ReplaceAll(text, "&lt;", "<"), "&gt;", ">");
}

// --- typed values ---------------------------------------------------------------

// Every typed getter below gives the caller's default for an entry that does
// not convert to its type (a container, a date read as a number, a text that
// is no number or no date) and records why; the entry itself stays as it is.

String plistDict::GetString(const String& key, const String& defaultValue) {
  // For a container GetValue has already recorded the error, so only its empty result needs
  // replacing with the default.
  const String value = GetValue(key, defaultValue);
  const Entry* e = Find(key);
  return e && IsContainerType(e->type) ? defaultValue : value;
}

String plistDict::GetData(const String& key, const String& defaultValue) {
  return GetString(key, defaultValue);
}

// The number an entry holds, for the numeric getters; false (error recorded)
// when it holds none.
bool plistDict::NumberOf(const String& key, double* out) {
  // Callers store a default under a missing key first; otherwise GetValue would create an empty
  // string entry here.
  if (!TypeOK(key)) return false;
  const String type = GetType(key);
  if (type == "date") {
    SetError(true, "Type Mismatch: " + key + " is a date");
    return false;
  }
  // What counts is the text, not the type name: a "string" entry holding "42" reads as 42.
  const String text = GetValue(key);
  if (!fw::IsNumeric(text)) {
    SetError(true, "Type Mismatch: " + key + " is a " + type);
    return false;
  }
  *out = fw::Val(text);
  return true;
}

std::int32_t plistDict::GetInteger(const String& key, std::int32_t defaultValue) {
  if (!Exists(key)) SetInteger(key, defaultValue);
  double v = 0;
  // Reading cuts toward zero while SetInteger rounds: a stored text "2.9" reads as 2, but
  // SetInteger with 2.9 stores "3".
  return NumberOf(key, &v) ? ToInt32(v) : defaultValue;
}

double plistDict::GetDouble(const String& key, double defaultValue) {
  if (!Exists(key)) SetDouble(key, defaultValue);
  double v = 0;
  return NumberOf(key, &v) ? v : defaultValue;
}

double plistDict::GetReal(const String& key, double defaultValue) {
  if (!Exists(key)) SetReal(key, defaultValue);
  return GetDouble(key, defaultValue);
}

bool plistDict::GetBoolean(const String& key, bool defaultValue) {
  if (!Exists(key)) SetBoolean(key, defaultValue);
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (e->type != "boolean") {
    SetError(true, "Type Mismatch: " + key + " is a " + e->type);
    return defaultValue;
  }
  // Any text other than "true" reads as false, an empty one included.
  return e->value == "true";
}

fw::Ref<fw::Date> plistDict::GetDate(const String& key) { return GetDate(key, fw::Date()); }

fw::Ref<fw::Date> plistDict::GetDate(const String& key, const fw::Date& defaultValue) {
  if (!Exists(key)) SetDate(key, defaultValue);
  auto fallback = [&] { return fw::New<fw::Date>(defaultValue); };
  if (!TypeOK(key)) return fallback();
  String text = GetValue(key);
  String datePart = text, timePart;
  // InStr counts from 1 and gives 0 for no match. For "2024-03-05T06:07:08Z" it gives 11, so the
  // date part is the first 10 characters and the time part, once the "Z" is dropped, is
  // "06:07:08".
  if (int t = fw::InStr(text, "T"); t > 0) {
    datePart = fw::Left(text, t - 1);
    timePart = fw::Mid(text, t + 1);
    if (fw::EndsWith(timePart, "Z")) timePart = fw::Left(timePart, timePart.Length() - 1);
  }
  fw::Ref<fw::Date> result = fw::New<fw::Date>();
  // The stored order is year, month, day but the parser wants month first, so "2024-03-05" becomes
  // "03/05/2024".
  String mdy = fw::NthField(datePart, "-", 2) + "/" + fw::NthField(datePart, "-", 3) + "/" +
               fw::NthField(datePart, "-", 1);
  if (!fw::ParseDateMDY(mdy, result)) {
    SetError(true, "Could not create date object from " + key + "(" + text + ")");
    return fallback();
  }
  if (!timePart.IsEmpty()) {
    result->SetHour(ToInt32(fw::Val(fw::NthField(timePart, ":", 1))));
    result->SetMinute(ToInt32(fw::Val(fw::NthField(timePart, ":", 2))));
    result->SetSecond(ToInt32(fw::Val(fw::NthField(timePart, ":", 3))));
  }
  return result;
}

bool plistDict::SetString(const String& key, const String& value) {
  if (CheckType(key, "string") == 0) return false;
  Entry& e = Put(key, "string");
  e.value = value;
  // Each successful setter puts the mark back to 0, so an entry a search had marked as found
  // counts as not yet found once it is written again.
  e.mark = 0;
  return true;
}

bool plistDict::SetData(const String& key, const String& value) {
  // Any scalar may become data; a container would lose its child.
  if (const Entry* old = Find(key); old && IsContainerType(old->type)) {
    SetError(true, "Type Mismatch: " + key + " is a " + old->type);
    return false;
  }
  // The other setters clear the last error through CheckType; this one doesn't call it and must do
  // so itself.
  SetError(false, String());
  Entry& e = Put(key, "data");
  e.value = value;
  e.mark = 0;
  return true;
}

// Taking a double lets whole numbers beyond 32 bits be stored: 3000000000 is kept in full and
// GetDouble returns it, while GetInteger clamps it to 2147483647.
bool plistDict::SetInteger(const String& key, double value) {
  if (CheckType(key, "integer") == 0) return false;
  Entry& e = Put(key, "integer");
  e.value = WholeNumberText(value);
  e.mark = 0;
  return true;
}

bool plistDict::SetDouble(const String& key, double value) {
  if (CheckType(key, "real") == 0) return false;
  Entry& e = Put(key, "real");
  e.value = fw::Str(value);
  e.mark = 0;
  return true;
}

bool plistDict::SetBoolean(const String& key, bool value) {
  if (CheckType(key, "boolean") == 0) return false;
  Entry& e = Put(key, "boolean");
  e.value = value ? "true" : "false";
  e.mark = 0;
  return true;
}

bool plistDict::SetDate(const String& key, const fw::Date& value) {
  if (CheckType(key, "date") == 0) return false;
  Entry& e = Put(key, "date");
  e.value = PlistDateText(value);
  e.mark = 0;
  return true;
}

void plistDict::AcceptType(const String& key, const String& typeName) {
  Entry* e = Find(key);
  // Changing the name is enough because CheckType compares nothing else. A missing key is left
  // missing, since the setter can create it anyway.
  if (e && !IsContainerType(e->type) && !IsContainerType(typeName)) e->type = typeName;
}

void plistDict::AddChild(const String& key) {
  SetError(false, String());
  if (Exists(key)) {
    SetError(true, "Child exists: " + key + " already exists");
    return;
  }
  MakeChild(key, false);
  // New entries start with mark -1; a child added by key gets 0 as a setter's value does, whereas
  // appended array elements keep -1.
  Find(key)->mark = 0;
}

bool plistDict::AddArray(const String& key) {
  SetError(false, String());
  if (Exists(key)) {
    SetError(true, "Array exists: " + key + " already exists");
    return false;
  }
  MakeChild(key, true);
  Find(key)->mark = 0;
  return true;
}

// --- arrays -----------------------------------------------------------------------

bool plistDict::CheckArray() const {
  SetError(false, String());
  if (isArray) return true;
  SetError(true, name + " is not an array");
  return false;
}

// The next element's key: the entry count, or the next number not yet
// taken when named keys share the node.
String plistDict::NextIndexKey() const {
  // With the keys "0", "x" and "3" the count is 3, "3" is taken, and the result is "4".
  int k = count();
  while (Find(fw::Str(static_cast<std::int32_t>(k)))) ++k;
  return fw::Str(static_cast<std::int32_t>(k));
}

// NextIndexKey returns a key not in use, so Put adds an entry here and never overwrites one.
void plistDict::AppendScalar(const char* type, const String& text) {
  if (!CheckArray()) return;
  String key = NextIndexKey();
  indexOf = static_cast<int>(fw::Val(key));
  Put(key, type).value = text;
}

void plistDict::AppendInteger(std::int32_t value) { AppendScalar("integer", fw::Str(value)); }
void plistDict::AppendBoolean(bool value) { AppendScalar("boolean", value ? "true" : "false"); }
void plistDict::AppendDouble(double value) { AppendScalar("real", fw::Str(value)); }
void plistDict::AppendString(const String& value) { AppendScalar("string", value); }
void plistDict::AppendData(const String& value) { AppendScalar("data", value); }
void plistDict::AppendDate(const fw::Date& value) { AppendScalar("date", PlistDateText(value)); }

void plistDict::AppendDict() {
  if (!CheckArray()) return;
  String key = NextIndexKey();
  // Afterwards index(indexOf) gives the caller the new child to fill.
  indexOf = static_cast<int>(fw::Val(key));
  MakeChild(key, false);
}

void plistDict::AppendArray() {
  if (!CheckArray()) return;
  String key = NextIndexKey();
  indexOf = static_cast<int>(fw::Val(key));
  MakeChild(key, true);
}

void plistDict::Remove(int elementIndex) {
  if (!CheckArray()) return;
  const String key = fw::Str(static_cast<std::int32_t>(elementIndex));
  const std::size_t at = PositionOf(key, KeyHash(key));
  // The sign is tested as well because an entry could really be keyed "-1", and such a key is no
  // element.
  if (elementIndex < 0 || at == entries_.size()) {
    SetError(true, "Subscript out of range");
    return;
  }
  // The rebuild waits for the renaming below. Until Reindex runs, hashes and slots are out of
  // date, so no lookup may happen in between.
  EraseAt(at, false);
  // Later elements move down by one, keeping their order.
  for (Entry& e : entries_) {
    int k = 0;
    // Only keys spelled exactly as an index are renumbered; "03" or a named key stays. Removing 1
    // from "0", "1", "2", "3" turns "2" into "1" and "3" into "2".
    if (ReadIndex(e.key, &k) && fw::Str(static_cast<std::int32_t>(k)).Exact(e.key) && k > elementIndex) {
      e.key = fw::Str(static_cast<std::int32_t>(k - 1));
      if (e.child) e.child->name = e.key;
    }
  }
  Reindex();
}

void plistDict::Remove(const String& key) {
  int i = 0;
  // In an array " 02 " means element 2. Text that is no whole number falls through to a plain key
  // lookup, where a missing key is ignored without an error.
  if (isArray && ReadIndex(key, &i)) {
    Remove(i);
    return;
  }
  const std::size_t at = PositionOf(key, KeyHash(key));
  if (at < entries_.size()) EraseAt(at);
}

void plistDict::MoveFirst() {
  currentIndex = 0;
  eof = false;
}

// Stepping past the last key wraps to the first and sets eof, which stays set until MoveFirst.
// With two entries the cursor goes 0, 1, then 0 with eof.
void plistDict::MoveNext() {
  ++currentIndex;
  if (currentIndex > count() - 1) {
    currentIndex = 0;
    eof = true;
  }
}

// An empty node gives -1 here, which CurrentKey turns into eof and an empty key.
void plistDict::MoveLast() { currentIndex = count() - 1; }

String plistDict::CurrentKey() {
  // Also catches a cursor left beyond the end by removals, and an empty node, for which MoveFirst
  // leaves eof false.
  if (currentIndex < 0 || currentIndex > count() - 1) {
    eof = true;
    currentIndex = 0;
    return String();
  }
  return entries_[static_cast<std::size_t>(currentIndex)].key;
}

// --- search marks -------------------------------------------------------------------

bool plistDict::HasSearchMark(const String& key) const {
  const Entry* e = Find(key);
  return e && e->mark >= 0;
}

bool plistDict::IsSearched(const String& key) const {
  const Entry* e = Find(key);
  return e && e->mark == 1;
}

// Either value gives the entry a mark, so HasSearchMark is true afterwards even when `searched` is
// false; a missing key is ignored.
void plistDict::SetSearched(const String& key, bool searched) {
  if (Entry* e = Find(key)) e->mark = searched ? 1 : 0;
}
