// CSettings: the abstract base of the sectioned key/value stores.
//
// A store holds named sections in order of creation; each section is a
// CListedValues of items (name = key, value = the item's text, tag = how the
// item came in, see ItemTag). Names compare ignoring case. An item is
// addressed by section, key and default (the _ByNames operations) or by one
// path text "section=key=default" (section and key lower-cased, the default
// kept as written, further "=" included).
//
// The backing store is loaded once, lazily, on the first access that reaches
// Init (Section_Count, Section_Find, Section_Delete, every read and assign);
// Clear arms the loading again. A subclass supplies the backing store by
// replacing Item_Init (load: Item_Add(..., true) per item, then IsModified
// false), IsWritable and Item_SaveAll (write all, IsModified false, return
// the item count or a negative code).
//
// Save answers -9 when not writable, -8 when nothing is modified, else the
// result of Item_SaveAll. Save loads the backing store first when it was not
// loaded yet, so saving a store that was only added to never loses what the
// backing store held (changes made before keep the store modified).
// The destructor does not save. No messages, no exceptions of its own.
// One thread at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/CListedValues.h"
#include "controls/CNamedValues.h"
#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Date;
}

class CSettings : public fw::Object {
 public:
  // How an item came into the store (its tag).
  enum ItemTag : std::int32_t {
    TagUntracked = 0,  // Item_Add without change tracking
    TagAdded = 1,      // loaded, or assigned as a new item
    TagChanged = 2,    // an existing item got a different value
    TagDefault = 3,    // a read of a missing item entered its default; not saved to files
  };

  CSettings();
  ~CSettings() override;
  CSettings(const CSettings&) = delete;
  CSettings& operator=(const CSettings&) = delete;

  // Encoding switch of the subclasses (Windows-1252 with CR LF when true,
  // Mac OS Roman with LF when false). Set it before the first access.
  bool WindowsANSI() const { return windowsANSI_; }
  void SetWindowsANSI(bool v) { windowsANSI_ = v; }
  bool IsModified() const { return isModified_; }
  void SetIsModified(bool v) { isModified_ = v; }

  // --- path accessors ------------------------------------------------------
  // "" for an empty path; a missing item gives the path's default and enters
  // it as an item of tag 3.
  virtual fw::String AsString(const fw::String& path);
  // The path's default part is ignored; an empty path does nothing.
  virtual void SetAsString(const fw::String& path, const fw::String& value);
  virtual bool Exists(const fw::String& path);
  // The default part of the path; no lookup.
  virtual fw::String DefaultValue(const fw::String& path);

  // --- sections ------------------------------------------------------------
  virtual int Section_Count();
  // Does not load (callers ask Section_Count first). "" for a negative
  // position; past the last section throws OutOfBoundsException.
  virtual fw::String Section_Name(int position);
  // The section's own item list (not a copy); nil when missing.
  virtual fw::Ref<CListedValues> Section_Find(const fw::String& name);
  virtual bool Section_Exists(const fw::String& name);
  // A new empty section (marks the store modified). For a name that exists
  // already the store keeps its section and the returned list belongs to none.
  virtual fw::Ref<CListedValues> Section_Add(const fw::String& name);
  virtual void Section_Delete(const fw::String& name);
  // Forgets every section and arms the loading again; IsModified stays.
  virtual void Clear();

  // --- items ---------------------------------------------------------------
  // The central write. A new key is appended (tag 1 tracked, 0 untracked); a
  // different value replaces the old one (tag 2 and Item_Save when tracked);
  // an equal value (case counts) changes nothing. The separator item "-"
  // with an empty value is appended every time.
  virtual void Item_Add(const fw::String& section, const fw::String& key, const fw::String& value,
                        bool track);
  // The stored text (an empty one too); a missing item enters `def` with tag
  // 3 (without marking the store modified) and gives it. A missing section
  // is created (that marks the store modified).
  virtual fw::String AsString_ByNames(const fw::String& section, const fw::String& key,
                                      const fw::String& def);
  virtual void SetAsString_ByNames(const fw::String& section, const fw::String& key,
                                   const fw::String& value);
  // Never creates a section.
  virtual bool Exists_ByNames(const fw::String& section, const fw::String& key);

  virtual int Save();
  virtual bool IsWritable();

  // Which characters end a line of the backing text.
  enum class LineBreaks {
    Any,        // CR, LF and CR LF (the INI file)
    CRLFOnly,   // CR LF only; the whole text is trimmed at its end (Windows-ANSI stream)
    LFOnly,     // LF only; a CR before it is dropped (Mac OS Roman stream)
  };

  // --- typed accessors (text forms fixed per type) --------------------------
  // Paths: the path's default goes through the same conversion as a stored
  // text; an empty text reads as 0, True, black, the zero date.
  // _ByNames reads: a missing item is entered with the empty text (tag 3)
  // and the empty text gives the caller's default.
  virtual std::int32_t AsInteger(const fw::String& path);
  virtual void SetAsInteger(const fw::String& path, std::int32_t value);
  virtual std::int32_t AsInteger_ByNames(const fw::String& section, const fw::String& key, std::int32_t def);
  virtual void SetAsInteger_ByNames(const fw::String& section, const fw::String& key, std::int32_t value);

