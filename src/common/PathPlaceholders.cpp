/*
 * Expands placeholders such as "%user%" in paths, and finds or makes the folder that holds the
 * settings. The candidate functions share one pattern: each names a folder, then CloseCandidate
 * checks that it exists, can be written if asked, and holds the item. SettingsFolder runs them as
 * a lookup (create false), SettingsFolderCandidates to find a place for new settings (create
 * true). The two halves meet in "%ini%", which calls SettingsFolder.
 */
#include "common/PathPlaceholders.h"

#include <functional>

#include "common/EnvironmentUtilities.h"
#include "common/FileDialogs.h"
#include "common/FileNames.h"
#include "fw/SpecialFolder.h"
#include "fw/System.h"
#include "fw/Text.h"

namespace {

// Filled by SetMainFolderCache or by the first "%main%" that finds a Documents folder, and then
// kept, so a later change of the application title does not alter it.
fw::Ref<fw::FolderItem> gMainFolderCache;

// The program's own folder in the preferences folder (beside its plist).
constexpr const char* kPreferencesFolderName = "zov";
constexpr const char* kSettingsFolderName = "Einstellungen";
constexpr const char* kAppSubfolderName = "Anwendung";

// A value put into a path: no separator, no step up, no placeholder.
fw::String Harmless(const fw::String& value) {
  // "%" is replaced too, because a user name such as "%ini%" would otherwise be expanded in the
  // next pass. "a/b" gives "a_b" and "..x" gives "_x".
  fw::String v = value;
  for (const char* sep : {"/", "\\", ":", "%"}) v = fw::ReplaceAllExact(v, sep, "_");
  while (fw::InStr(v, "..") > 0) v = fw::ReplaceAllExact(v, "..", "_");
  // A single "." would name the folder itself and not a folder in it.
  if (v == ".") v = "_";
  return v;
}

fw::String ReplaceFirst(const fw::String& text, const fw::String& placeholder, const fw::String& value) {
  // Positions count from 1 and 0 means not found. In "x%user%y" the placeholder is at 2: Left
  // takes 1 character, Mid goes on at 2 + 6 = 8, and "x", the value and "y" are joined.
  int p = fw::InStr(text, placeholder);
  if (p == 0) return text;
  return fw::Left(text, p - 1) + value + fw::Mid(text, p + placeholder.Length());
}

fw::Ref<fw::FolderItem> ParentOf(const fw::Ref<fw::FolderItem>& item) {
  return item ? item->Parent() : nullptr;
}

bool Exists(const fw::Ref<fw::FolderItem>& item) { return item && item->Exists(); }

// The name of the folders named after the application.
fw::String TitleFolderName() { return Harmless(ApplicationTitle()); }

// The folder holding the application bundle.
fw::Ref<fw::FolderItem> AppFolder() { return ParentOf(MainAppBundle()); }

// A missing special folder counts as the empty text.
bool SamePath(const fw::Ref<fw::FolderItem>& a, const fw::Ref<fw::FolderItem>& b) {
  return FolderItemPathText(a) == FolderItemPathText(b);
}

// Settings never go onto the Desktop nor into the system's program folders.
bool IsDesktopOrApplications(const fw::Ref<fw::FolderItem>& folder) {
  fw::Ref<fw::FolderItem> apps = fw::SpecialFolder::Applications();
  return SamePath(folder, DesktopFolder()) || SamePath(folder, apps) ||
         (apps && SamePath(folder, apps->Child("share")));
}

void CreateFolder(const fw::Ref<fw::FolderItem>& folder) {
  folder->CreateAsFolder();
  SetFolderPermissions(folder);
}

// The checks every candidate ends with.
fw::Ref<fw::FolderItem> CloseCandidate(const fw::Ref<fw::FolderItem>& candidate, bool needWritable,
                                       const fw::String& itemName, bool create) {
  // The folder is checked before the item, and nil passes through as nil, so callers may hand over
  // a candidate they did not find.
  fw::Ref<fw::FolderItem> c = CheckCandidateFolder(candidate, needWritable);
  if (c && !itemName.IsEmpty()) c = CheckCandidateItem(c, itemName, create);
  return c;
}

}  // namespace

fw::Ref<fw::FolderItem> DesktopFolder() { return fw::SpecialFolder::Desktop(); }
fw::Ref<fw::FolderItem> DocumentsFolder() { return fw::SpecialFolder::Documents(); }
fw::Ref<fw::FolderItem> TemporaryFolder() { return fw::SpecialFolder::Temporary(); }

