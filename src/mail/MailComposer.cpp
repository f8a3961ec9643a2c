/*
 * Carries one outgoing mail from the opening of its window to its sending or discarding. Opening
 * reads the account through the derived composer's ReadSettings; Send fills in a missing password
 * and then hands over to the derived SendOperation. Keys in the fields and menu commands pass
 * through NoteKey first, and Typed compares its snapshot with the fields to decide whether Cancel
 * or a quit must ask. A drop, the file dialog and AttachProgramFile each write into fileFld, from
 * whose text AttachmentPath works out the file to send.
 */
#include "mail/MailComposer.h"

#include "common/MailAccounts.h"
#include "common/WindowStyle.h"
#include "controls/ActionBar.h"
#include "controls/AutoComplete.h"
#include "fw/Canvas.h"
#include "fw/DatabaseField.h"
#include "fw/DragItem.h"
#include "fw/FileType.h"
#include "fw/FolderItem.h"
#include "fw/Label.h"
#include "fw/OpenDialog.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "mail/MailBody.h"
#include "mail/MailComposerForm_p.h"
#include "mail/MailDropControls.h"
#include "mail/MailWindows.h"
#include "mail/Obenmenu.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

const fw::String kEscape = fw::Chr(27);
const fw::String kUp = fw::Chr(30);
const fw::String kDown = fw::Chr(31);
const fw::String kReturn = fw::Chr(13);

// Every file, whatever its name.
fw::Ref<fw::FileType> AnyFile() {
  static const fw::Ref<fw::FileType> any = fw::New<fw::FileType>("any", "*");
  return any;
}

// The composer is looked up at the moment of the drop; a field in any other kind of window, or in
// none, ignores the file.
void PassDrop(fw::RectControl& field, fw::DragItem& item) {
  if (auto* composer = dynamic_cast<MailComposer*>(field.Window())) composer->Event_DropObject(item);
}

}  // namespace

// ---- drop fields --------------------------------------------------------------------

MailDropField::MailDropField() { AcceptFileDrop(AnyFile()); }
void MailDropField::Event_DropObject(fw::DragItem& item, int action) {
  fw::DropTarget::Event_DropObject(item, action);
  PassDrop(*this, item);
}

MailDropTextArea::MailDropTextArea() { AcceptFileDrop(AnyFile()); }
void MailDropTextArea::Event_DropObject(fw::DragItem& item, int action) {
  fw::DropTarget::Event_DropObject(item, action);
  // The path goes to the composer's fileFld and not into the text, although the file was dropped
  // on the body.
  PassDrop(*this, item);
}

// ---- the window ---------------------------------------------------------------------

// "Beenden" (Cmd+Q) is not among them: the item quits the program itself.
const char* const MailComposer::kMenuItems[] = {"AblageSichern", "MailMailsenden", "MailAnhangeinfügen", nullptr};

void mailcomposer::SetWindowKind(MailComposer& window) {
  window.SetFrame(0);
  window.SetPlacement(2);
  window.SetMinimizeButton(false);
  window.SetMaximizeButton(false);
}

MailComposer::MailComposer() = default;
MailComposer::~MailComposer() = default;

void MailComposer::AddMenuHandlers() {
  SetMenuBar(SharedObenmenu());
  SetMenuBarVisible(true);
  // `name` is captured as a bare pointer and read whenever the item is chosen, so pass only string
  // literals or other static text. The name is logged before the handler runs, and the handler's
  // result is passed on unchanged.
  const auto bind = [this](const char* name, bool (MailComposer::*handler)()) {
    AddMenuHandler(name, [this, name, handler] {
      menuLog.push_back(name);
      return (this->*handler)();
    });
  };
  bind("AblageSichern", &MailComposer::_AblageSichern_Action);
  bind("MailMailsenden", &MailComposer::_MailMailsenden_Action);
  bind("MailAnhangeinfügen", &MailComposer::_MailAnhangeinfügen_Action);
  // "Abbrechen - Zurück" (Escape) cancels this mail; the application's
  // handler of that item would take the key and do nothing here.
  AddMenuHandler("AblageEingabeabbrechen", [this] {
    // The answer of Cancel is not used: the item counts as handled even when the user keeps the
    // mail, so the key goes no further. Being bound without `bind`, it leaves no entry in menuLog.
    Cancel();
    return true;
  });
}

