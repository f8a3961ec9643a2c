// plistDict: one node of the preferences tree, a dict or an array.
//
// A node maps keys to entries. Every entry has a type name ("string",
// "integer", "real", "boolean", "date", "data", "dict", "array", or any other
// element name read from a file); a scalar entry holds its value as text, a
// container entry ("dict", "array") holds a child node whose `name` is the
// key. Array elements are keyed "0", "1", ... in element order. Keys and type
// names compare ignoring case ("Zovart" and "zovart" are one entry); entries
// keep the order in which they were added, which is the order of the file.
//
// Nothing here throws for a missing key or a wrong type: the step records
// its error in the owning file object (`plist::error`, `errorMessage`) and
// returns its fallback. A node that belongs to no file records nothing.
// Getters that take a default store it at once for a missing key, with the
// getter's own type, so the first reading site fixes a key's stored value.
// Setters never change the type of an existing entry (SetData aside; a
// writer that must may let them with AcceptType).
//
// Nodes are made with fw::New<plistDict>() (children find their parent
// through it) and are used on the main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Date;
class Window;
class Listbox;
class PopupMenu;
class TextEdit;
class CheckBox;
class Label;
class RadioButton;
}  // namespace fw

class plist;
struct plistOwner;

class plistDict : public fw::Object {
 public:
  plistDict();
  ~plistDict() override;
  plistDict(const plistDict&) = delete;
  plistDict& operator=(const plistDict&) = delete;

  // --- the node ------------------------------------------------------------
  fw::String name;           // own key in the parent; "root" for the top node
  bool isArray = false;
  fw::WeakRef<plistDict> parent;
  int indexOf = -1;          // arrays: index of the last element read or appended
  int currentIndex = 0;      // key cursor (MoveFirst / MoveNext / CurrentKey)
  bool eof = false;

  // The file object that owns the tree; nullptr for a free node.
  plist* rootClass() const;

  // Number of entries, containers included.
  int count() const;
  // The key at a position of the entry order (0-based); "" out of range.
  fw::String Key(int position) const;

  // The child of a container entry. A missing key gets an empty dict child
  // first. A key that holds a scalar cannot have one: the refusal is recorded
  // ("Child exists: ...") and a free empty node is returned, so a caller's
  // reads give defaults and its writes go nowhere.
  fw::Ref<plistDict> child(const fw::String& key);
  // The child named by the decimal text of `i`; nil when there is none.
  fw::Ref<plistDict> index(int i) const;

  // The value text of a scalar entry; a missing key is stored first as a
  // string holding `defaultValue`. A container entry gives "" and the error
  // "Key <key> does not exist".
  fw::String GetValue(const fw::String& key, const fw::String& defaultValue);
  fw::String GetValue(const fw::String& key) { return GetValue(key, fw::String()); }
  // The type name of an entry; "" for a missing key.
  fw::String GetType(const fw::String& key) const;
  bool Exists(const fw::String& key) const;

  // --- typed values --------------------------------------------------------
  fw::String GetString(const fw::String& key, const fw::String& defaultValue);
  fw::String GetString(const fw::String& key) { return GetString(key, fw::String()); }
  fw::String GetData(const fw::String& key, const fw::String& defaultValue);
  fw::String GetData(const fw::String& key) { return GetData(key, fw::String()); }
  // Typed getters: an entry that does not convert to the type (a container,
  // a date read as a number, a text that is no number or no date, any type
  // but "boolean" read as a Boolean) gives `defaultValue` and records why.
  // Any scalar holding a number is read as a number.
  std::int32_t GetInteger(const fw::String& key, std::int32_t defaultValue);
  std::int32_t GetInteger(const fw::String& key) { return GetInteger(key, 0); }
  double GetDouble(const fw::String& key, double defaultValue);
  double GetDouble(const fw::String& key) { return GetDouble(key, 0); }
  double GetReal(const fw::String& key, double defaultValue);
  double GetReal(const fw::String& key) { return GetReal(key, 0); }
  // Only a "boolean" entry is read; any other type gives the default.
  bool GetBoolean(const fw::String& key, bool defaultValue);
  bool GetBoolean(const fw::String& key) { return GetBoolean(key, true); }
  // Never nil: a container or a text that is no date gives a copy of the
  // default (the one-argument form: the current date and time).
  fw::Ref<fw::Date> GetDate(const fw::String& key, const fw::Date& defaultValue);
  fw::Ref<fw::Date> GetDate(const fw::String& key);

