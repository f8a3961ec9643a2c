// plist: one property-list file held in memory as a tree of plistDict nodes.
//
// The application keeps one for the whole run (ZOV::Prefs). Construct it on
// the file (and a fallback that is read when the file is missing), read and
// change settings through `root`, and call Save afterwards.
//
// Loading never fails for the caller: a missing file gives an empty store
// with the four standard header lines. A file of the user's that is no
// property list is first copied, byte for byte, to
// "<name>.bak-YYYYMMDD-HHMMSS" beside it (one that cannot be read at all, such
// as a folder, is moved there), the store starts fresh, `backup` names the
// kept copy and the user is told once, in a warning box, where it is. Both
// leave `error` set and `errorMessage` telling why. Binary property lists are
// converted in process (after a check of their depth) and written back
// binary; a text file is written back in the encoding it was read in.
//
// Save always writes the first file given (never the fallback), through a
// temporary file renamed into place, so the old file stays whole when saving
// fails; a failure is recorded, shown in an error box and returned. A file
// that already holds exactly what Save would write is not rewritten.
#pragma once

#include <memory>
#include <vector>

#include "fw/FolderItem.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "prefs/plistDict.h"
#include "prefs/plistXml.h"

struct plistOwner {
  plist* file = nullptr;
};

class plist : public fw::Object {
 public:
  plist(const fw::Ref<fw::FolderItem>& file, const fw::Ref<fw::FolderItem>& fallback);
  explicit plist(const fw::Ref<fw::FolderItem>& file);
  ~plist() override;
  plist(const plist&) = delete;
  plist& operator=(const plist&) = delete;

  fw::Ref<plistDict> root;
  bool error = false;
  fw::String errorMessage;
  fw::Ref<fw::FolderItem> savePath;   // the file Save writes
  bool isBinary = false;              // the file read was a binary list
  fw::Ref<fw::FolderItem> org;        // the file that was read
  bool debug = false;                 // show every node error in a box
  fw::Ref<fw::FolderItem> backup;     // set when an unreadable file was set aside

  // The result of the last search.
  fw::Ref<plistDict> foundDict;
  fw::String foundKey, foundValue, foundType;

  // Reads `file` (or `fallback` when the file is missing) into a new root.
  void Load(const fw::Ref<fw::FolderItem>& file, const fw::Ref<fw::FolderItem>& fallback);
  // Writes headers and tree to savePath. False (error set, box shown) on
  // failure; the file on disk is then unchanged.
  bool Save(bool cleanup);
  bool Save() { return Save(false); }
  // Nothing to remove: conversions happen in memory. Kept for callers.
  void Cleanup();

  // The whole document as text (lines ended by CR) on the clipboard.
  // Values under password keys are left out.
  void Dump();

  // Search over the scalar values (case ignored; an empty text finds
  // nothing), depth first in entry order. Find starts afresh; FindNext with
  // the same text reports the next entry not yet reported, with another text
  // that text's first entry. The hit goes to foundDict/Key/Value/Type.
  bool Find(const fw::String& text);
  bool FindNext(const fw::String& text);
  void ClearSearch(const fw::Ref<plistDict>& node);

  // The lines written before the top node's entries, "<dict>" last.
  const std::vector<fw::String>& Headers() const { return headers; }
  // The whole file as Save writes it (XML).
  std::string ToXml() const;

 protected:
  std::vector<fw::String> headers;

 private:
  bool ReadStructure(const fw::Ref<plistDict>& node, const fw::String& text);
  void StartFresh();
  fw::Ref<fw::FolderItem> BackupItem(const fw::FolderItem& source) const;
  void TellUnreadable(const fw::FolderItem& source);
  void ReportSaveFailure(const fw::String& detail);

  std::shared_ptr<plistOwner> owner_;
  fw::String lastSearch;
  bool saveBinary_ = false;       // Save writes the binary form
  bool mustNotOverwrite_ = false; // an unreadable file could not be backed up
  plistTextForm form_;            // the encoding of the text file read
  fw::String readProblem_;        // why the file was no property list
  std::size_t lastSize_ = 0;      // bytes last read or written: room for the next text
};

// True when the key names a password (its value is never dumped).
bool IsPasswordKey(const fw::String& key);
