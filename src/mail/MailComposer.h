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
// "Senden" and "Mail senden" send at once; "Sichern" and "Beenden" ask
// first ("Nein" sends nothing and the composer stays open); "Abbrechen" and
// the close box close without a question, keeping nothing.
//
// SendmailOpen (ComposerOpen) is set when a composer opens and cleared when
// one closes; OpenComposer tells which composer of a class is open now.
// Main thread only.
#pragma once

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
  // The send operation, after asking for the password when the credential
  // store cannot be reached and the window holds none (what is typed stays
  // in pass1 for this window only).
  void Send();
  // Runs the send operation and does nothing else.
  void Sendornot();
  // "Sichern" and "Beenden": asks whether to send; "Ja" runs the send
  // operation, "Nein" leaves everything as it is.
  void AskAndSend();

  // The file dialog "Datei zum Mail hinzufügen": the chosen file's path goes
  // into fileFld; cancelling changes nothing.
  void loadAttach();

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
  // A file dropped on the window (on its drop field): the first file's path
  // replaces the attachment; a drop without a file changes nothing.
  void Event_DropObject(fw::DragItem& item);

  bool _AblageSichern_Action();
  bool _MailMailsenden_Action();
  bool _MailAnhangeinfügen_Action();
  bool _AblageBeenden_Action();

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
};