// The names here must match those in the form tables. Only the header band is named differently in
// the two forms, so the derived composer supplies its name.
ActionBar& MailComposer::HeaderBar() const { return Get<ActionBar>(HeaderBarName()); }
fw::Label& MailComposer::lbvon() const { return Get<fw::Label>("lbvon"); }
fw::TextField& MailComposer::fromAddressFld() const { return Get<fw::TextField>("fromAddressFld"); }
fw::Label& MailComposer::lban() const { return Get<fw::Label>("lban"); }
AutoComplete& MailComposer::txtan() const { return Get<AutoComplete>("txtan"); }
fw::Canvas& MailComposer::Canvas1() const { return Get<fw::Canvas>("Canvas1"); }
fw::Label& MailComposer::Label4() const { return Get<fw::Label>("Label4"); }
AutoComplete& MailComposer::subjectFld() const { return Get<AutoComplete>("subjectFld"); }
fw::Label& MailComposer::Label5() const { return Get<fw::Label>("Label5"); }
fw::TextArea& MailComposer::txtBody() const { return Get<fw::TextArea>("txtBody"); }
fw::Label& MailComposer::Label7() const { return Get<fw::Label>("Label7"); }
fw::TextField& MailComposer::fileFld() const { return Get<fw::TextField>("fileFld"); }
fw::Label& MailComposer::Label1() const { return Get<fw::Label>("Label1"); }
fw::ProgressBar& MailComposer::mailbar() const { return Get<fw::ProgressBar>("mailbar"); }
fw::PushButton& MailComposer::btnClose() const { return Get<fw::PushButton>("btnClose"); }
fw::PushButton& MailComposer::btclose() const { return Get<fw::PushButton>("btclose"); }

void MailComposer::Event_Open() {
  fw::Window::Event_Open();
  ComposerOpen = true;
  ApplyMailWindowStyle(*this);
  // ReadSettings is pure virtual and can't be called from the base constructor; here the object is
  // complete.
  ReadSettings();
}

void MailComposer::Event_Close() {
  // The flag stays set while the other composer is still open.
  bool other = false;
  for (int i = 0; i < fw::WindowCount(); ++i) {
    auto* w = dynamic_cast<MailComposer*>(fw::WindowAt(i));
    // The window closing now is left out, whether or not the window list still holds it.
    if (w && w != this && w->IsOpen()) other = true;
  }
  ComposerOpen = other;
  fw::Window::Event_Close();
}

void MailComposer::Send() {
  // Without a server or a user there is nothing to ask a password for, so the send operation runs
  // at once. A password found or typed stays in pass1, and a second Send skips both the store and
  // the prompt.
  if (pass1.IsEmpty() && !fw::Trim(server).IsEmpty() && !user1.IsEmpty()) {
    // Not in the store (or no store to ask): asked now, kept for this window.
    bool noStore = false;
    pass1 = ReadMailPassword(PasswordKey(), &noStore);
    if (pass1.IsEmpty()) {
      std::optional<fw::String> typed = AskMailPassword(this);
      // The window may have been closed while the prompt was up. An empty password that was
      // confirmed is not a cancel and goes on to the send operation.
      if (!IsOpen() || !typed) return;  // cancelled: nothing is sent
      pass1 = *typed;
    }
  }
  SendOperation();
}

void MailComposer::Sendornot() { Send(); }

// ---- closing ------------------------------------------------------------------------

std::array<fw::String, 3> MailComposer::TypedFields() const {
  // Typed compares by index, so the order must stay the same between two calls. Sender and
  // attachment are left out: changing only these does not make Cancel ask.
  return {txtan().Text(), subjectFld().Text(), txtBody().Text()};
}

void MailComposer::NoteKey() {
  // Only the first call stores anything. The key handlers call this before the key changes the
  // text, so the snapshot holds what the program had filled in, such as a reply's subject.
  if (!beforeTyping_) beforeTyping_ = TypedFields();
}

