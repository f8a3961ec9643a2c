/*
 * Saves a report as a keyed text layout and puts the pictures it names into place.
 * SaveReportAsText checks its arguments, picks the picture folder and fills a fresh in-memory
 * store through WriteReportHeader, which walks the pages and calls WriteElement per element; that
 * dispatches on the element kind, and groups call it again for their members. WriteImage copies
 * pictures as it goes and reports back through the static SaveState, since the writers have no
 * parameter for it. The layout file is replaced after the pictures are in place, and old pictures
 * are deleted after that, so a failure before the replacement can be undone. With the "all values"
 * flag off, many keys are left out when they hold their default, and no picture is copied.
 */
#include "reports/LayoutWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "common/FileNames.h"
#include "common/TextConversions.h"
#include "controls/CSettingsIni.h"
#include "fw/Dictionary.h"
#include "fw/Exceptions.h"
#include "fw/Picture.h"
#include "fw/SafeFile.h"
#include "fw/Text.h"
#include "reports/LayoutFile.h"
#include "reports/LayoutFormat.h"
#include "reports/LayoutReading.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

const fw::Color kBlack = fw::Color::RGB(0, 0, 0);

// The state of the save under way: one save at a time.
struct SaveState {
  // The layout's parent folder, or its own picture folder once SaveReportAsText has found or made
  // one. Nil until the first save gets that far, and WriteImage copies nothing while it is nil.
  fw::Ref<fw::FolderItem> pictureFolder;
  bool ownFolder = false;    // the layout's own picture folder ("<name> <extension>")
  // Set by WriteImage, which does not stop the walk over the elements; SaveReportAsText looks at
  // it once the store is filled and gives up before the layout file is touched.
  fw::String pictureError;   // the first picture that could not be copied
  std::map<std::string, fw::String> placed;  // picture file copied -> its name in the folder
  // Holds names of missing or uncopied pictures too. PlacePicture avoids them for new files, and
  // the cleanup after a save spares them.
  std::set<std::string> names;               // the names the new layout gives in the folder
  std::vector<std::string> made;             // files this save made (gone again when it fails)
  std::string madeFolder;                    // the picture folder, when this save made it
};
// One object for the whole process, not one per thread, so two saves running at once would mix up
// their folders and undo lists. SaveReportAsText resets it at the start; what a save leaves in it
// stays readable until the next one.
SaveState& State() {
  static SaveState s;
  return s;
}

// The page part of the list section's name plus the element index. For a list section whose first
// dot-separated field is "pg1", index "2" gives "pg1.2", and index "2.3", the third member of a
// group, gives "pg1.2.3".
fw::String SectionOf(const fw::String& listSection, const fw::String& index) {
  return fw::NthField(listSection, ".", 1) + "." + index;
}

// The setters of the settings store, by value form.
struct Keys {
  // Held by reference: a Keys object is a short-lived helper and must not outlive the store it
  // writes to.
  CSettingsIni& s;
  fw::String section;
  // The store addresses a value by one string, the section and the key joined by "=", for example
  // "report=pagecount".
  fw::String Path(const char* key) const { return section + "=" + key; }
  void Text(const char* key, const fw::String& v) { s.SetAsString(Path(key), v); }
  void Lines(const char* key, const fw::String& v) { s.SetAsText(Path(key), v); }
  // Adds exactly the one pair of quotes that the reader's Unquoted takes off again. A value that
  // has quotes of its own survives: "a" with its quotes is stored with two pairs and comes back
  // with one.
  void Quoted(const char* key, const fw::String& v) { s.SetAsText(Path(key), "\"" + v + "\""); }
  void Int(const char* key, std::int32_t v) { s.SetAsInteger(Path(key), v); }
  void Num(const char* key, double v) { s.SetAsDouble(Path(key), v); }
  void Bool(const char* key, bool v) { s.SetAsBoolean(Path(key), v); }
  void Color(const char* key, fw::Color v) { s.SetAsColor(Path(key), v); }
  void Date(const char* key, const fw::Ref<fw::Date>& v) { s.SetAsDateTime(Path(key), v); }
};

// Compares the three colour components and nothing else. The writers use it to leave out black
// colours when not all values are asked for.
bool IsBlack(fw::Color c) { return c.Red() == 0 && c.Green() == 0 && c.Blue() == 0; }

// The folder `item` when it is a real folder (not a link to one).
bool IsRealFolder(const fw::FolderItem& item) {
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link to a folder gives false. A missing entry
  // or a failed query gives false as well, because the error code overload does not throw.
  return std::filesystem::symlink_status(item.PosixPath(), ec).type() == std::filesystem::file_type::directory;
}

// A plain name of a file inside a folder: one component, no data field.
bool PlainName(const std::string& name) {
  // Names that pass are later joined to a folder path and may be unlinked, so nothing that leads
  // out of the folder may pass: "logo.png" does, "../logo.png" and ".." do not. A leading "["
  // marks a data field, which names no file.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name[0] != '[';
}

// What a picture file named by an image holds.
enum class Source { Picture, NoPicture, Refused };