fw::Ref<fw::FolderItem> MainFolderCache() { return gMainFolderCache; }
void SetMainFolderCache(const fw::Ref<fw::FolderItem>& folder) { gMainFolderCache = folder; }

fw::String ExpandPathPlaceholders(const fw::String& input) {
  fw::String text = input;
  // A pass replaces one occurrence of each placeholder; repeated ones, and those brought in by a
  // value, are left to the next pass. The limit of 25 ends the loop for texts that keep a "%",
  // such as "100%" or an unknown placeholder.
  for (int pass = 0; pass < 25 && fw::InStr(text, "%") > 0; ++pass) {
    fw::String user = CurrentUserName();
    fw::String computer = ComputerName();
    const std::pair<const char*, fw::String> texts[] = {
        {"%apptitle%", ApplicationTitle()},
        {"%user%", user.IsEmpty() ? fw::String("Benutzer") : user},
        {"%username%", user.IsEmpty() ? fw::String("Benutzer") : user},
        {"%computername%", computer.IsEmpty() ? fw::String("Computer") : computer},
    };
    for (const auto& [name, value] : texts)
      if (fw::InStr(text, name) > 0) text = ReplaceFirst(text, name, Harmless(value));
    if (fw::InStr(text, "%logonserver%") > 0) {
      // The root volume has no name here, so the Documents folder stands in.
      fw::String server = fw::System::EnvironmentVariable("LOGONSERVER");
      // The Documents path goes in as it is, since Harmless would replace its separators; only the
      // text from the environment is treated that way.
      if (server.IsEmpty()) server = FolderItemPathText(DocumentsFolder());
      else server = Harmless(server);
      text = ReplaceFirst(text, "%logonserver%", server);
    }
    if (fw::InStr(text, "%main%") > 0) {
      if (!gMainFolderCache && DocumentsFolder()) {
        fw::String title = TitleFolderName();
        // Names the folder only; it is not created here.
        gMainFolderCache = title.IsEmpty() ? nullptr : DocumentsFolder()->Child(title);
      }
      text = ReplacePathPlaceholder(text, "%main%", gMainFolderCache);
    }
    // Folders are looked up only for placeholders the text holds: "%ini%"
    // may create "Einstellungen" under Documents.
    const std::pair<const char*, std::function<fw::Ref<fw::FolderItem>()>> folders[] = {
        {"%eigene dateien%", DocumentsFolder},
        {"%dokumente%", DocumentsFolder},
        {"%personal%", DocumentsFolder},
        {"%desktop%", DesktopFolder},
        {"%program%", AppFolder},
        {"%programm%", AppFolder},
        {"%anwendung%", AppFolder},
        {"%exe%", [] { return ParentOf(fw::SpecialFolder::ApplicationBundle()); }},
        {"%ini%", [] { return SettingsFolder(fw::String(), false); }},
        {"%anwendungsdaten%", fw::SpecialFolder::ApplicationData},
        {"%bilder%", fw::SpecialFolder::Pictures},
        {"%temp%", TemporaryFolder},
    };
    // The function is called only when its placeholder is in the text, and again in each pass that
    // still finds one.
    for (const auto& [name, folder] : folders)
      if (fw::InStr(text, name) > 0) text = ReplacePathPlaceholder(text, name, folder());
  }
  return text;
}

// The text is normalized after the expansion, so that paths put in for placeholders are covered as
// well.
fw::String ExpandPath(const fw::String& path) {
  fw::String t = fw::InStr(path, "%") > 0 ? ExpandPathPlaceholders(path) : path;
  return NormalizePathText(t, true);
}

fw::Ref<fw::FolderItem> CreatePathFolders(const fw::String& path) {
  fw::String t = ExpandPath(path);
  if (t.IsEmpty()) return nullptr;
  // "Vol:a:b" becomes "Vol:a:b:" and splits into "Vol", "a", "b" and an empty part. The first part
  // gets its colon back and names the starting point; empty parts are skipped below.
  if (!fw::EndsWith(t, ":")) t += ":";
  fw::Array<fw::String> parts = fw::Split(t, ":");
  if (parts.Count() == 0) return nullptr;
  fw::Ref<fw::FolderItem> current = fw::GetFolderItem(parts[0] + ":");
  if (!current) return nullptr;
  for (int i = 1; i < parts.Count(); ++i) {
    if (parts[i].IsEmpty()) continue;
    current = current->Child(parts[i]);
    if (!current) return nullptr;
    // Created level by level from the top, because each folder needs its parent.
    if (!current->Exists()) current->CreateAsFolder();
  }
  return current;
}