void MailComposer::Event_EnableMenuItems() {
  // Runs before every shortcut and menu of this window, so a paste or a cut
  // by the edit menu's items counts as typing as keys in the fields do.
  NoteKey();
  fw::Window::Event_EnableMenuItems();
}

bool MailComposer::Typed() const {
  // No snapshot means no key or menu command yet, so text filled in by the program alone never
  // counts. With "Re: Hi" noted, "Re: Hi!" gives true, and deleting the "!" gives false again.
  if (!beforeTyping_) return false;
  const std::array<fw::String, 3> now = TypedFields();
  for (std::size_t i = 0; i < now.size(); ++i)
    if (!now[i].Exact((*beforeTyping_)[i])) return true;
  return false;
}

bool MailComposer::KeepsTypedMail() {
  // Return (say after a slip of Escape) keeps the mail: "Nein" is the default.
  return Typed() && !AskYesNoDefaultNo("Mail", "Soll das Mail verworfen werden?",
                                       "Es wurde nicht gesendet; was Sie eingegeben haben, geht verloren.", this);
}

bool MailComposer::Cancel() {
  // A composer already closed counts as success, which CancelComposersWithin needs: a window it
  // collected may close before its turn comes.
  if (IsClosed()) return true;
  if (KeepsTypedMail()) return false;
  // Checked again because the window may have closed while the question was shown.
  if (IsOpen()) Close();
  return true;
}

bool MailComposer::Event_CancelClose(bool appQuitting) {
  if (fw::Window::Event_CancelClose(appQuitting)) return true;
  // The close box discards without a question; a quit asks, as "Abbrechen"
  // does, before typed text is lost, and "Nein" keeps the mail and stops the
  // quit.
  return appQuitting && KeepsTypedMail();
}

void MailComposer::ShowWithinHost(fw::Window& host) {
  // host_ is only compared, never dereferenced. hostAlive_ shows whether that host still exists,
  // so a later window at the same address is not mistaken for it. Both are set before the sheet is
  // shown.
  host_ = &host;
  hostAlive_ = host.weak_from_this();
  ShowWithin(host);
}

bool MailComposer::CancelComposersWithin(const fw::Window& host) {
  // The composers are collected first, with strong references, because cancelling closes windows
  // and can change the list being walked. The first "Nein" ends the second loop; composers
  // cancelled before it stay closed.
  std::vector<fw::Ref<fw::Object>> hosted;
  for (int i = 0; i < fw::WindowCount(); ++i) {
    auto* w = dynamic_cast<MailComposer*>(fw::WindowAt(i));
    if (w && w->IsOpen() && w->host_ == &host && !w->hostAlive_.expired()) hosted.push_back(w->SharedFromThis());
  }
  for (const fw::Ref<fw::Object>& held : hosted)
    if (!static_cast<MailComposer&>(*held).Cancel()) return false;
  return true;
}

bool MailComposer::Event_KeyDown(const fw::String& key) {
  if (key == kEscape) {
    Cancel();
    return true;
  }
  return fw::Window::Event_KeyDown(key);
}

void MailComposer::AskAndSend() {
  if (AskYesNo("Mail", "Soll das Mail jetzt gesendet werden?", "", this)) Send();
}

// ---- recipients ---------------------------------------------------------------------

void MailComposer::txtan_Open(fw::RectControl&) {
  AutoComplete& field = txtan();
  // Cleared first so that a repeated open does not double the list. Without a database, or when
  // the query gives no records, the list stays empty and the field still works.
  field.Words.clear();
  if (ZOVShared::DataDB) {
    fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect("Select * from Clients");
    if (rs) {
      const int count = rs->RecordCount();
      for (int i = 0; i < count && !rs->EOF(); ++i, rs->MoveNext()) {
        fw::Ref<fw::DatabaseField> mail = rs->Field("Mail");
        // A missing column would be missing in every row, so the loop ends here instead of going
        // on.
        if (!mail) break;
        const fw::String text = mail->StringValue();
        if (!text.IsEmpty()) field.Words.push_back(text);
      }
    }
  }
  field.SetAcceptTabs(false);
}