  // Each setter is true when it stored the value; a refused one (an entry
  // of another type) stores nothing and records why.
  bool SetString(const fw::String& key, const fw::String& value);
  // Stores any text as "data" over any scalar entry (not over a container).
  bool SetData(const fw::String& key, const fw::String& value);
  // Stored as a whole number (half away from zero).
  bool SetInteger(const fw::String& key, double value);
  bool SetDouble(const fw::String& key, double value);
  bool SetReal(const fw::String& key, double value) { return SetDouble(key, value); }
  bool SetBoolean(const fw::String& key, bool value);
  // Stored as yyyy-mm-ddThh:mm:ssZ from the date's own fields (no zone).
  bool SetDate(const fw::String& key, const fw::Date& value);

  // Lets the next setter of `typeName` store under `key` whatever scalar the
  // key holds now: a scalar entry of another type is given that type (its
  // text stays until the setter replaces it) and keeps its place. A
  // container entry stays as it is, so that setter is still refused. For a
  // value the user typed and confirmed, which must win over the type an
  // earlier reading site or version gave the key.
  void AcceptType(const fw::String& key, const fw::String& typeName);

  // Records an error in the owning file object (shown in a box when its
  // `debug` is on); does nothing for a free node.
  void SetError(bool flag, const fw::String& message) const;

  // A child dict / array under a new key; an existing key is refused
  // ("Child exists: ..." / "Array exists: ...") and left as it is.
  void AddChild(const fw::String& key);
  bool AddArray(const fw::String& key);

  // --- arrays and the key cursor --------------------------------------------
  // Appends to an array node under the next free index; a dict node refuses
  // with "<name> is not an array".
  void AppendInteger(std::int32_t value);
  void AppendDict();
  void AppendArray();
  void AppendBoolean(bool value);
  void AppendDouble(double value);
  void AppendString(const fw::String& value);
  void AppendData(const fw::String& value);
  void AppendDate(const fw::Date& value);
  bool CheckArray() const;
  // Array nodes: removes the element and moves the later ones down by one
  // ("Subscript out of range" for a missing index). Dict nodes refuse.
  void Remove(int elementIndex);
  // A key; in an array node a decimal text is taken as an element index.
  void Remove(const fw::String& key);
  void MoveFirst();
  void MoveNext();
  void MoveLast();
  fw::String CurrentKey();

  // --- key paths, moving and copying ----------------------------------------
  // ":root:Key:..." from the top node down to this one.
  fw::String AbsolutePath();
  // Copies the entry (deeply for containers) to `destination` under
  // `newName` (the key when empty; the next element for an array), then
  // removes it here when `removeSource` is set and the copy succeeded.
  void Move(const fw::String& key, const fw::Ref<plistDict>& destination, bool removeSource,
            const fw::String& newName);
  void Move(const fw::String& key, const fw::Ref<plistDict>& destination) {
    Move(key, destination, true, fw::String());
  }
  void Copy(const fw::String& key, const fw::Ref<plistDict>& destination) {
    Move(key, destination, false, fw::String());
  }
  void Rename(const fw::String& key, const fw::String& newName);

  // --- dump (adds this node's lines to the clipboard text) -------------------
  void Dump(int level);