// Reads the picture file `source` into `bytes` when it is one: a regular
// file (not a link: Refused, with the reason) within the picture read limit
// that begins as a picture and that the picture reader takes. Of any other
// file no more than its first bytes are read (NoPicture).
Source ReadPictureSource(const fw::FolderItem& source, fw::Bytes& bytes, fw::String& why) {
  bytes.clear();
  const std::string path = source.PosixPath();
  struct stat st {};
  // A missing file counts as NoPicture and not as Refused: the element then keeps its name and the
  // save goes on. Refused comes with a reason in `why`, which makes the whole save fail.
  if (::lstat(path.c_str(), &st) != 0) return Source::NoPicture;
  if (S_ISLNK(st.st_mode)) {
    why = fw::String::FromBytes(path + " ist ein symbolischer Link: nicht kopiert");
    return Source::Refused;
  }
  if (!S_ISREG(st.st_mode) || st.st_size > fw::Picture::ReadLimit()) return Source::NoPicture;
  // The path may have changed since the lstat. O_NOFOLLOW makes the open fail if it is a link by
  // now, O_NONBLOCK keeps a pipe without a writer from blocking the save, and the fstat below
  // checks the type again on the opened file itself.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = fw::String::FromBytes(path + " kann nicht geöffnet werden: " + std::strerror(errno));
    return Source::Refused;
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Source::NoPicture;
  // The first bytes decide whether anything more is read.
  const std::int64_t limit = fw::Picture::ReadLimit();
  // Reading runs in two phases steered by `want`. At first it is the signature length, so no byte
  // past the signature is read before the file is known to begin as a picture.
  std::int64_t want = fw::Picture::kSignatureLength;
  char buf[65536];
  while (static_cast<std::int64_t>(bytes.size()) < want) {
    const std::int64_t room = want - static_cast<std::int64_t>(bytes.size());
    const ssize_t n = ::read(fd, buf, static_cast<std::size_t>(std::min<std::int64_t>(room, sizeof buf)));
    // A read broken off by a signal has moved no data and is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = fw::String::FromBytes(path + " kann nicht gelesen werden: " + std::strerror(errno));
      bytes.clear();
      return Source::Refused;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    // `want` still being the signature length marks the first phase. Once the signature fits, the
    // goal becomes one byte more than the limit: a file that has grown since the lstat then ends
    // up with limit + 1 bytes and is turned down below, without reading the rest of it.
    if (want == fw::Picture::kSignatureLength && static_cast<std::int64_t>(bytes.size()) >= want) {
      if (!fw::Picture::HasPictureSignature(bytes)) break;
      want = limit + 1;
    }
  }
  // Reached from each way out of the loop: end of file, wrong signature or full goal. The
  // signature is therefore tested again here, which also covers a file that ended before the first
  // phase was complete. FromData comes last, so the decoder sees only data within the limit.
  if (!fw::Picture::HasPictureSignature(bytes) || static_cast<std::int64_t>(bytes.size()) > limit ||
      !fw::Picture::FromData(bytes)) {
    bytes.clear();
    return Source::NoPicture;
  }
  return Source::Picture;
}

// Whether the regular file at `path` (not a link) holds exactly `bytes`.
bool Holds(const std::string& path, const fw::Bytes& bytes) {
  struct stat st {};
  // The size is compared first, so a file of another length is ruled out without being read.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != static_cast<off_t>(bytes.size()))
    return false;
  fw::Bytes there;
  return fw::ReadRegularFile(fw::FolderItem(path), static_cast<std::int64_t>(bytes.size()), there) == 0 &&
         there == bytes;
}

// The picture `bytes` (of a file called `name`) in the picture folder: the
// file there that holds them already, else a new file under the first of
// "<name>", "<stem>-2.<ext>", "<stem>-3.<ext>" ... that nothing uses. A file
// of the folder is never replaced, so the old layout keeps its pictures
// until the new one is in place. "" with *why when it cannot be written.
fw::String PlacePicture(SaveState& state, const fw::Bytes& bytes, const std::string& name, fw::String& why) {
  const std::string folder = state.pictureFolder->PosixPath();
  std::set<std::string> present;
  std::error_code ec;
  // An error while listing ends the loop and leaves the set incomplete. That cannot lead to a
  // replaced file, as the lstat further down checks each new name again.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    present.insert(it->path().filename().string());
  // Splits at the last dot, and the extension keeps its dot: "logo.tar.png" gives "logo.tar" and
  // ".png", so the second candidate is "logo.tar-2.png". A name without a dot, or with its only
  // dot in front, is all stem.
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
  auto candidate = [&](std::size_t k) { return k == 1 ? name : stem + "-" + std::to_string(k) + ext; };
  // Enough candidates for a free one by counting: they all differ, and at most present + names of
  // them can be taken. With 3 files in the folder and 1 name given, 6 candidates are tried and at
  // least 2 of them are in neither set.
  const std::size_t last = present.size() + state.names.size() + 2;
  // All candidates are searched for equal content before a new name is considered, otherwise
  // repeated saves would pile up copies. If "logo.png" holds another picture and "logo-2.png"
  // holds these bytes, the second turn returns "logo-2.png" and nothing is written.
  for (std::size_t k = 1; k <= last; ++k) {
    const std::string c = candidate(k);
    if (present.count(c) && Holds(folder + "/" + c, bytes)) return fw::String::FromBytes(c);
  }
  for (std::size_t k = 1; k <= last; ++k) {
    const std::string c = candidate(k);
    // A name the new layout has given is avoided even when no such file exists, since an image
    // whose picture is missing would otherwise suddenly show this one.
    if (present.count(c) || state.names.count(c)) continue;
    struct stat st {};
    // Catches entries the listing did not show, such as one created since then. Any entry counts,
    // also a dangling link.
    if (::lstat((folder + "/" + c).c_str(), &st) == 0) continue;
    if (!fw::ReplaceFileAtomically(fw::FolderItem(folder + "/" + c), bytes, &why)) return fw::String();
    // Recorded only after the write succeeded, and only for files that are new: a reused file
    // belongs to the old state and must survive an undo.
    state.made.push_back(folder + "/" + c);
    return fw::String::FromBytes(c);
  }
  why = fw::String::FromBytes("no free name in " + folder);
  return fw::String();
}

// The names of pictures in its picture folder the layout file names now
// (its "filepath" keys), when that folder is the layout's own one and is
// `folder`; none otherwise (also for a file that cannot be read).
std::set<std::string> PicturesNamedBy(const fw::Ref<fw::FolderItem>& file, const fw::FolderItem& folder) {
  std::set<std::string> names;
  if (!kdf::IsLayoutFile(*file)) return names;
  CSettingsIni old;
  old.SetWindowsANSI(true);
  old.Load(file);
  // Only the picture folder settings of the header are used here, so the empty default version has
  // no effect.
  const kdf::Header h = kdf::ReadHeader(old, fw::String());
  const fw::Ref<fw::FolderItem> oldFolder = kdf::PictureFolderOf(file, h.pictureInFolder, h.pictureFolderExtension);
  // The result is a list of candidates for deletion, so it stays empty unless the old layout used
  // this very folder and the folder is not the one the layout lies in. Beside the layout there may
  // be files that belong to something else.
  if (!oldFolder || PathsDiffer(oldFolder->PosixPath(), folder.PosixPath()) ||
      !PathsDiffer(oldFolder->PosixPath(), file->Parent()->PosixPath()))
    return names;
  for (int i = 0; i < old.Section_Count(); ++i) {
    const fw::String section = old.Section_Name(i);
    // Group members have sections that begin with "pg" too, so their pictures are found along with
    // those of the top-level elements.
    if (!fw::Lowercase(fw::Left(section, 2)).Exact("pg") || !old.Exists_ByNames(section, kdf::filepath)) continue;
    const std::string name = old.AsString_ByNames(section, kdf::filepath, fw::String()).Utf8();
    if (PlainName(name)) names.insert(name);
  }
  return names;
}

