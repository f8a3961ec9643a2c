// PopMailcontrol: the mailbox - the list of the messages on a POP3 server, a
// header band and a viewer for the chosen message, the attachment chooser
// with its buttons, a search field, two progress signs and the buttons for a
// new mail, deleting and the raw source; the connection is popSocket.
//
// The embedding window sets server, user, pass, pop (and smtp) and calls
// POPmailmessages(secure). Headers are then asked for one message at a time
// (TOP n 0), the list is kept sorted by date (hidden column "sql"), and
// choosing a row fetches that whole message and shows it (DisplayHTMLemail):
// HTML in the viewer, which runs no scripts and loads nothing but the
// message's own parts saved in the private folder "Zazoroz", else the plain
// text in the text area. The windows' menus call Todown, Toup, RespondMail
// and ShowPDF; the buttons SaveAttachment, ShowPDF and DeleteMail.
//
// Files: received attachments and pictures go to MailFolder("Zazoroz"),
// cleared (never following a link) before each display; an attachment to
// show goes to MailFolder("ZOV")/"Mail.pdf", removed first, and only a
// file that starts as a PDF does ("%PDF-") is handed to the desktop.
//
// Main thread only; the socket answers through events there.
#pragma once

#include <memory>
#include <string>

#include "fw/ContainerControl.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Mime.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "mail/Pop3Socket.h"

namespace fw {
class Canvas;
class ComboBox;
class Graphics;
class HTMLViewer;
class Label;
class Listbox;
class PagePanel;
class ProgressBar;
class ProgressWheel;
class Rectangle;
class TextArea;
class TextField;
class Window;
}  // namespace fw

class PSButton;

class PopMailcontrol : public fw::ContainerControl {
 public:
  PopMailcontrol();
  ~PopMailcontrol() override;

  // ---- the account (set by the embedding window) ----
  int pop = 0;
  int smtp = 0;
  fw::String user;
  fw::String pass;
  fw::String server;
  bool Bigview = false;
  int currentindex = 99999;
  bool PEC = false;
  // The CA file the connection trusts besides the system's ("" none).
  fw::String TrustedCAFile;

  int MessageTotal() const { return messageTotal_; }
  const fw::String& RawText() const { return rawText_; }
  // The message received last (nullptr before the first).
  const fw::MimeMessage* Mail() const { return mail_.get(); }

  // ---- controls ----
  fw::Listbox& maillist() const;
  fw::Label& lblstat() const;
  fw::PagePanel& panelshow() const;
  fw::HTMLViewer& hviewer() const;
  fw::TextArea& txtedit() const;
  fw::ComboBox& cboAnhang() const;
  PSButton& btSaveAtt() const;
  Pop3Socket& popSocket() { return socket_; }
  fw::Rectangle& Rectangle1() const;
  fw::Label& lblcod() const;
  fw::Label& Label1() const;
  fw::Label& Label2() const;
  fw::Label& lblSubject() const;
  fw::Label& lblDatum() const;
  fw::Label& lblVon() const;
  fw::Label& Label3() const;
  PSButton& btOpenpdf() const;
  fw::Canvas& Canvas1() const;
  fw::TextField& sField() const;
  fw::ProgressWheel& wheel() const;
  fw::ProgressBar& ProgressBar1() const;
  PSButton& psadd() const;
  PSButton& psdel() const;
  PSButton& PSButton1() const;

  // ---- operations ----
  // Checks the account, asks for a missing password (Passform), connects.
  void POPmailmessages(bool secure);
  // Prints the shown message: the HTML page, or the plain text over as many
  // pages as it needs.
  void Drucken();
  void DeleteMail();
  void Todown();
  void Toup();
  void RespondMail(fw::Window* caller);
  void Disconnectserver();
  void ShowPDF();
  void SaveAttachment();
  // Shows a message in the header band and the given viewer, text area and
  // page panel.
  void DisplayHTMLemail(const fw::MimeMessage& message, fw::HTMLViewer& viewer, fw::TextArea& text,
                        fw::PagePanel& panel);

  // The name a part is listed under in the attachment chooser: the name its
  // file gets (AttachmentFileName).
  static fw::String AttachmentName(const fw::MimePart& part);

  // ---- handlers ----
  void maillist_Change(fw::Listbox& sender);
  void maillist_Open(fw::RectControl& sender);
  bool maillist_CellTextPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column, int x, int y);
  bool maillist_HeaderPressed(fw::Listbox& sender, int column);
  void hviewer_DocumentBegin(fw::HTMLViewer& sender, const fw::String& url);
  void hviewer_DocumentComplete(fw::HTMLViewer& sender, const fw::String& url);
  bool hviewer_KeyDown(fw::RectControl& sender, const fw::String& key);
  bool cboAnhang_KeyDown(fw::RectControl& sender, const fw::String& key);
  void btSaveAtt_Open(fw::RectControl& sender);
  void btSaveAtt_Action(PSButton& sender);
  void btOpenpdf_Open(fw::RectControl& sender);
  void btOpenpdf_Action(PSButton& sender);
  void Canvas1_Paint(fw::Canvas& sender, fw::Graphics& g);
  void sField_GotFocus(fw::RectControl& sender);
  void sField_LostFocus(fw::RectControl& sender);
  bool sField_KeyDown(fw::RectControl& sender, const fw::String& key);
  void psadd_Action(PSButton& sender);
  void psdel_Action(PSButton& sender);
  void PSButton1_Action(PSButton& sender);

  void popSocket_ServerError(Pop3Socket& sender, int code, const fw::String& text, int);
  void popSocket_Disconnected(Pop3Socket& sender);
  void popSocket_TopLinesRetrieved(Pop3Socket& sender, int number, const fw::MimeMessage& message);
  void popSocket_MessageReceived(Pop3Socket& sender, int number, const fw::MimeMessage& message);
  void popSocket_MessageCount(Pop3Socket& sender, int count);
  void popSocket_ConnectionEstablished(Pop3Socket& sender);
  void popSocket_LoginSuccessful(Pop3Socket& sender);
  void popSocket_MessageDeleted(Pop3Socket& sender, int number);
  void popSocket_SendComplete(Pop3Socket& sender, bool);

 private:
  Pop3Socket socket_;
  int messageTotal_ = 0;
  fw::String rawText_;
  std::shared_ptr<fw::MimeMessage> mail_;
  bool searchFocus_ = false;
  bool tornDown_ = false;
  // Fills the attachment chooser with the non-picture attachments of Mail()
  // (none without one) and enables it and its buttons only then.
  void ListAttachments();
  // Shows no mail: after a deletion, until the next mail is chosen.
  void ClearView();
  // The parts of Mail() named like the chooser's text, in order.
  std::vector<const fw::MimePart*> ChosenAttachments() const;
  fw::Window* HostWindow() const;
};