  // --- colours, windows and controls -----------------------------------------
  // Colour texts are six upper-case hex digits RRGGBB.
  bool SetColor(const fw::String& key, fw::Color color);
  fw::Color GetColor(const fw::String& key) { return GetColor(key, fw::Color()); }
  fw::Color GetColor(const fw::String& key, fw::Color defaultValue);
  void AppendColor(fw::Color color);
  // A dict {windowName, WindowPos {left, top, width, height}}.
  void SetWindow(const fw::String& key, fw::Window& window);
  void GetWindow(const fw::String& key, fw::Window& window);
  void AppendWindow(fw::Window& window);
  // A dict under "<Name>.<Index>": {default, elements}.
  void SetListbox(fw::Listbox& list);
  void SetPopup(fw::PopupMenu& popup);
  void GetListbox(fw::Listbox& list, bool select);
  void GetPopup(fw::PopupMenu& popup, bool select);
  void AppendListbox(fw::Listbox& list);
  void AppendPopup(fw::PopupMenu& popup);
  // texts(first .. last), clipped to the array.
  void SetList(const fw::String& key, const std::vector<fw::String>& texts, int first, int last);
  // Replaces `texts`; with base not 0 it starts with one empty text.
  void GetList(const fw::String& key, std::vector<fw::String>& texts, int base);
  void AppendList(const std::vector<fw::String>& texts, int first, int last);
  // Single controls under their Name.
  void SetEditField(fw::TextEdit& field);
  void GetEditField(fw::TextEdit& field);
  void SetCheckbox(fw::CheckBox& box);
  void GetCheckbox(fw::CheckBox& box);
  void SetLabel(fw::Label& label);
  void GetLabel(fw::Label& label);
  void SetRadio(fw::RadioButton& button);
  void GetRadio(fw::RadioButton& button);

  // --- text helpers ------------------------------------------------------------
  // "<" and ">" as entity references, and back (ignoring case).
  static fw::String BracketsToCode(const fw::String& text);
  static fw::String CodeToBrackets(const fw::String& text);

  // --- search marks (used by plist's search and by Dump) -----------------------
  // True when the entry carries a mark (whatever its value).
  bool HasSearchMark(const fw::String& key) const;
  bool IsSearched(const fw::String& key) const;
  void SetSearched(const fw::String& key, bool searched);

 protected:
  // 1 same type, 2 missing key, 0 another type (error recorded).
  int CheckType(const fw::String& key, const fw::String& typeName);
  // False for a container entry (error recorded).
  bool TypeOK(const fw::String& key);
  // The number a scalar entry holds; false (error recorded) when none.
  bool NumberOf(const fw::String& key, double* out);
  static fw::String MakeTwo(int n);
  static fw::String StripAll(const fw::String& text);

 private:
  friend class plist;
  friend class plistWriter;
  friend class plistParser;

  struct Entry {
    fw::String key;
    fw::String type;
    fw::String value;            // scalars only
    fw::Ref<plistDict> child;    // containers only
    signed char mark = -1;       // search mark: -1 none, 0 not yet found, 1 found
    std::uint32_t hash = 0;      // of the key, folded as keys compare
  };

  Entry* Find(const fw::String& key);
  const Entry* Find(const fw::String& key) const;
  // Adds or replaces (keeping the position) an entry; returns it.
  Entry& Put(fw::String key, const fw::String& type);
  // Takes the entry out; the index is rebuilt unless the caller renames
  // further keys first and rebuilds it once itself.
  void EraseAt(std::size_t position, bool reindex = true);
  // The position of a key, or entries_.size() when it is missing.
  std::size_t PositionOf(const fw::String& key, std::uint32_t hash) const;
  void IndexPosition(std::size_t position);
  // Rehashes every key and rebuilds the index (after keys changed or went).
  void Reindex();
  fw::Ref<plistDict> Self();
  fw::Ref<plistDict> MakeChild(const fw::String& key, bool array);
  fw::String NextIndexKey() const;
  void AppendScalar(const char* type, const fw::String& text);
  void Attach(const std::shared_ptr<plistOwner>& owner);
  bool Contains(const plistDict* node) const;
  bool CopyEntry(const fw::String& key, const fw::Ref<plistDict>& destination,
                 const fw::String& targetName);
  void SetListRecord(const fw::String& key, const fw::String& defaultText,
                     const std::vector<std::vector<fw::String>>& rows, bool cells);

  std::vector<Entry> entries_;
  // Positions by key hash, open addressed (a slot holds position + 1, 0 is
  // free), made once a node outgrows a short scan of the hashes: most nodes
  // of a preferences file hold a few entries.
  std::vector<std::uint32_t> slots_;
  std::shared_ptr<plistOwner> owner_;
  fw::String path_;
};

// The date text of the preferences: year (four digits at least), "-", month,
// "-", day, "T", hour, ":", minute, ":", second, "Z".
fw::String PlistDateText(const fw::Date& date);