// Whether an image of the report has its picture file inside `folder`.
bool HoldsImageOfReport(const fw::FolderItem& folder, CQVRReport& report) {
  // A std::function, because the lambda calls itself for the members of a group, to any depth.
  std::function<bool(const fw::Ref<fw::Object>&)> inside = [&](const fw::Ref<fw::Object>& o) {
    if (auto img = o.As<CQVRImage>()) {
      fw::Ref<fw::FolderItem> f = PathToFolderItem(img->PictureFilePath());
      if (!f) return false;
      // The comparison is by path text, and the slash at the end of `d` matters: without it
      // "/a/X_Picture2/b.png" would count as lying inside "/a/X_Picture".
      const std::string p = f->PosixPath(), d = folder.PosixPath() + "/";
      return p.compare(0, d.size(), d) == 0;
    }
    if (auto g = o.As<CQVRGroup>())
      for (int k = 1; k <= g->Element_Count(); ++k)
        if (inside(g->Element(k))) return true;
    return false;
  };
  for (int n = 1; n <= report.Page_Count(); ++n) {
    fw::Ref<CQVRPage> page = report.Page_Get(n);
    for (int j = 1; page && j <= page->Element_Count(); ++j)
      if (inside(page->Element(j))) return true;
  }
  return false;
}

}  // namespace

// Stays set after the save returns, also after a failed one, until the next save resets the state.
// Nil before the first save.
fw::Ref<fw::FolderItem> LayoutPictureFolder() { return State().pictureFolder; }

// Page 0 saves the whole report; a number from 1 to the page count saves that page alone, as page
// 1 of the new file. Returns false with the reason in `error`, except for a nil file or report,
// where `error` stays empty.
bool SaveReportAsText(const fw::Ref<fw::FolderItem>& file, CQVRReport* report, std::int32_t page, bool allValues,
                      fw::String* error) {
  auto fail = [&](const fw::String& message) {
    if (error) *error = message;
    return false;
  };
  if (error) *error = fw::String();
  if (!file || !report) return false;
  if (page < 0 || page > report->Page_Count()) return fail("Die Seite " + fw::Str(page) + " gibt es nicht.");
  std::error_code ec;
  // Asked without following links, so only a real folder in the file's place is refused here.
  if (std::filesystem::is_directory(std::filesystem::symlink_status(file->PosixPath(), ec)))
    return fail("Am Ort der Formulardatei steht ein Ordner: " + file->PosixPath());
  fw::Ref<fw::FolderItem> parent = file->Parent();
  if (!parent) return fail("Kein Ordner für die Formulardatei: " + file->PosixPath());
  SaveState& state = State();
  // Drops what the previous save left behind. The checks above return before this point and leave
  // that state as it was.
  state = SaveState();
  // Pictures this save made go again when it fails, and so does the picture
  // folder it made: the old layout keeps its own ones, untouched.
  auto undo = [&] {
    // Files first, then the folder: rmdir removes an empty folder only. If anything else has been
    // put into it meanwhile, the folder stays.
    for (const std::string& made : state.made) ::unlink(made.c_str());
    state.made.clear();
    if (!state.madeFolder.empty()) ::rmdir(state.madeFolder.c_str());
    state.madeFolder.clear();
  };
  // What interrupted saves of this layout left beside it (also temporaries
  // of temporaries, which earlier saves wrote one through the other).
  fw::RemoveStaleTemporaries(*file);
  std::set<std::string> before;
  try {
    CSettingsIni settings;  // a fresh store: nothing of the old file is taken over
    settings.SetWindowsANSI(true);
    // The parent is the fallback. It remains the target when pictures are not kept in a folder of
    // their own, or when the extension or the folder name comes out empty.
    state.pictureFolder = parent;
    if (allValues && report->Report_HasRealPicture() && report->PictureInFolder) {
      const fw::String ext = SafePathComponent(report->PictureFolder_Extension);
      const fw::String name = SafePathComponent(ReplaceExtension(file->Name(), "") + " " + ext);
      if (!ext.IsEmpty() && !name.IsEmpty()) {
        fw::Ref<fw::FolderItem> folder = parent->Child(name);
        // The link itself is looked at, so a dangling link counts as existing. Nothing is created
        // through it, and the check below then refuses it.
        if (!std::filesystem::exists(std::filesystem::symlink_status(folder->PosixPath(), ec))) {
          folder->CreateAsFolder();
          if (IsRealFolder(*folder)) state.madeFolder = folder->PosixPath();
        }
        // No undo is needed on this return: no picture has been placed yet, and madeFolder is set
        // only for a folder that passes this same check.
        if (!IsRealFolder(*folder)) return fail("Der Bilderordner ist kein Ordner: " + folder->PosixPath());
        state.pictureFolder = folder;
        state.ownFolder = true;
        fw::RemoveStaleTemporariesIn(*folder);
        // Must be read before the commit replaces the old file. A save of a single page skips it:
        // the new layout names that page's pictures only, and those of the other pages would look
        // unused and be deleted.
        if (page == 0) before = PicturesNamedBy(file, *folder);
      }
    }
    WriteReportHeader(settings, *report, page, allValues);
    // Asked before the commit, so one picture that could not be copied leaves the old layout file
    // in place.
    if (!state.pictureError.IsEmpty()) {
      undo();
      return fail(state.pictureError);
    }
    // The one commit of the save: the new layout file replaces the old one
    // (through one temporary file), the pictures it names are all in place.
    fw::String why;
    if (!fw::ReplaceFileAtomically(*file, settings.FileBytes(), &why)) {
      undo();
      return fail("Die Formulardatei konnte nicht geschrieben werden: " + file->PosixPath() +
                  (why.IsEmpty() ? fw::String() : " (" + why + ")"));
    }
  } catch (const std::exception& e) {
    undo();
    return fail(fw::String("Die Formulardatei wurde nicht gespeichert: ") + e.what());
  } catch (...) {
    undo();
    return fail("Die Formulardatei wurde nicht gespeichert.");
  }
  // The old layout's pictures the new one does not name, now that it is in
  // place (in the layout's own picture folder only).
  for (const std::string& name : before) {
    // Still in use by the new layout. WriteImage records each name it writes, so a picture that
    // was neither copied nor found again is spared as well.
    if (state.names.count(name)) continue;
    const std::string path = state.pictureFolder->PosixPath() + "/" + name;
    struct stat st {};
    // Folders and special files under such a name are left alone. For a link, unlink removes the
    // link and not its target.
    if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) ::unlink(path.c_str());
  }
  state.made.clear();
  state.madeFolder.clear();
  // With PictureInFolder off, pictureFolder is the layout's parent, so the folder looked for is
  // "<title>_Picture" beside the layout. It is removed with its content, unless it is a link or an
  // image of the report still has its file in it.
  if (!report->PictureInFolder && state.pictureFolder) {
    const fw::String title = SafePathComponent(report->Title);
    if (!title.IsEmpty()) {
      fw::Ref<fw::FolderItem> old = state.pictureFolder->Child(title + "_Picture");
      if (old && IsRealFolder(*old) && !HoldsImageOfReport(*old, *report)) DeleteFolderTree(old);
    }
  }
  return true;
}