void SetFolderPermissions(const fw::Ref<fw::FolderItem>& item) {
  if (!item || !item->Exists()) return;
  int mode = item->Permissions();
  if (mode < 0) return;
  // Only adds the owner's rights and takes none away: a folder with 0555 becomes 0755, a file with
  // 0444 becomes 0644. A negative mode, handled above, means there is nothing to build on.
  int wanted = mode | (item->Directory() ? 0700 : 0600);
  if (wanted != mode) item->SetPermissions(wanted);
}

// Gives the running bundle, unless it lies in one of the "programmversion_" folders named below.
// Then the main bundle is looked for beside that folder, or one level higher when that level is
// "Anwendung": from X/Anwendung/programmversion_a the search takes place in X. Without a match the
// running bundle is the answer.
fw::Ref<fw::FolderItem> MainAppBundle() {
  fw::Ref<fw::FolderItem> bundle = fw::SpecialFolder::ApplicationBundle();
  if (!bundle) return nullptr;
  fw::Ref<fw::FolderItem> holder = bundle->Parent();
  if (!holder || !IsExistingFolder(holder)) return bundle;
  fw::String holderName = holder->Name();
  if (holderName != "programmversion_a" && holderName != "programmversion_b" &&
      holderName != "programmversion_c" && holderName != "programmversion_mac")
    return bundle;
  fw::Ref<fw::FolderItem> up = holder->Parent();
  if (!up) return nullptr;
  if (up->Name() == kAppSubfolderName && up->Directory()) {
    up = up->Parent();
    if (!up) return nullptr;
  }
  for (const char* name : {"Skolvia.app", "Skolvia Mivo.app", "Skolvia_Mivo.app"}) {
    fw::Ref<fw::FolderItem> product = up->Child(name);
    if (Exists(product) && product->Directory()) return product;
  }
  return bundle;
}

fw::Ref<fw::FolderItem> CheckCandidateFolder(const fw::Ref<fw::FolderItem>& candidate, bool needWritable) {
  if (!IsExistingFolder(candidate)) return nullptr;
  if (!needWritable) return candidate;
  // The Desktop is accepted without asking whether it can be written.
  if (SamePath(candidate, DesktopFolder())) return candidate;
  return candidate->IsWriteable() ? candidate : nullptr;
}

fw::Ref<fw::FolderItem> CheckCandidateItem(const fw::Ref<fw::FolderItem>& candidate,
                                           const fw::String& itemName, bool create) {
  if (!IsExistingFolder(candidate) || itemName.IsEmpty()) return nullptr;
  // With create the item may still be missing, since the caller is about to make it. The result is
  // the folder, not the item.
  if (!create && !Exists(candidate->Child(itemName))) return nullptr;
  return candidate;
}

// `create` decides only about the folder named after the application: in a lookup its absence ends
// the search. If Documents itself is missing, CloseCandidate turns the candidate down.
fw::Ref<fw::FolderItem> DocumentsCandidate(bool needWritable, const fw::String& itemName, bool create) {
  fw::Ref<fw::FolderItem> candidate = DocumentsFolder();
  if (IsExistingFolder(candidate)) {
    fw::String title = TitleFolderName();
    candidate = title.IsEmpty() ? nullptr : candidate->Child(title);
    if (!candidate) return nullptr;
    if (!candidate->Exists()) {
      if (!create) return nullptr;
      CreateFolder(candidate);
    }
    // Made also by a lookup: the application's folder under Documents is
    // the user's own, and the settings always live in this subfolder.
    candidate = candidate->Child(kSettingsFolderName);
    if (!candidate->Exists()) CreateFolder(candidate);
  }
  return CloseCandidate(candidate, needWritable, itemName, create);
}