void MailComposer::subjectFld_Open(fw::RectControl&) {}

// ---- keys ---------------------------------------------------------------------------

bool MailComposer::fromAddressFld_KeyDown(fw::RectControl&, const fw::String& key) {
  NoteKey();
  // True means the key is used up. The focus runs from sender to recipients, subject and body, and
  // kUp goes back the same way; Return moves on only from recipients and subject.
  if (key == kDown) {
    txtan().SetFocus();
    return true;
  }
  return false;
}

bool MailComposer::txtan_KeyDown(fw::RectControl&, const fw::String& key) {
  NoteKey();
  if (key == kDown || key == kReturn) {
    subjectFld().SetFocus();
    return true;
  }
  if (key == kUp) {
    fromAddressFld().SetFocus();
    return true;
  }
  return false;
}

bool MailComposer::subjectFld_KeyDown(fw::RectControl&, const fw::String& key) {
  NoteKey();
  if (key == kDown || key == kReturn) {
    txtBody().SetFocus();
    return true;
  }
  if (key == kUp) {
    txtan().SetFocus();
    return true;
  }
  return false;
}

bool MailComposer::txtBody_KeyDown(fw::RectControl&, const fw::String& key) {
  NoteKey();
  // Inside the text the key must still move the caret between lines, so it leaves the body only
  // when the selection starts at the very beginning. Return is not taken here and stays with the
  // text area.
  if (key == kUp && txtBody().SelStart() == 0) {
    subjectFld().SetFocus();
    return true;
  }
  return false;
}

// ---- buttons and menu items ---------------------------------------------------------

void MailComposer::btclose_Action(fw::PushButton&) { Sendornot(); }
void MailComposer::btnClose_Action(fw::PushButton&) { Cancel(); }

bool MailComposer::_AblageSichern_Action() {
  AskAndSend();
  return true;
}

bool MailComposer::_MailMailsenden_Action() {
  Send();
  return true;
}

bool MailComposer::_MailAnhangeinfügen_Action() {
  loadAttach();
  return false;
}

// ---- attachment ---------------------------------------------------------------------

void MailComposer::Event_DropObject(fw::DragItem& item) {
  // The loop looks at the current item before it asks for the next, so the walk has to start at
  // the first one. Items without a file are passed over, and the first file found ends the search.
  item.Rewind();
  do {
    if (item.FolderItemAvailable()) {
      if (fw::Ref<fw::FolderItem> file = item.FolderItem()) {
        fileFld().SetText(file->NativePath());
        return;
      }
    }
  } while (item.NextItem());
}

void MailComposer::AttachProgramFile(const fw::String& nativePath) {
  programFile_ = nativePath;
  fileFld().SetText(MailFileName(nativePath));
}

// After AttachProgramFile("/tmp/a/Brief.pdf") the field shows "Brief.pdf" and the result is the
// full path. If "/home/b/Brief.pdf" is dropped later, the field shows that whole path, which
// differs from the bare name, and it is returned as shown. That is why programFile_ needs no
// reset.
fw::String MailComposer::AttachmentPath() const {
  const fw::String shown = fileFld().Text();
  // A file dropped or chosen since shows its whole path instead.
  if (!programFile_.IsEmpty() && shown.Exact(MailFileName(programFile_))) return programFile_;
  return shown;
}

void MailComposer::loadAttach() {
  fw::OpenDialog dialog;
  dialog.SetTitle("Datei zum Mail hinzufügen");
  dialog.SetActionButtonCaption("Einfügen");
  dialog.SetCancelButtonCaption("Abbrechen");
  dialog.SetInitialDirectory(fw::SpecialFolder::UserHome());
  // Keeps this object alive while the dialog runs, as the window may be closed in the meantime;
  // IsOpen then keeps the path out of a closed window.
  const fw::Ref<fw::Object> held = SharedFromThis();
  fw::Ref<fw::FolderItem> file = dialog.ShowModalWithin(*this);
  if (file && IsOpen()) fileFld().SetText(file->NativePath());
}