// Fills the store only and writes no file. With `all` off, a key is left out when it is empty or
// holds the value the reader assumes anyway, such as brightness 100. Name, title, page count and
// the picture folder extension are written in any case.
void WriteReportHeader(CSettingsIni& settings, CQVRReport& r, std::int32_t page, bool all) {
  const bool single = page != 0;
  const std::int32_t count = single ? 1 : r.Page_Count();
  Keys k{settings, kdf::kReport};
  k.Text(kdf::name, r.Name);
  k.Text(kdf::title, r.Title);
  k.Int(kdf::pagecount, count);
  if (all || !r.Topic.IsEmpty()) k.Text(kdf::topic, r.Topic);
  if (all || !r.Description.IsEmpty()) k.Lines(kdf::description, r.Description);
  if (all || !r.Hint.IsEmpty()) k.Lines(kdf::hint, r.Hint);
  if (all || !r.Author.IsEmpty()) k.Text(kdf::author, r.Author);
  if (all || !r.Copyright.IsEmpty()) k.Text(kdf::copyright, r.Copyright);
  if (all || !r.Edition.IsEmpty()) k.Text(kdf::edition, r.Edition);
  if (all || !r.Datasource.IsEmpty()) k.Text(kdf::datasource, r.Datasource);
  if (all || r.Dataselection != 0) k.Int(kdf::dataselection, r.Dataselection);
  if (all || r.Expirydate) k.Date(kdf::expirydate, r.Expirydate);
  if (all || r.Mod_Timestamp) k.Date(kdf::mod_timestamp, r.Mod_Timestamp);
  if (all || !r.Designer_Version.IsEmpty()) k.Text(kdf::version, r.Designer_Version);
  if (all || !r.Designer_App.IsEmpty()) k.Text(kdf::app, r.Designer_App);
  if (all || !r.Appversion.IsEmpty()) k.Text(kdf::appversion, r.Appversion);
  if (all || !r.PWD.IsEmpty()) k.Text(kdf::apptype, TextToHex(r.PWD, true));
  if (all || r.BrightNess() != 100) k.Int(kdf::brightness, r.BrightNess());
  if (all || !r.PictureInFolder) k.Bool(kdf::pict2folder, r.PictureInFolder);
  k.Text(kdf::pictfolderext, r.PictureFolder_Extension);

  // For a single page both bounds are that page, so the loop runs once; a whole report runs from 1
  // to the page count.
  const std::int32_t first = single ? page : 1, last = single ? page : r.Page_Count();
  for (std::int32_t n = first; n <= last; ++n) {
    fw::Ref<CQVRPage> p = r.Page_Get(n);
    // A nil page leaves a gap in the numbering although the page count includes it. The reader
    // copes, since it takes the count as an upper bound and walks the sections that exist.
    if (!p) continue;
    // A page saved alone is renumbered: page 3 is written under the section of page 1, matching
    // the page count of 1.
    const fw::String name = kdf::PageSection(single ? 1 : n);
    Keys pk{settings, name};
    pk.Int(kdf::pageformat, r.Get_PaperFormat());
    pk.Int(kdf::pageorientation, r.Get_PageOrientation());
    // The layout's own margins: the thread's current ones are whatever
    // report set them last (another layout read or built meanwhile).
    const double borders[] = {pg::PixelToMM(r.BorderLeft_Pixel()), pg::PixelToMM(r.BorderTop_Pixel()),
                              pg::PixelToMM(r.BorderRight_Pixel()), pg::PixelToMM(r.BorderBottom_Pixel())};
    // Must keep the order of `borders`: left, top, right, bottom. The loop pairs the two arrays by
    // position.
    const char* borderKeys[] = {kdf::leftborder_mm, kdf::topborder_mm, kdf::rightborder_mm, kdf::bottomborder_mm};
    for (int b = 0; b < 4; ++b)
      if (all || borders[b] != 0) pk.Num(borderKeys[b], borders[b]);
    if (all || !p->VisibleAsString.Exact("1")) pk.Text(kdf::visible, p->VisibleAsString);
    if (all || p->Locked) pk.Bool(kdf::locked, p->Locked);
    p->GetDrawPageObject(true);
    const fw::String list = kdf::ElementListSection(name);
    Keys lk{settings, list};
    lk.Int(kdf::count, p->Element_Count());
    for (int j = 1; j <= p->Element_Count(); ++j) WriteElement(settings, p->Element(j).get(), list, fw::Str(j), all);
  }
}

