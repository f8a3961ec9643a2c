/*
 * Lists the catalogue files that are absent from the data folder and downloads them one after
 * another. Opening the list control fills it; the button starts Beginndownload, which takes the
 * top row and hands it to the socket. From there the socket's callbacks drive the chain: a
 * finished, refused or oversized file leads to NextDownload, which starts the next row or closes
 * the window. The members partial_, target_, url_ and limit_ describe the one transfer under way,
 * so two must never run at once. Data goes to a partial file first and gets its final name only
 * when complete.
 */
#include "online/Downloadform.h"

#include <cstdio>

#include "common/WindowStyle.h"
#include "fw/Application.h"
#include "fw/FolderItem.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/MessageDialog.h"
#include "fw/MouseCursor.h"
#include "fw/ProgressBar.h"
#include "fw/ProgressWheel.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "online/ServerAddress.h"
#include "reports/LayoutFile.h"
#include "reports/TemplatesList.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"btnDownload", -1, "PushButton", nullptr, 0, 250, 438, 105, 20, "TR", 0, "Download", {{"Default", true}}},
    {"FileList", -1, "Listbox", nullptr, 0, 20, 110, 785, 288, "LTRB", 1, nullptr,
     {{"ColumnCount", 3},
      {"HasHeading", true},
      {"InitialValue", "Fehlende Datei\tWebadresse\tLocal"},
      {"ColumnWidths", "30%,,20%"},
      {"RequiresSelection", false},
      {"ColumnsResizable", false},
      {"ScrollBarVertical", true},
      {"ScrollBarHorizontal", false}}},
    {"ProgressBar1", -1, "ProgressBar", nullptr, 0, 20, 410, 785, 12, "LRB", -1, nullptr,
     {{"Maximum", 100}, {"Value", 0}}},
    {"Label1", -1, "Label", nullptr, 0, 20, 24, 784, 59, "LTR", -1,
     "Fehlende Programm oder Designerdateien können automatisch über das Internet heruntergeladen werden, es wird "
     "nur eine bestehende Internetverbindung benötigt!",
     {{"Multiline", true}}},
    {"btnCancel", -1, "PushButton", nullptr, 0, 451, 438, 105, 20, "TR", 2, "Beenden", {{"Cancel", true}}},
    {"Status", -1, "labDescription", nullptr, 0, 20, 77, 784, 20, "LTR", -1, "", {}},
    {"weehl", -1, "ProgressWheel", nullptr, 0, 402, 437, 20, 21, "LT", -1, nullptr, {{"Visible", false}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnDownload, Action, &Downloadform::btnDownload_Action),
    FW_ON(FileList, Open, &Downloadform::FileList_Open),
    FW_ON(btnCancel, Action, &Downloadform::btnCancel_Action),
};

fw::Ref<fw::FolderItem> DataFolder() {
  return ZOVShared::DataFolder ? ZOVShared::DataFolder : ZOVShared::DefaultDataFolder();
}

// A plain name of a file inside its folder: no path, not "." or "..".
bool PlainName(const fw::String& name) {
  // InStr counts from 1 and gives 0 for "not found", so "a/b" is refused. The zero character is
  // refused because the C file functions used here would end the path at it.
  return !name.IsEmpty() && name != "." && name != ".." && fw::InStr(name, "/") == 0 &&
         fw::InStr(name, fw::Chr(0)) == 0;
}

// A layout file's name: its extension ".kdf" (any case).
bool IsLayoutName(const fw::String& name) { return fw::Lowercase(fw::Right(name, 4)).Exact(".kdf"); }

// Why a received layout is not kept; "" for a layout the program reads.
fw::String LayoutRefusal(const fw::String& path) {
  // The reading error is reported before the content is judged, as it is the more precise reason.
  const fw::Ref<fw::FolderItem> file = fw::GetFolderItem(path);
  if (!file) return "Die Datei ist keine Formulardatei.";
  fw::Bytes head;
  const fw::String why = kdf::ReadLayoutFile(*file, head);
  if (!why.IsEmpty()) return why;
  return kdf::BeginsAsLayout(head) ? fw::String() : fw::String("Die Datei ist keine Formulardatei.");
}

}  // namespace

Downloadform::Downloadform() {
  SetTitle("Download Dateien");
  SetWidth(831);
  SetHeight(478);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetResizeable(true);
  SetFrame(3);
  SetPlacement(2);
  SetMinimizeButton(true);
  SetMaximizeButton(false);
  // The callbacks capture this window, so the socket must not call them once the window is gone;
  // the destructor cancels it for that reason.
  httpSock.ReceiveProgress = [this](fw::HttpSocket& s, std::int64_t r, std::int64_t t) {
    httpSock_ReceiveProgress(s, r, t);
  };
  httpSock.Error = [this](fw::HttpSocket& s, int code, const fw::String& m) { httpSock_Error(s, code, m); };
  httpSock.DownloadComplete = [this](fw::HttpSocket& s, const fw::String& url, int status, const fw::String& path) {
    httpSock_DownloadComplete(s, url, status, path);
  };
  fw::BuildForm(*this, kControls, kHandlers);
}