fw::Ref<fw::FolderItem> AppFolderCandidate(bool needWritable, const fw::String& itemName, bool create) {
  fw::Ref<fw::FolderItem> candidate = AppFolder();
  if (!candidate) return nullptr;
  // New settings are not placed here when the application lies on the Desktop or in a program
  // folder; the caller goes on to its next candidate.
  if (create && IsDesktopOrApplications(candidate)) return nullptr;
  // In a lookup an item found in such a place is moved to the Documents folder first, and the
  // answer is then the folder where it lies now. The move needs the application's folder under
  // Documents to exist already; otherwise the item stays and is used in place.
  if (!create && !itemName.IsEmpty() && IsDesktopOrApplications(candidate)) {
    candidate = CheckCandidateItem(candidate, itemName, create);
    if (candidate) {
      fw::Ref<fw::FolderItem> item = candidate->Child(itemName);
      if (Exists(item)) MoveToDocumentsCandidate(item);
      // An item that could not be moved is still used where it is, rather
      // than settings that exist being passed over.
      if (!Exists(candidate->Child(itemName))) candidate = DocumentsCandidate(needWritable, itemName, create);
    }
  }
  return CloseCandidate(candidate, needWritable, itemName, create);
}

// This folder is only used when it is there already; `create` merely lets the item be missing.
fw::Ref<fw::FolderItem> AppSubfolderCandidate(bool needWritable, const fw::String& itemName, bool create) {
  fw::Ref<fw::FolderItem> folder = AppFolder();
  if (!folder) return nullptr;
  fw::Ref<fw::FolderItem> candidate = folder->Child(kAppSubfolderName);
  if (!Exists(candidate)) return nullptr;
  return CloseCandidate(candidate, needWritable, itemName, create);
}

fw::Ref<fw::FolderItem> SharedDataCandidate(bool needWritable, const fw::String& itemName, bool create) {
  // When settings are to be made, the application's own folder is tried first, and the preferences
  // folder serves only if that one is ruled out or fails the checks.
  if (create) {
    fw::Ref<fw::FolderItem> app = AppFolder();
    if (app && !IsDesktopOrApplications(app)) {
      fw::Ref<fw::FolderItem> c = CloseCandidate(app, needWritable, itemName, create);
      if (c) return c;
    }
  }
  fw::Ref<fw::FolderItem> base = fw::SpecialFolder::Preferences();
  fw::Ref<fw::FolderItem> candidate = base ? base->Child(kPreferencesFolderName) : nullptr;
  if (candidate && !candidate->Exists()) {
    if (create) {
      // A fresh account may have no preferences folder yet.
      if (!base->Exists()) base->CreateAsFolder();
      CreateFolder(candidate);
    } else {
      candidate = nullptr;
    }
  }
  // Done before the write check in CloseCandidate, so that a folder lacking only the owner's write
  // right can still be accepted.
  if (candidate) SetFolderPermissions(candidate);
  return CloseCandidate(candidate, needWritable, itemName, create);
}

void MoveToDocumentsCandidate(const fw::Ref<fw::FolderItem>& item) {
  if (!Exists(item)) return;
  // Asks with create false, so a move does not make the application's folder under Documents.
  fw::Ref<fw::FolderItem> target = DocumentsCandidate(true, fw::String(), false);
  // An item of the same name at the target is kept, and nothing is moved.
  if (!target || Exists(target->Child(item->Name()))) return;
  // A separate object is moved, so the caller's item is not the one MoveFileTo works on.
  fw::FolderItem moving(item->PosixPath());
  moving.MoveFileTo(*target);
}

// Finds a folder for new settings. preferAppFolder swaps the first two candidates, and Documents
// comes last. A candidate function may create its folder on the way, so the next one is called
// only after the one before gave nil.
fw::Ref<fw::FolderItem> SettingsFolderCandidates(bool needWritable, const fw::String& itemName,
                                                 bool preferAppFolder) {
  fw::Ref<fw::FolderItem> found = preferAppFolder ? AppFolderCandidate(needWritable, itemName, true)
                                                  : SharedDataCandidate(needWritable, itemName, true);
  if (!found)
    found = preferAppFolder ? SharedDataCandidate(needWritable, itemName, true)
                            : AppFolderCandidate(needWritable, itemName, true);
  if (!found) found = DocumentsCandidate(needWritable, itemName, true);
  return found;
}

fw::Ref<fw::FolderItem> SettingsFolder(const fw::String& itemName, bool needWritable) {
  using Candidate = fw::Ref<fw::FolderItem> (*)(bool, const fw::String&, bool);
  // The first match wins, so an item under Documents hides one of the same name beside the
  // application or in the preferences folder. The lookup can change the disk: DocumentsCandidate
  // may make the settings subfolder and AppFolderCandidate may move the item.
  for (Candidate candidate : {DocumentsCandidate, AppFolderCandidate, AppSubfolderCandidate, SharedDataCandidate})
    if (fw::Ref<fw::FolderItem> folder = candidate(needWritable, itemName, false)) return folder;
  return nullptr;
}