void WriteElement(CSettingsIni& settings, fw::Object* element, const fw::String& listSection,
                  const fw::String& index, bool all) {
  if (!element || listSection.IsEmpty() || index.IsEmpty()) return;
  Keys k{settings, SectionOf(listSection, index)};
  const fw::String kind = pg::ElementTypeName(element);
  // The element list section gets no entry for a top-level element, just the count. The reader
  // therefore finds the kind through this key in the element's own section, and it is written even
  // when `all` is off.
  k.Text(kdf::element, kind);
  // Position, tag, name and the two visibility conditions are shared by the print elements and
  // written once here; the functions called below add what is particular to each kind.
  if (auto* e = dynamic_cast<CQVRPrintElement*>(element)) {
    if (all || e->Left_MM() != 0) k.Num(kdf::left_mm, e->Left_MM());
    if (all || e->Top_MM() != 0) k.Num(kdf::top_mm, e->Top_MM());
    const fw::String tag = e->Tag.StringValue();
    if (all || !tag.IsEmpty()) k.Quoted(kdf::tag, tag);
    if (all || !e->Name.IsEmpty()) k.Lines(kdf::name, e->Name);
    if (all || !e->VisibleByPreviewAsString.Exact("1")) k.Text(kdf::visible_preview, e->VisibleByPreviewAsString);
    if (all || !e->VisibleByPrintingAsString.Exact("1")) k.Text(kdf::visible_printing, e->VisibleByPrintingAsString);
  }
  if (kind == "Checkbox")
    WriteCheckbox(settings, *static_cast<CQVRCheckbox*>(element), listSection, index, all);
  else if (kind == "Group")
    WriteGroup(settings, *static_cast<CQVRGroup*>(element), listSection, index, all);
  else if (kind == "Image")
    WriteImage(settings, *static_cast<CQVRImage*>(element), listSection, index, all);
  else if (kind == "Line")
    WriteLine(settings, *static_cast<CQVRLine*>(element), listSection, index, all);
  else if (kind == "Rectangle")
    WriteRectangle(settings, *static_cast<CQVRRectangle*>(element), listSection, index, all);
  else if (kind == "Text")
    WriteText(settings, *static_cast<CQVRText*>(element), listSection, index, all);
  else if (kind == "Oval")
    WriteOval(settings, *static_cast<CQVROval*>(element), listSection, index, all);
  else if (kind == "Chart")
    WriteChart(settings, *static_cast<CQVRChart*>(element), listSection, index, all);
  else if (kind == "Triangle")
    WriteTriangle(settings, *static_cast<CQVRTriangle*>(element), listSection, index, all);
  else if (kind == "Rtf")
    WriteRtf(settings, *static_cast<CQVRRtf*>(element), listSection, index, all);
}

// Writes the group's own keys, then its members through WriteElement. Position and tag are written
// here as well, the tag without the quotes WriteElement puts around it.
void WriteGroup(CSettingsIni& settings, CQVRGroup& g, const fw::String& listSection, const fw::String& index,
                bool all) {
  Keys k{settings, SectionOf(listSection, index)};
  k.Int(kdf::elementcount, g.Element_Count());
  const double left = g.Left_MM(), top = g.Top_MM();
  if (all || left != 0) k.Num(kdf::left_mm, left);
  if (all || top != 0) k.Num(kdf::top_mm, top);
  if (all || g.Height_MM() != 0) k.Num(kdf::height_mm, g.Height_MM());
  if (all || g.Height_MM_Scaled() != g.Height_MM()) k.Num(kdf::height_mm_scaled, g.Height_MM_Scaled());
  if (all || g.Scale != 100) k.Num(kdf::scale, g.Scale);
  const fw::String tag = g.Tag.StringValue();
  if (all || !tag.IsEmpty()) k.Lines(kdf::tag, tag);
  for (int m = 1; m <= g.Element_Count(); ++m) {
    // Members are numbered below the group: the third member of element 2 gets "2.3", and if that
    // is itself a group, its first member gets "2.3.1".
    const fw::String member = index + "." + fw::Str(m);
    // Member kinds are entered in the page's element list under the member index, but only with
    // `all`. The "element" key in the member's own section is written either way.
    if (all) Keys{settings, listSection}.Text(member.c_str(), g.Element_Type(m));
    WriteElement(settings, g.Element(m).get(), listSection, member, all);
  }
}

// Shared by rectangles and texts. The size is not written here; WriteText stores it with its own
// font size keys, and a rectangle's size is not stored at all.
void WriteFont(CSettingsIni& settings, const CQVRFont* font, const fw::String& section, bool all) {
  // A missing font ends the whole save: the exception reaches the catch blocks of
  // SaveReportAsText, which undo the pictures made so far.
  if (!font) throw fw::NilObjectException("font");
  Keys k{settings, section};
  if (all || !font->FontName.Exact("Helvetica")) k.Text(kdf::font, font->FontName);
  if (all || !IsBlack(font->FontColor)) k.Color(kdf::fontcolor, font->FontColor);
  if (all || font->Bold) k.Bool(kdf::fontbold, font->Bold);
  if (all || font->Italic) k.Bool(kdf::fontitalic, font->Italic);
  if (all || font->Underline) k.Bool(kdf::fontunderline, font->Underline);
}

void WriteRectangle(CSettingsIni& s, CQVRRectangle& e, const fw::String& listSection, const fw::String& index,
                    bool all) {
  const fw::String section = SectionOf(listSection, index);
  Keys k{s, section};
  if (all || e.Width_MM() != 0) k.Num(kdf::width_mm, e.Width_MM());
  if (all || e.Height_MM() != 0) k.Num(kdf::height_mm, e.Height_MM());
  if (all || !IsBlack(e.BorderColor)) k.Color(kdf::bordercolor, e.BorderColor);
  if (all || e.BorderThickness_Pixel != 1) k.Num(kdf::borderthickness_px, e.BorderThickness_Pixel);
  if (all || !IsBlack(e.FillColor)) k.Color(kdf::fillcolor, e.FillColor);
  // A rectangle is unfilled by default, so the key is needed when it is filled. Ovals and
  // triangles are the other way round and store the key when they are not filled.
  if (all || e.FillRectangle) k.Bool(kdf::fill, e.FillRectangle);
  if (all || e.RoundCornerRadius_MM() != 0) k.Num(kdf::cornerradius_mm, e.RoundCornerRadius_MM());
  if (all || !e.Text.IsEmpty()) k.Quoted(kdf::text, e.Text);
  if (all || e.TextMargin_MM() != 0) k.Num(kdf::textmargin_mm, e.TextMargin_MM());
  if (all || e.TextMarginTop_MM() != 0) k.Num(kdf::textmargintop_mm, e.TextMarginTop_MM());
  if (all || !(e.TextAlign == "center")) k.Text(kdf::textalign, e.TextAlign);
  WriteFont(s, e.Font.get(), section, all);
}

