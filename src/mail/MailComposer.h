// MailComposer: what the two mail composers, sendmail ("Mail") and
// sendmailpec ("PEC MAIL"), share - the fields of one outgoing message
// (sender fromAddressFld, recipients txtan, subject subjectFld, body
// txtBody, the native path of the one attachment fileFld), the keyboard
// rules between the fields, the recipient completion from the clients' mail
// addresses, the attachment by drop or by the file dialog ("Anhang
// einfügen"), the menu items of the shared bar Obenmenu and closing.
// Each composer has its own form table (places differ), its own account and
// its own send operation (SendOperation: Sendmailmessages of sendmail,
// Sendmailmessagespec of sendmailpec, in their *_send.cpp files).
//
// "Senden" and "Mail senden" send at once; "Sichern" asks first ("Nein"
// sends nothing and the composer stays open); "Abbrechen", Escape and the
// item "Abbrechen - Zurück" close, asking first when the user has typed into
// "An", "Betreff" or the text; the close box closes without a question,
// keeping nothing. "Beenden" (Cmd+Q) quits the program, which asks the same
// first ("Nein" keeps the mail and the program running). A composer shown
// within a mailbox (a reply, its sheet) closes with the mailbox, which asks
// the same first.
//
// SendmailOpen (ComposerOpen) is set when a composer opens and cleared when
// one closes; OpenComposer tells which composer of a class is open now.
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/AutoComplete.h"
#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Canvas;
class DragItem;
class Label;
class ProgressBar;
class PushButton;
class RectControl;
class TextArea;
class TextField;
}  // namespace fw

class ActionBar;

class MailComposer : public fw::Window {
 public:
  ~MailComposer() override;

  // ---- the account, read when the window opens (ReadSettings) ----
  fw::String server;
  fw::String user1;
  fw::String pass1;
  fw::String address;

  // ---- controls ----
  ActionBar& HeaderBar() const;  // cnvVerlauf1 / cnvVerlauf
  fw::Label& lbvon() const;
  fw::TextField& fromAddressFld() const;
  fw::Label& lban() const;
  AutoComplete& txtan() const;
  fw::Canvas& Canvas1() const;
  fw::Label& Label4() const;
  AutoComplete& subjectFld() const;
  fw::Label& Label5() const;
  fw::TextArea& txtBody() const;
  fw::Label& Label7() const;
  fw::TextField& fileFld() const;
  fw::Label& Label1() const;
  fw::ProgressBar& mailbar() const;
  fw::PushButton& btnClose() const;
  fw::PushButton& btclose() const;

  // The window's send operation.
  virtual void SendOperation() = 0;
  // The send operation, after asking for the password when the account has
  // a server and a user but the window holds no password and the credential
  // store gives none (what is typed stays in pass1
  // for this window only; a cancelled prompt sends nothing).
  void Send();
  // Runs the send operation and does nothing else.
  void Sendornot();
  // "Sichern": asks whether to send; "Ja" runs the send
  // operation, "Nein" leaves everything as it is.
  void AskAndSend();

  // The file dialog "Datei zum Mail hinzufügen": the chosen file's path goes
  // into fileFld; cancelling changes nothing.
  void loadAttach();
  // A file the program made for the mail (a document's PDF in its private
  // folder): fileFld shows only its name, the mail takes the file itself.
  void AttachProgramFile(const fw::String& nativePath);
  // The file the mail takes: the program's file while fileFld shows its
  // name, else the path fileFld holds ("" none).
  fw::String AttachmentPath() const;

  // "Abbrechen", Escape: closes, after asking "Soll das Mail verworfen
  // werden?" when the user has typed (Typed); true when the window closed.
  bool Cancel();
  // The user typed into "An", "Betreff" or the text: they differ from what
  // they held before the first key pressed in them or the first menu command
  // (a paste with Cmd+V, say).
  bool Typed() const;
  // Shows the composer as a sheet of `host` (a mailbox shown modally).
  void ShowWithinHost(fw::Window& host);
  // Cancels each open composer shown within `host` (ShowWithinHost); false
  // when the user kept one open.
  static bool CancelComposersWithin(const fw::Window& host);

  // ---- handlers ----
  void Event_Open() override;
  void Event_Close() override;
  void txtan_Open(fw::RectControl& sender);
  void subjectFld_Open(fw::RectControl& sender);
  bool fromAddressFld_KeyDown(fw::RectControl& sender, const fw::String& key);
  bool txtan_KeyDown(fw::RectControl& sender, const fw::String& key);
  bool subjectFld_KeyDown(fw::RectControl& sender, const fw::String& key);
  bool txtBody_KeyDown(fw::RectControl& sender, const fw::String& key);
  void btclose_Action(fw::PushButton& sender);
  void btnClose_Action(fw::PushButton& sender);
  bool Event_KeyDown(const fw::String& key) override;
  // A quit asks before typed text is lost (true: "Nein", the quit stops).
  bool Event_CancelClose(bool appQuitting) override;
  // Before a shortcut or a menu acts: what the fields held (NoteKey).
  void Event_EnableMenuItems() override;
  // A file dropped on the window (on its drop field): the first file's path
  // replaces the attachment; a drop without a file changes nothing.
  void Event_DropObject(fw::DragItem& item);

  bool _AblageSichern_Action();
  bool _MailMailsenden_Action();
  bool _MailAnhangeinfügen_Action();

  // The items of the shared bar Obenmenu the composers bind.
  static const char* const kMenuItems[];
  std::vector<std::string> menuLog;  // the items chosen, in order

 protected:
  MailComposer();
  // Sets the shared bar and binds the menu items.
  void AddMenuHandlers();
  // The account into server, user1, pass1 (and the composer's own), the
  // sender address into fromAddressFld, a warning when the server data are
  // incomplete.
  virtual void ReadSettings() = 0;
  // The name of the header band of this composer's form.
  virtual const char* HeaderBarName() const = 0;
  // The account's key of the password in the credential store.
  virtual const char* PasswordKey() const = 0;

 private:
  // The program's file behind the name fileFld shows (AttachProgramFile).
  fw::String programFile_;
  std::array<fw::String, 3> TypedFields() const;
  // Asks "Soll das Mail verworfen werden?" when the user typed; true when
  // the answer keeps the mail.
  bool KeepsTypedMail();
  // Before the first key in a field or menu command: what the fields held.
  void NoteKey();
  std::optional<std::array<fw::String, 3>> beforeTyping_;
  const fw::Window* host_ = nullptr;
  std::weak_ptr<fw::Object> hostAlive_;
};