  virtual double AsDouble(const fw::String& path);
  virtual void SetAsDouble(const fw::String& path, double value);
  virtual double AsDouble_ByNames(const fw::String& section, const fw::String& key, double def);
  virtual void SetAsDouble_ByNames(const fw::String& section, const fw::String& key, double value);
  // The same item as AsDouble.
  virtual double AsFloat(const fw::String& path);
  virtual void SetAsFloat(const fw::String& path, double value);

  // "1" / "0"; reading: "0" and "false" (trimmed, any case) are false,
  // every other text true.
  virtual bool AsBoolean(const fw::String& path);
  virtual void SetAsBoolean(const fw::String& path, bool value);
  virtual bool AsBoolean_ByNames(const fw::String& section, const fw::String& key, bool def);
  virtual void SetAsBoolean_ByNames(const fw::String& section, const fw::String& key, bool value);

  // "RRGGBB"; a text of another length reads as black.
  virtual fw::Color AsColor(const fw::String& path);
  virtual void SetAsColor(const fw::String& path, fw::Color value);
  virtual fw::Color AsColor_ByNames(const fw::String& section, const fw::String& key, fw::Color def);
  virtual void SetAsColor_ByNames(const fw::String& section, const fw::String& key, fw::Color value);

  // "yyyyMMdd" or "yyyyMMdd HHmmss"; nil and the zero date store "". Reads
  // never give nil, except the _ByNames default itself when that is nil.
  virtual fw::Ref<fw::Date> AsDateTime(const fw::String& path);
  virtual void SetAsDateTime(const fw::String& path, const fw::Ref<fw::Date>& value);
  virtual fw::Ref<fw::Date> AsDateTime_ByNames(const fw::String& section, const fw::String& key,
                                               const fw::Ref<fw::Date>& def);
  virtual void SetAsDateTime_ByNames(const fw::String& section, const fw::String& key,
                                     const fw::Ref<fw::Date>& value);

  // Multi-line text: every line ending (CR LF, CR, LF) stored as "%0D%0A";
  // reading turns each back into "\n" (defaults too).
  virtual fw::String AsText(const fw::String& path);
  virtual void SetAsText(const fw::String& path, const fw::String& value);
  virtual fw::String AsText_ByNames(const fw::String& section, const fw::String& key, const fw::String& def);
  virtual void SetAsText_ByNames(const fw::String& section, const fw::String& key, const fw::String& value);

  // RTF: stored with NUL characters and line endings removed; read unchanged.
  virtual fw::String AsRTF(const fw::String& path);
  virtual void SetAsRTF(const fw::String& path, const fw::String& value);
  virtual fw::String AsRTF_ByNames(const fw::String& section, const fw::String& key, const fw::String& def);
  virtual void SetAsRTF_ByNames(const fw::String& section, const fw::String& key, const fw::String& value);

  // Splits a path into section and key (both lower-cased) and default. False
  // (outputs untouched) only for the empty path.
  static bool Decode(const fw::String& path, fw::String& section, fw::String& key, fw::String& def);

  // Line endings <-> "%0D%0A", the one-line form of multi-line texts.
  static fw::String EncodeLineBreaks(const fw::String& text);
  static fw::String DecodeLineBreaks(const fw::String& text);

 protected:
  // Loads the backing store once (the flag is set before the hook runs, so
  // the hook's own Item_Add calls do not load again).
  virtual void Init();
  virtual bool Item_Init();
  // Fetches one missing item on demand; the stores here fetch nothing.
  virtual void Item_Load(const fw::String& section, const fw::String& key);
  // Called after every tracked change of one item.
  virtual void Item_Save(const fw::String& section, const fw::String& key, const fw::String& value);
  virtual int Item_SaveAll();
  bool InitDone() const { return ebInitDone; }

  // The line grammar shared by the INI file and the text stream.
  //
  // One line read into the store: leading blanks and tabs go; empty lines
  // are skipped; ";" comments are kept (written back before the line that
  // followed them); "[name]" (trailing blanks allowed) sets `section`;
  // anything else is key=value split at the first "=" (no "=": all key) and
  // added with change tracking. A line that starts with "[" but is no header
  // ("[x] trailing text", a cut "[name") is such an item too.
  //
  // Escapes: "&#x" hex digits ";" in a section name, key or value stands for
  // a character the line could not carry as it is: one the file's encoding
  // lacks, white space, or one of "&", "=", ";" and "[". Only such
  // references are decoded, and the writer escapes only what would not read
  // back otherwise, so text of the encoding's own characters stays byte for
  // byte as it is.
  void ReadLine(const fw::String& line, fw::String& section);
  // After the last line: comments at the end of the text are kept there.
  void ReadDone();

  // The store as lines: an empty line before every section but the first,
  // "[name]", then key=value per item (tag 3 items only with `withDefaults`),
  // the kept comments before the lines they preceded. Every section name,
  // key and value is escaped as far as needed to read back as it is (see
  // ReadLine); nothing is refused. `items` counts the item lines.
  void WriteLines(std::vector<fw::String>& lines, bool withDefaults, int& items, LineBreaks breaks);

  fw::Ref<CNamedValues> eoSections;

 private:
  // Comment lines read, in file order, each with the line it stood before:
  // "H" section, "I" section key, or "E" for the end of the text.
  struct KeptLines {
    fw::String anchor;
    std::vector<fw::String> lines;
  };
  void KeepLines(const fw::String& anchor);
  std::vector<KeptLines> kept_;
  std::vector<fw::String> pendingKept_;

  bool ebInitDone = false;
  bool windowsANSI_ = false;
  bool isModified_ = false;
};