// Besides its settings, a text stores results of its layout: the part cut off, the part missing,
// the font size used. The text itself is written even when empty. The values left out with `all`
// off match the defaults in TextKeys, for example line spacing 1.15 and alignment "left" and
// "bottom".
void WriteText(CSettingsIni& s, CQVRText& e, const fw::String& listSection, const fw::String& index, bool all) {
  const fw::String section = SectionOf(listSection, index);
  Keys k{s, section};
  if (all || e.Width_MM() != 0) k.Num(kdf::width_mm, e.Width_MM());
  if (all || e.Height_MM() != 0) k.Num(kdf::height_mm, e.Height_MM());
  const fw::String missing = e.Text_Missing();
  // The text height is of interest when some of the text did not fit, so it is tied to the missing
  // part and not to its own value.
  if (all || !missing.IsEmpty()) k.Num(kdf::textheight_mm, e.TextHeight_MM());
  k.Quoted(kdf::text, e.Text);
  const fw::String cut = e.Text_Cutted();
  if (all || !cut.IsEmpty()) k.Lines(kdf::text_cutted, cut);
  if (all || !missing.IsEmpty()) k.Lines(kdf::text_missed, missing);
  if (all || !(e.Align == "left")) k.Text(kdf::align, e.Align);
  if (all || !(e.VerticalAlign == "bottom")) k.Text(kdf::verticalalign, e.VerticalAlign);
  if (all || e.FontSize_Default() != 10) k.Int(kdf::fontsize, e.FontSize_Default());
  if (all || e.FontSize_Min() != 6) k.Int(kdf::fontsize_min, e.FontSize_Min());
  if (all || e.FontSize_Used() != e.FontSize_Default()) k.Int(kdf::fontsize_used, e.FontSize_Used());
  if (all || e.Font_AutoSize()) k.Bool(kdf::fontautosize, e.Font_AutoSize());
  if (all || e.Font_Resized()) k.Bool(kdf::fontresized, e.Font_Resized());
  if (all || e.WrapLines) k.Bool(kdf::wraplines, e.WrapLines);
  if (all || !e.CuttingTextWithPoints) k.Bool(kdf::cuttingtextwithpoints, e.CuttingTextWithPoints);
  if (all || e.LineSpace != 1.15) k.Num(kdf::linespace, e.LineSpace);
  if (all || e.RotateAngel() != 0) k.Num(kdf::rotateangle, e.RotateAngel());
  WriteFont(s, e.Font.get(), section, all);
}

void WriteLine(CSettingsIni& s, CQVRLine& e, const fw::String& listSection, const fw::String& index, bool all) {
  Keys k{s, SectionOf(listSection, index)};
  if (all || e.LeftEnd_MM() != 0) k.Num(kdf::leftend_mm, e.LeftEnd_MM());
  if (all || e.TopEnd_MM() != 0) k.Num(kdf::topend_mm, e.TopEnd_MM());
  if (all || e.Length_MM() != 0) k.Num(kdf::lenght_mm, e.Length_MM());
  if (all || !IsBlack(e.LineColor)) k.Color(kdf::color, e.LineColor);
  if (all || e.Thickness_Pixel != 1) k.Num(kdf::thickness_px, e.Thickness_Pixel);
  if (all || !(e.Straight == "horizontal")) k.Text(kdf::straight, e.Straight);
  if (all || e.LineStyle != 1) k.Int(kdf::style, e.LineStyle);
  if (all || e.DotSpace_MM() != 0) k.Num(kdf::dotspace_mm, e.DotSpace_MM());
}

void WriteTriangle(CSettingsIni& s, CQVRTriangle& e, const fw::String& listSection, const fw::String& index,
                   bool all) {
  Keys k{s, SectionOf(listSection, index)};
  if (all || e.Width_MM() != 0) k.Num(kdf::width_mm, e.Width_MM());
  if (all || e.Height_MM() != 0) k.Num(kdf::height_mm, e.Height_MM());
  if (all || !IsBlack(e.BorderColor)) k.Color(kdf::bordercolor, e.BorderColor);
  if (all || e.BorderThickness_Pixel != 1) k.Num(kdf::borderthickness_px, e.BorderThickness_Pixel);
  if (all || !IsBlack(e.FillColor)) k.Color(kdf::fillcolor, e.FillColor);
  if (all || !e.FillTriangle) k.Bool(kdf::fill, e.FillTriangle);
  const std::pair<const char*, double> points[] = {
      {"point_x1_mm", e.PointX1_MM()}, {"point_y1_mm", e.PointY1_MM()}, {"point_x2_mm", e.PointX2_MM()},
      {"point_y2_mm", e.PointY2_MM()}, {"point_x3_mm", e.PointX3_MM()}, {"point_y3_mm", e.PointY3_MM()}};
  // The six corner coordinates follow the usual rule: with `all` off, a zero is left out.
  for (const auto& [key, v] : points)
    if (all || v != 0) k.Num(key, v);
  if (all || e.showRectangle) k.Bool(kdf::showrectangle, e.showRectangle);
}

void WriteCheckbox(CSettingsIni& s, CQVRCheckbox& e, const fw::String& listSection, const fw::String& index,
                   bool all) {
  Keys k{s, SectionOf(listSection, index)};
  if (all || e.Width_MM() != 0) k.Num(kdf::width_mm, e.Width_MM());
  if (all || e.Height_MM() != 0) k.Num(kdf::height_mm, e.Height_MM());
  if (all || !IsBlack(e.BorderColor)) k.Color(kdf::bordercolor, e.BorderColor);
  if (all || e.BorderThickness_Pixel != 1) k.Num(kdf::borderthickness_px, e.BorderThickness_Pixel);
  if (all || !IsBlack(e.CheckColor)) k.Color(kdf::checklinecolor, e.CheckColor);
  if (all || e.CheckLineThickness_Pixel != 1) k.Num(kdf::checklinethickness_px, e.CheckLineThickness_Pixel);
  // Written in any case and as text, because it may be a condition that is judged only when the
  // report is built.
  k.Text(kdf::value, e.ValueAsString);
}