Downloadform::~Downloadform() {
  // Cancel comes first so that the socket no longer writes to the file being removed. After
  // Event_Close has done the same, partial_ is empty and nothing is removed twice.
  httpSock.Cancel();
  RemovePartial();
}

fw::PushButton& Downloadform::btnDownload() const { return Get<fw::PushButton>("btnDownload"); }
fw::Listbox& Downloadform::FileList() const { return Get<fw::Listbox>("FileList"); }
fw::ProgressBar& Downloadform::ProgressBar1() const { return Get<fw::ProgressBar>("ProgressBar1"); }
fw::Label& Downloadform::Label1() const { return Get<fw::Label>("Label1"); }
fw::PushButton& Downloadform::btnCancel() const { return Get<fw::PushButton>("btnCancel"); }
fw::Label& Downloadform::Status() const { return Get<fw::Label>("Status"); }
fw::ProgressWheel& Downloadform::weehl() const { return Get<fw::ProgressWheel>("weehl"); }

// Only 200 gives an empty text. Redirects (301, 302) count as failures like the rest; 500, for
// one, falls to the default text with its number.
fw::String Downloadform::StatusText(int status) {
  switch (status) {
    case 200: return fw::String();
    case 403: return "Server reports 403: Forbidden! Unable To Download";
    case 404: return "Server reports 404: File Not Found! Unable To Download!";
    case 301: return "Server reports 301: Moved Permanently! Unable To Download!";
    case 302: return "Server reports 302: Moved Temporarily! Unable To Download!";
    default: return "Unexpected HTTP Response: " + fw::Str(static_cast<std::int32_t>(status)) + ". Cannot Continue.";
  }
}

// An empty partial_ means that no transfer owns a file, so repeated calls do nothing. The result
// of remove is ignored, since the file may not have been created yet.
void Downloadform::RemovePartial() {
  if (partial_.IsEmpty()) return;
  std::remove(partial_.Utf8().c_str());
  partial_ = fw::String();
  target_ = fw::String();
}

void Downloadform::FileList_Open(fw::RectControl&) { LoadList(); }

void Downloadform::LoadList() {
  FileList().DeleteAllRows();
  TemplatesList catalogue;
  catalogue.LoadList();
  // The catalogue names the default server; a configured one takes its place.
  const fw::String defaultBase = TemplatesList::kDownloadServer;
  const fw::String base = online::ServerBase(online::kDownloadServerKey, defaultBase);
  for (const Singletemplate& t : catalogue.ReportListClass) {
    fw::String web = t.Weblocation;
    // Mid counts from 1: with a default base of 20 characters the rest begins at character 21.
    // Addresses that do not begin with the default base stay as they are.
    if (fw::StartsWith(web, defaultBase)) web = base + fw::Mid(web, fw::Len(defaultBase) + 1);
    Addrowandcheck(t.Filename, web, t.Ordner);
  }
  if (FileList().ListCount() == 0) {
    btnDownload().SetEnabled(false);
    Status().SetText("Alle Dateien vorhanden!");
  }
}

// A missing folder counts like a missing file, so the row is added in both cases. Beginndownload
// depends on the column order: 1 is the address, 2 the folder.
void Downloadform::Addrowandcheck(const fw::String& filename, const fw::String& weblocation, const fw::String& folder) {
  fw::Ref<fw::FolderItem> data = DataFolder();
  fw::Ref<fw::FolderItem> sub = data ? data->Child(folder) : nullptr;
  fw::Ref<fw::FolderItem> item = sub ? sub->Child(filename) : nullptr;
  if (!item || !item->Exists()) FileList().AddRow({filename, weblocation, folder});
}

void Downloadform::btnDownload_Action(fw::PushButton&) {
  // One press starts the whole chain; a second could only disturb it.
  btnDownload().SetEnabled(false);
  weehl().SetVisible(true);
  Beginndownload();
}

// Checks folder and name before anything is stored or sent; each failure is thrown to the one
// handler below, which clears the paths and shows the error.
void Downloadform::Beginndownload() {
  if (FileList().ListCount() == 0) return;
  const fw::String url = FileList().Cell(0, 1);
  const fw::String folder = FileList().Cell(0, 2);
  try {
    fw::Ref<fw::FolderItem> data = DataFolder();
    if (!data || !PlainName(folder)) throw std::runtime_error("no folder");
    fw::Ref<fw::FolderItem> sub = data->Child(folder);
    if (!sub) throw std::runtime_error("no folder");
    if (!sub->Exists()) sub->CreateAsFolder();
    // Asked after the creation, so it catches both a folder that could not be made and a plain
    // file of that name.
    if (!sub->Directory()) throw std::runtime_error("no folder");
    // The last part of the address is the file name: "x/y/list.kdf" has 3 fields, and the third is
    // "list.kdf". An address ending in "/" gives an empty name, which PlainName refuses.
    const fw::String name = fw::NthField(url, "/", fw::CountFields(url, "/"));
    if (!PlainName(name)) throw std::runtime_error("no name");
    fw::Ref<fw::FolderItem> target = sub->Child(name);
    // Lies in the same folder as the target ("list.kdf" is received as ".list.kdf.part"), so the
    // final rename stays within one file system.
    fw::Ref<fw::FolderItem> partial = sub->Child("." + name + ".part");
    if (!target || !partial) throw std::runtime_error("no file");
    weehl().SetVisible(true);
    Status().SetText("Downloade... " + url);
    // Set before Get, because the callbacks work from these members.
    partial_ = partial->NativePath();
    target_ = target->NativePath();
    url_ = url;
    // A layout is read by the program only within its limit: a larger one
    // is not received further either (see the progress).
    limit_ = IsLayoutName(name) ? kdf::kFileLimit : 0;
    httpSock.Get(url, partial_);
    // Removed only after Get, so a failure thrown earlier leaves the file in the list.
    FileList().RemoveRow(0);
  } catch (const std::exception&) {
    partial_ = target_ = fw::String();
    ShowErrorBox("File Error!", "", this);
  }
}