void WriteOval(CSettingsIni& s, CQVROval& e, const fw::String& listSection, const fw::String& index, bool all) {
  Keys k{s, SectionOf(listSection, index)};
  if (all || e.Width_MM() != 0) k.Num(kdf::width_mm, e.Width_MM());
  if (all || e.Height_MM() != 0) k.Num(kdf::height_mm, e.Height_MM());
  if (all || !IsBlack(e.BorderColor)) k.Color(kdf::bordercolor, e.BorderColor);
  if (all || e.BorderThickness_Pixel != 1) k.Num(kdf::borderthickness_px, e.BorderThickness_Pixel);
  if (all || !IsBlack(e.FillColor)) k.Color(kdf::fillcolor, e.FillColor);
  if (all || !e.FillOval) k.Bool(kdf::fill, e.FillOval);
}

// With `all` set this also copies the picture file, so the order of elements can decide which
// picture gets the plain name and which gets a numbered one. The path stored is a bare file name,
// to be looked up in the picture folder.
void WriteImage(CSettingsIni& s, CQVRImage& e, const fw::String& listSection, const fw::String& index,
                bool all) {
  Keys k{s, SectionOf(listSection, index)};
  fw::String folderPart, fileName;
  SplitPath(e.PictureFilePath(), folderPart, fileName);
  if (all || e.Width_MM() != 0) k.Num(kdf::width_mm, e.Width_MM());
  if (all || e.Height_MM() != 0) k.Num(kdf::height_mm, e.Height_MM());
  if (all || e.ScaleFactor != 100) k.Num(kdf::scalefactor, e.ScaleFactor);
  // The scaled sides are written only when they differ from the unscaled ones, even with `all`. A
  // missing key is read as -1, which leaves that side free, so writing an equal value would pin
  // it.
  if (e.Width_Pixel_Scaled() != e.Width_Pixel()) k.Num(kdf::width_mm_scaled, pg::PixelToMM(e.Width_Pixel_Scaled()));
  if (e.Height_Pixel_Scaled() != e.Height_Pixel())
    k.Num(kdf::height_mm_scaled, pg::PixelToMM(e.Height_Pixel_Scaled()));
  // The default when nothing is copied: a missing file, a data field, or a file that is not a
  // picture keeps its own name.
  fw::String stored = fileName;
  SaveState& state = State();
  const fw::String path = e.PictureFilePath();
  if (all && !path.IsEmpty() && fw::Left(path, 1) != "[" && state.pictureFolder) {
    fw::Ref<fw::FolderItem> source = PathToFolderItem(path);
    fw::Ref<fw::FolderItem> sourceFolder = source ? source->Parent() : nullptr;
    struct stat st {};
    if (sourceFolder && !PathsDiffer(sourceFolder->PosixPath(), state.pictureFolder->PosixPath())) {
      state.names.insert(fileName.Utf8());  // in the picture folder already
    } else if (source && ::lstat(source->PosixPath().c_str(), &st) == 0) {
      // Keyed by the full source path, so two images that show the same file share one copy, while
      // files of the same name from different folders are handled separately.
      const std::string key = source->PosixPath();
      if (auto found = state.placed.find(key); found != state.placed.end()) {
        stored = found->second;
      } else {
        // Only a picture is copied: any other file the path names (a layout
        // from elsewhere may name any) is not read past its first bytes,
        // and the element keeps its path as a missing picture.
        fw::Bytes bytes;
        fw::String why;
        const Source kind = ReadPictureSource(*source, bytes, why);
        if (kind == Source::Picture) {
          // The name may differ from the source's when the folder already holds another picture
          // under it; "logo.png" can become "logo-2.png", and that is what the layout then stores.
          const fw::String placed = PlacePicture(state, bytes, source->Name().Utf8(), why);
          if (!placed.IsEmpty()) {
            stored = placed;
            state.placed[key] = placed;
          }
        }
        // The first reason is kept and the walk goes on; later failures do not overwrite it.
        if (!why.IsEmpty() && state.pictureError.IsEmpty())
          state.pictureError =
              "Das Bild \"" + source->Name() + "\" konnte nicht in den Bilderordner kopiert werden: " + why;
      }
    }
  }
  if (all || !path.IsEmpty()) k.Text(kdf::filepath, stored);
  // A name the new layout gives stays in the folder, also when its file is
  // missing or was not copied now.
  if (all && !stored.IsEmpty()) state.names.insert(stored.Utf8());
  if (e.Picture) {
    if (all || e.Picture->Height() != 0) k.Num(kdf::picture_height, e.Picture->Height());
    if (all || e.Picture->Width() != 0) k.Num(kdf::picture_width, e.Picture->Width());
    if (all || e.Picture->Transparent() != 0) k.Int(kdf::picture_transparent, e.Picture->Transparent());
  }
}

void WriteRtf(CSettingsIni& s, CQVRRtf& e, const fw::String& listSection, const fw::String& index, bool all) {
  Keys k{s, SectionOf(listSection, index)};
  if (all || e.Width_MM() != 0) k.Num(kdf::width_mm, e.Width_MM());
  const double h = e.Height_MM();
  if (all || h != 0) k.Num(kdf::height_mm, h);
  if (all || !e.Text().IsEmpty()) k.Quoted(kdf::text, e.Text());
  const fw::String rtf = e.RTFData();
  if (all || !rtf.IsEmpty()) k.Quoted(kdf::rtfdata, rtf);
}

namespace {
void WriteChartFont(Keys& k, const std::string& prefix, const fw::Ref<CQVRFont>& font) {
  // Chart fonts are written in full, without regard to defaults. The prefix separates several
  // fonts within one section, for example "caption_font" and "axisx_caption_font".
  const CQVRFont& f = *font;  // a missing font ends the save with an error
  k.Text((prefix + "font").c_str(), f.FontName);
  k.Int((prefix + "fontsize").c_str(), f.FontSize);
  k.Color((prefix + "fontcolor").c_str(), f.FontColor);
  k.Bool((prefix + "fontbold").c_str(), f.Bold);
  k.Bool((prefix + "fontitalic").c_str(), f.Italic);
  k.Bool((prefix + "fontunderline").c_str(), f.Underline);
}

void WriteAxisPoints(Keys& k, const std::string& axis, int count,
                     const std::function<fw::Ref<CQVRChart_Points_Axis>(int)>& point) {
  // The count includes nil points. They are skipped below, and the points after them keep their
  // numbers.
  k.Int((axis + "_points_count").c_str(), count);
  for (int i = 0; i < count; ++i) {
    fw::Ref<CQVRChart_Points_Axis> p = point(i);
    if (!p) continue;
    // Points are fetched from 0 but numbered from 1 in the file: point(0) of the x axis becomes
    // "axisx_points_1_caption".
    const std::string pre = axis + "_points_" + std::to_string(i + 1);
    k.Lines((pre + "_caption").c_str(), p->Caption);
    k.Num((pre + "_point").c_str(), p->Point);
    k.Num((pre + "_offset_mm").c_str(), p->Offset_MM());
  }
}
}  // namespace