void Downloadform::httpSock_ReceiveProgress(fw::HttpSocket&, std::int64_t received, std::int64_t total) {
  // An announced total over the limit ends the transfer before the data arrives; the received
  // count catches answers without a usable total. The test of partial_ keeps a late call from
  // handling the same transfer again.
  if (limit_ > 0 && (received > limit_ || total > limit_) && !partial_.IsEmpty()) {
    // A layout over the limit: the transfer ends here and nothing stays.
    httpSock.Cancel();
    RemovePartial();
    ProgressBar1().SetMaximum(100);
    ProgressBar1().SetValue(0);
    weehl().SetVisible(false);
    // Shifting by 20 bits turns bytes into whole MiB: 8388608 >> 20 = 8.
    ShowErrorBox("Fehler aufgetreten beim Download der Datei: " + url_,
                 "Downloadfehler!\nDie Datei ist größer als " + fw::Str(static_cast<std::int32_t>(limit_ >> 20)) +
                     " MiB.",
                 this);
    NextDownload();
    return;
  }
  if (total <= 0) {
    // No size known: a busy bar.
    ProgressBar1().SetMaximum(0);
    return;
  }
  ProgressBar1().SetMaximum(100);
  // Multiplied before dividing, since whole numbers would otherwise give 0 until the end: 300 of
  // 1200 gives 30000 / 1200 = 25.
  ProgressBar1().SetValue(static_cast<int>(received * 100 / total));
}

void Downloadform::httpSock_DownloadComplete(fw::HttpSocket&, const fw::String& url, int status, const fw::String&) {
  Status().SetText(url + " fertig!");
  ProgressBar1().SetMaximum(100);
  ProgressBar1().SetValue(0);
  weehl().SetVisible(false);
  btnDownload().SetEnabled(false);
  if (status != 200) {
    RemovePartial();
    ShowErrorBox("Fehler aufgetreten beim Download der Datei: " + url, "Downloadfehler!\n" + StatusText(status), this);
  } else {
    // Complete (the socket reports only whole answers): into place - a
    // layout only when it is one the program reads (within the limit, its
    // first line the report section), else it is not kept.
    const std::string from = partial_.Utf8(), to = target_.Utf8();
    const fw::Ref<fw::FolderItem> target = fw::GetFolderItem(target_);
    // Judged by the target's name, as the partial file ends in ".part".
    const bool layout = target && IsLayoutName(target->Name());
    const fw::String refused = layout ? LayoutRefusal(partial_) : fw::String();
    // From here the local copies own the file; a RemovePartial called while a message is open
    // finds nothing to delete.
    partial_ = target_ = fw::String();
    if (!refused.IsEmpty()) {
      std::remove(from.c_str());
      ShowErrorBox("Fehler aufgetreten beim Download der Datei: " + url, "Downloadfehler!\n" + refused, this);
    } else if (std::rename(from.c_str(), to.c_str()) != 0) {
      std::remove(from.c_str());
      ShowErrorBox("File Error!", "", this);
    }
  }
  NextDownload();
}

void Downloadform::NextDownload() {
  // The user may have closed the window while an error message was showing; no new transfer may
  // start then.
  if (IsClosed()) return;
  if (FileList().ListCount() > 0)
    Beginndownload();
  else
    Close();
}

// Ends the chain: unlike a refused file, a socket error does not lead to NextDownload, and the
// remaining rows stay listed.
void Downloadform::httpSock_Error(fw::HttpSocket&, int code, const fw::String&) {
  RemovePartial();
  weehl().SetVisible(false);
  fw::MsgBox("Error code " + fw::Str(static_cast<std::int32_t>(code)) + " has occurred.");
}

void Downloadform::btnCancel_Action(fw::PushButton&) { Close(); }

void Downloadform::Event_Open() {
  fw::App().SetMouseCursor(fw::MouseCursor::Nil);
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
}

void Downloadform::Event_Close() {
  // A transfer under way ends with the window, and leaves nothing behind.
  httpSock.Cancel();
  RemovePartial();
  fw::Window::Event_Close();
}