void WriteChart(CSettingsIni& s, CQVRChart& c, const fw::String& listSection, const fw::String& index, bool all) {
  // Stays empty for a chart that is neither bars nor lines; the common keys are written then, but
  // no data series. The casts at the end rely on this test having succeeded.
  fw::String type;
  if (dynamic_cast<CQVRChart_Bars*>(&c))
    type = "CQVRChart_Bars";
  else if (dynamic_cast<CQVRChart_Lines*>(&c))
    type = "CQVRChart_Lines";
  Keys k{s, SectionOf(listSection, index)};
  k.Text(kdf::type, type);
  k.Num(kdf::left_mm, c.Left_MM());
  k.Num(kdf::top_mm, c.Top_MM());
  if (all || c.Width_MM() != 0) k.Num(kdf::width_mm, c.Width_MM());
  if (all || c.Height_MM() != 0) k.Num(kdf::height_mm, c.Height_MM());
  if (all || c.Scale != 100) k.Num(kdf::scale, c.Scale);
  k.Bool(kdf::gridlines_vertical, c.GridLinesVertical_Visible);
  k.Bool(kdf::gridlines_horizontal, c.GridLinesHorizontal_Visible);
  k.Lines(kdf::caption, c.Caption());
  k.Lines(kdf::caption_align, c.Caption_Align);
  WriteChartFont(k, "caption_", c.Caption_Font);
  k.Lines(kdf::axisx_caption, c.AxisX_Title());
  k.Bool(kdf::axisx_caption_center, c.AxisX_Title_Center);
  WriteChartFont(k, "axisx_caption_", c.AxisX_Title_Font);
  k.Bool(kdf::axisx_caption_vertical, c.AxisX_Vertical);
  WriteAxisPoints(k, "axisx", c.AxisX_Points_Count(), [&](int i) { return c.AxisX_Points(i); });
  k.Lines(kdf::axisy_caption, c.AxisY_Title());
  k.Bool(kdf::axisy_caption_center, c.AxisY_Title_Center);
  WriteChartFont(k, "axisy_caption_", c.AxisY_Title_Font);
  WriteAxisPoints(k, "axisy", c.AxisY_Points_Count(), [&](int i) { return c.AxisY_Points(i); });
  if (type == "CQVRChart_Bars")
    WriteChartBars(s, static_cast<CQVRChart_Bars&>(c), listSection, index, all);
  else if (type == "CQVRChart_Lines")
    WriteChartLines(s, static_cast<CQVRChart_Lines&>(c), listSection, index, all);
}

// The `all` flag has no name because it has no effect here: each bar's values are written as they
// are.
void WriteChartBars(CSettingsIni& s, CQVRChart_Bars& c, const fw::String& listSection, const fw::String& index,
                    bool) {
  Keys k{s, SectionOf(listSection, index)};
  k.Num(kdf::bar_borderthickness_px, c.BarBorder_Thickness_Pixel);
  k.Color(kdf::bar_bordercolor, c.BarBorder_Color);
  k.Int(kdf::bar_count, c.ChartBars_Count());
  for (int i = 0; i < c.ChartBars_Count(); ++i) {
    fw::Ref<CQVRChart_Points_Bars> b = c.ChartBars(i);
    if (!b) continue;
    // Bars are numbered from 1 in the file, so index 0 gives "bar1_caption". Width and offsets are
    // held in pixels and stored in millimetres; the points are chart values and go in unconverted.
    const std::string pre = "bar" + std::to_string(i + 1) + "_";
    k.Lines((pre + "caption").c_str(), b->Caption);
    k.Color((pre + "color").c_str(), b->BarColor);
    k.Num((pre + "width_mm").c_str(), pg::PixelToMM(b->BarWidth));
    k.Num((pre + "pointx").c_str(), b->PointX);
    k.Num((pre + "pointx_offset_mm").c_str(), pg::PixelToMM(b->PointXOffset));
    k.Num((pre + "pointy").c_str(), b->PointY);
    k.Num((pre + "pointy_offset_mm").c_str(), pg::PixelToMM(b->PointYOffset));
  }
}

void WriteChartLines(CSettingsIni& s, CQVRChart_Lines& c, const fw::String& listSection, const fw::String& index,
                     bool) {
  Keys k{s, SectionOf(listSection, index)};
  k.Int(kdf::lines_count, c.ChartLine_Count());
  for (int i = 0; i < c.ChartLine_Count(); ++i) {
    const std::string pre = "line" + std::to_string(i + 1) + "_";
    k.Num((pre + "thickness_px").c_str(), c.ChartLine_Thickness(i));
    k.Color((pre + "color").c_str(), c.ChartLine_Color(i));
    const fw::Ref<fw::Dictionary> points = c.ChartLine(i);
    // Thickness and colour are already written, so a line without points still has its look in the
    // file.
    if (!points) continue;
    for (int position = 0; position < points->Count(); ++position) {
      auto p = points->ValueAt(position).ObjectValue().As<CQVRChart_Points_Line>();
      if (!p) continue;
      // Lines count from 1, but their points count from 0: the first point of the first line is
      // "line1_point0_pointx". No number of points is stored, and an entry skipped above leaves a
      // gap in the numbering.
      const std::string pp = pre + "point" + std::to_string(position) + "_";
      k.Lines((pp + "caption").c_str(), p->Caption);
      k.Num((pp + "pointx").c_str(), p->PointX);
      k.Num((pp + "pointx_offset_mm").c_str(), pg::PixelToMM(p->PointXOffset));
      k.Num((pp + "pointy").c_str(), p->PointY);
      k.Num((pp + "pointy_offset_mm").c_str(), pg::PixelToMM(p->PointYOffset));
      k.Color((pp + "fillcolor").c_str(), p->FillColor);
      k.Int((pp + "type").c_str(), p->Type);
    }
  }
}
