/*
 * Turns socket events into list rows and the choice of a row back into socket requests.
 * POPmailmessages starts a chain in which each answer triggers the next request: login asks for
 * the count, the count for the header of message 1, and each header for the one after it, until
 * the last selects a row if none is chosen. Choosing a row fetches that mail into mail_, from
 * which the attachment box and the save and PDF actions draw. Events arrive on the main thread,
 * and tornDown_ keeps late ones away from controls that are closing.
 */
#include "mail/PopMailcontrol.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "common/DateTexts.h"
#include "controls/DialogRoutines.h"
#include "controls/PSButton.h"
#include "fw/Canvas.h"
#include "fw/ComboBox.h"
#include "fw/Encoding.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/HTMLViewer.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/MessageDialog.h"
#include "fw/PagePanel.h"
#include "fw/PrintCommand.h"
#include "fw/PrinterSetup.h"
#include "fw/ProgressBar.h"
#include "fw/ProgressWheel.h"
#include "fw/Rectangle.h"
#include "fw/SafeFile.h"
#include "fw/SaveAsDialog.h"
#include "fw/SpecialFolder.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "mail/MailBody.h"
#include "mail/MailFolder.h"
#include "mail/MailHeaders.h"
#include "mail/MailWindows.h"
#include "mail/sendmail.h"

namespace {

using fw::Color;
constexpr Color kGrey = Color::RGB(102, 102, 102);
constexpr Color kNavy = Color::RGB(0, 0, 128);

// A macro because it expands to several brace pairs separated by commas inside an initializer
// list, which a constant could not do.
#define PSB_PROPS {"ButtonStyle", 0}, {"MenuDX", 0}, {"MenuDY", 0}, {"Transparent", true}, \
                  {"EraseBackground", true}, {"DoubleBuffer", false}, {"AcceptFocus", false}

// Positions refer to the design size of 960 by 657 set in the constructor. The list's last two
// columns have width 0: "nr" holds the message number and "sql" the sort key, both needed by the
// code but hidden from the user. The viewer sits on page 1 and the text area on page 2 of
// panelshow, whose Value counts from 0, so Value 0 shows HTML and Value 1 plain text.
const fw::ControlSpec kControls[] = {
    {"maillist", -1, "Listbox", nullptr, 0, 13, 4, 934, 167, "LTR", 9, nullptr,
     {{"ColumnCount", 5},
      {"ColumnWidths", "50%,100,,0,0"},
      {"HasHeading", true},
      {"InitialValue", "Betreff\tDatum\tVon\tnr\tsql"},
      {"SortedColumn", -1},
      {"DefaultRowHeight", 25},
      {"TextFont", "System"},
      {"TextSize", 12},
      {"SelectionType", 0},
      {"GridLinesHorizontal", 0},
      {"GridLinesVertical", 0},
      {"ColumnsResizable", false}}},
    {"lblstat", -1, "Label", nullptr, 0, 724, 618, 216, 20, "RB", 12, "-",
     {{"TextAlign", 2}, {"TextColor", Color::RGB(0, 0, 0)}, {"TextFont", "System"}, {"Transparent", true}}},
    {"panelshow", -1, "PagePanel", nullptr, 0, 13, 291, 934, 315, "LTRB", 14, nullptr,
     {{"PanelCount", 2}, {"Value", 0}}},
    {"hviewer", -1, "HTMLViewer", "panelshow", 1, 13, 291, 934, 295, "LTRB", 0, nullptr, {}},
    {"txtedit", -1, "TextArea", "panelshow", 2, 14, 291, 934, 297, "LTRB", 0, "",
     {{"ReadOnly", true},
      {"MultiLine", true},
      {"Styled", true},
      {"HasBorder", true},
      {"ScrollbarVertical", true},
      {"ScrollbarHorizontal", false},
      {"UseFocusRing", true},
      {"TextColor", Color::RGB(0, 0, 0)},
      {"BackColor", Color::RGB(255, 255, 255)},
      {"TextFont", "System"},
      {"LineSpacing", 1.0},
      {"AcceptTabs", false},
      {"SpellCheck", true},
      {"HideSelection", true}}},
    {"cboAnhang", -1, "ComboBox", nullptr, 0, 13, 611, 312, 20, "LB", 15, nullptr,
     {{"AutoComplete", true}, {"TextFont", "System"}}},
    {"btSaveAtt", -1, "PSButton", nullptr, 0, 349, 611, 123, 20, "LB", 16, "Anhang speichern", {PSB_PROPS}},
    {"Rectangle1", -1, "Rectangle", nullptr, 0, 13, 235, 934, 56, "LTR", 17, nullptr,
     {{"FillColor", Color::RGB(255, 255, 255)},
      {"BorderWidth", 0},
      {"TopLeftColor", Color::RGB(0, 0, 0)},
      {"BottomRightColor", Color::RGB(0, 0, 0)}}},
    {"lblcod", -1, "Label", nullptr, 0, 738, 241, 189, 20, "TR", 0, "Codierung",
     {{"TextAlign", 2}, {"TextSize", 9}, {"TextFont", "System"}}},
    {"Label1", -1, "Label", nullptr, 0, 22, 241, 61, 20, "LT", 1, "Betreff",
     {{"TextAlign", 1}, {"TextColor", kGrey}, {"TextFont", "System"}}},
    {"Label2", -1, "Label", nullptr, 0, 22, 262, 61, 20, "LT", 2, "Datum",
     {{"TextAlign", 1}, {"TextColor", kGrey}, {"TextFont", "System"}}},
    {"lblSubject", -1, "Label", nullptr, 0, 89, 241, 527, 20, "LT", 4, "-",
     {{"TextAlign", 1}, {"TextColor", kNavy}, {"TextFont", "System"}}},
    {"lblDatum", -1, "Label", nullptr, 0, 89, 262, 309, 20, "LT", 5, "- ", {{"TextAlign", 1}, {"TextFont", "System"}}},
    {"lblVon", -1, "Label", nullptr, 0, 491, 262, 436, 20, "TR", 6, "-",
     {{"TextAlign", 2}, {"TextSize", 9}, {"TextFont", "System"}}},
    {"Label3", -1, "Label", nullptr, 0, 13, 635, 946, 10, "LB", 18,
     "CTRL-S wählt die Auswahl für die Anhänge aus, dort wird mit Enter gespeichert und mit CTRL-G ein PDF "
     "angezeigt.",
     {{"TextAlign", 1}, {"TextSize", 8}, {"Transparent", false}, {"TextFont", "System"}}},
    {"btOpenpdf", -1, "PSButton", nullptr, 0, 484, 611, 123, 20, "LB", 19, "PDF zeigen", {PSB_PROPS}},
    {"Canvas1", -1, "Canvas", nullptr, 0, 616, 195, 331, 28, "TR", 20, nullptr,
     {{"Transparent", true}, {"EraseBackground", true}, {"DoubleBuffer", false}, {"AcceptFocus", false}}},
    {"sField", -1, "TextField", nullptr, 0, 643, 201, 277, 16, "TR", 0, "",
     {{"TabStop", false},
      {"HasBorder", false},
      {"UseFocusRing", false},
      {"TextColor", Color::RGB(0, 0, 0)},
      {"BackColor", Color::RGB(255, 255, 255)},
      {"AcceptTabs", false},
      {"SpellCheck", false},
      {"TextFont", "System"},
      {"HelpTag", "Suchbegriff eingeben, mehrere Wörter durch Leerschritt trennen!"}}},
    {"wheel", -1, "ProgressWheel", nullptr, 0, 13, 207, 16, 16, "LT", 21, nullptr, {{"Visible", false}}},
    {"ProgressBar1", -1, "ProgressBar", nullptr, 0, 616, 171, 331, 12, "TR", -1, nullptr,
     {{"Maximum", 100}, {"Value", 0}}},
    {"psadd", -1, "PSButton", nullptr, 0, 13, 183, 90, 18, "LT", 22, "Hinzufügen", {PSB_PROPS}},
    {"psdel", -1, "PSButton", nullptr, 0, 115, 183, 85, 18, "LT", 23, "Löschen", {PSB_PROPS}},
    {"PSButton1", -1, "PSButton", nullptr, 0, 200, 183, 113, 18, "TR", 24, "Rawsource", {PSB_PROPS}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(maillist, Change, &PopMailcontrol::maillist_Change),
    FW_ON(maillist, Open, &PopMailcontrol::maillist_Open),
    FW_ON(maillist, CellTextPaint, &PopMailcontrol::maillist_CellTextPaint),
    FW_ON(maillist, HeaderPressed, &PopMailcontrol::maillist_HeaderPressed),
    FW_ON(hviewer, DocumentBegin, &PopMailcontrol::hviewer_DocumentBegin),
    FW_ON(hviewer, DocumentComplete, &PopMailcontrol::hviewer_DocumentComplete),
    FW_ON(hviewer, KeyDown, &PopMailcontrol::hviewer_KeyDown),
    FW_ON(cboAnhang, KeyDown, &PopMailcontrol::cboAnhang_KeyDown),
    FW_ON(btSaveAtt, Open, &PopMailcontrol::btSaveAtt_Open),
    FW_ON(btSaveAtt, Action, &PopMailcontrol::btSaveAtt_Action),
    FW_ON(btOpenpdf, Open, &PopMailcontrol::btOpenpdf_Open),
    FW_ON(btOpenpdf, Action, &PopMailcontrol::btOpenpdf_Action),
    FW_ON(Canvas1, Paint, &PopMailcontrol::Canvas1_Paint),
    FW_ON(sField, GotFocus, &PopMailcontrol::sField_GotFocus),
    FW_ON(sField, LostFocus, &PopMailcontrol::sField_LostFocus),
    FW_ON(sField, KeyDown, &PopMailcontrol::sField_KeyDown),
    FW_ON(psadd, Action, &PopMailcontrol::psadd_Action),
    FW_ON(psdel, Action, &PopMailcontrol::psdel_Action),
    FW_ON(PSButton1, Action, &PopMailcontrol::PSButton1_Action),
};

// Header fields and raw source reach this code as bytes without a dependable charset, so they are
// read as UTF-8 or else as Latin-1.
fw::String Raw(const std::string& bytes) { return fw::DecodeAsUTF8OrLatin1(bytes); }

// Lines of `text` wrapped to `width` as `g` measures them; a word wider
// than a line is cut where it must be.
std::vector<fw::String> WrapLines(fw::Graphics& g, const fw::String& text, double width) {
  std::vector<fw::String> out;
  // "\r\n" has to go first. Replacing "\r" first would turn "a\r\nb" into "a\n\nb" and print an
  // additional blank line.
  fw::String unified = fw::ReplaceAll(fw::ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
  const std::string all = unified.Utf8();
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = all.find('\n', start);
    const std::string para = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string line;
    std::size_t i = 0;
    // Keeps blank lines of the mail. A text that ends in a line break therefore also yields one
    // empty line at the end.
    if (para.empty()) out.push_back("");
    while (i < para.size()) {
      // The next word with the blanks before it.
      std::size_t j = i;
      while (j < para.size() && (para[j] == ' ' || para[j] == '\t')) ++j;
      while (j < para.size() && para[j] != ' ' && para[j] != '\t') ++j;
      // Cutting at byte positions cannot split a character here, because in UTF-8 the bytes of a
      // multi-byte character are never a blank or a tab.
      const std::string piece = para.substr(i, j - i);
      if (g.StringWidth(fw::String(line + piece)) <= width) {
        line += piece;
        i = j;
        continue;
      }
      // The line is closed and the piece tried again on an empty one, without its leading blanks,
      // so that a wrapped line starts with its word. Since the line is now empty, a piece that
      // still does not fit falls through to the cut below.
      if (!line.empty()) {
        out.push_back(fw::String(line));
        line.clear();
        while (i < para.size() && (para[i] == ' ' || para[i] == '\t')) ++i;
        continue;
      }
      // One word wider than the line: as many characters as fit.
      fw::String word(piece);
      // The whole piece is already known to be too wide, so the search starts one character
      // shorter and shrinks by a quarter each time: 40 characters try 39, 29, 21, 15 and so on. At
      // least one character is taken even if it is wider than the page, which keeps the loop
      // moving. The position then advances by bytes, not characters.
      int take = std::max(1, word.Length() - 1);
      while (take > 1 && g.StringWidth(fw::Left(word, take)) > width) take = take * 3 / 4;
      const std::string head = fw::Left(word, take).Utf8();
      out.push_back(fw::String(head));
      i += head.size();
    }
    if (!line.empty()) out.push_back(fw::String(line));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace

PopMailcontrol::PopMailcontrol() {
  SetDesignSize(960, 657);
  SetLockLeft(true);
  SetLockTop(true);
  SetLockRight(true);
  SetLockBottom(true);
  SetTransparent(true);
  SetAcceptFocus(false);
  fw::BuildForm(*this, kControls, kHandlers);
  // The handlers hold a bare "this". That works because the socket is a member: its destructor
  // clears the owner pointer, and events still queued for the main thread are dropped from then
  // on.
  socket_.ServerError = [this](Pop3Socket& s, int c, const fw::String& t, int x) { popSocket_ServerError(s, c, t, x); };
  socket_.Disconnected = [this](Pop3Socket& s) { popSocket_Disconnected(s); };
  socket_.TopLinesRetrieved = [this](Pop3Socket& s, int n, const fw::MimeMessage& m) {
    popSocket_TopLinesRetrieved(s, n, m);
  };
  socket_.MessageReceived = [this](Pop3Socket& s, int n, const fw::MimeMessage& m) {
    popSocket_MessageReceived(s, n, m);
  };
  socket_.MessageCount = [this](Pop3Socket& s, int n) { popSocket_MessageCount(s, n); };
  socket_.ConnectionEstablished = [this](Pop3Socket& s) { popSocket_ConnectionEstablished(s); };
  socket_.LoginSuccessful = [this](Pop3Socket& s) { popSocket_LoginSuccessful(s); };
  socket_.MessageDeleted = [this](Pop3Socket& s, int n) { popSocket_MessageDeleted(s, n); };
  socket_.SendComplete = [this](Pop3Socket& s, bool b) { popSocket_SendComplete(s, b); };
  // Between closing and destruction the socket still lives and may deliver events, for example
  // Disconnected after the final QUIT. The flag makes the handlers that touch controls return
  // early in that span.
  Close = [this](fw::RectControl&) { tornDown_ = true; };
  BindViewerEditItems(hviewer());
}

PopMailcontrol::~PopMailcontrol() { tornDown_ = true; }

// ---- accessors ---------------------------------------------------------------

fw::Listbox& PopMailcontrol::maillist() const { return Get<fw::Listbox>("maillist"); }
fw::Label& PopMailcontrol::lblstat() const { return Get<fw::Label>("lblstat"); }
fw::PagePanel& PopMailcontrol::panelshow() const { return Get<fw::PagePanel>("panelshow"); }
fw::HTMLViewer& PopMailcontrol::hviewer() const { return Get<fw::HTMLViewer>("hviewer"); }
fw::TextArea& PopMailcontrol::txtedit() const { return Get<fw::TextArea>("txtedit"); }
fw::ComboBox& PopMailcontrol::cboAnhang() const { return Get<fw::ComboBox>("cboAnhang"); }
PSButton& PopMailcontrol::btSaveAtt() const { return Get<PSButton>("btSaveAtt"); }
fw::Rectangle& PopMailcontrol::Rectangle1() const { return Get<fw::Rectangle>("Rectangle1"); }
fw::Label& PopMailcontrol::lblcod() const { return Get<fw::Label>("lblcod"); }
fw::Label& PopMailcontrol::Label1() const { return Get<fw::Label>("Label1"); }
fw::Label& PopMailcontrol::Label2() const { return Get<fw::Label>("Label2"); }
fw::Label& PopMailcontrol::lblSubject() const { return Get<fw::Label>("lblSubject"); }
fw::Label& PopMailcontrol::lblDatum() const { return Get<fw::Label>("lblDatum"); }
fw::Label& PopMailcontrol::lblVon() const { return Get<fw::Label>("lblVon"); }
fw::Label& PopMailcontrol::Label3() const { return Get<fw::Label>("Label3"); }
PSButton& PopMailcontrol::btOpenpdf() const { return Get<PSButton>("btOpenpdf"); }
fw::Canvas& PopMailcontrol::Canvas1() const { return Get<fw::Canvas>("Canvas1"); }
fw::TextField& PopMailcontrol::sField() const { return Get<fw::TextField>("sField"); }
fw::ProgressWheel& PopMailcontrol::wheel() const { return Get<fw::ProgressWheel>("wheel"); }
fw::ProgressBar& PopMailcontrol::ProgressBar1() const { return Get<fw::ProgressBar>("ProgressBar1"); }
PSButton& PopMailcontrol::psadd() const { return Get<PSButton>("psadd"); }
PSButton& PopMailcontrol::psdel() const { return Get<PSButton>("psdel"); }
PSButton& PopMailcontrol::PSButton1() const { return Get<PSButton>("PSButton1"); }

fw::Window* PopMailcontrol::HostWindow() const { return Window(); }

// The attachment box is filled with these names and ChosenAttachments compares against them, so
// both must go through the same function or a chosen entry would match no part.
fw::String PopMailcontrol::AttachmentName(const fw::MimePart& part) { return AttachmentFileName(part); }

// ---- connecting ----------------------------------------------------------------

void PopMailcontrol::POPmailmessages(bool secure) {
  if (user.IsEmpty() || server.IsEmpty() || pop == 0) {
    fw::MsgBox("Maileinstellungen fehlen! Unter Einstellungen eingeben!");
    return;
  }
  // A prompt that is cancelled or left empty ends the call silently, with no connection made.
  if (pass.IsEmpty()) {
    // Only this mailbox gets the typed password, for as long as it lives.
    if (std::optional<fw::String> typed = AskMailPassword(HostWindow())) pass = *typed;
    if (pass.IsEmpty()) return;
  }
  // The socket's Connect copies these fields into its queued job, so all must be set before it; a
  // later change takes effect only with the next Connect.
  socket_.Address = server;
  socket_.Port = pop;
  if (socket_.Port == 0) socket_.Port = 995;
  socket_.username = user;
  socket_.password = pass;
  if (secure) {
    socket_.Secure = true;
    socket_.ConnectionType = 1;
  }
  socket_.TrustedCAFile = TrustedCAFile;
  // The maximum is 0 while the login is under way, when there is no progress to measure.
  // LoginSuccessful sets it to 100 for the percentages that follow, and Disconnected does so when
  // the login fails.
  ProgressBar1().SetMaximum(0);
  socket_.Connect();
}

// Comes only from an explicit Connect. When the socket logs in again by itself after a failed
// request it sends no such event, so the rows and their numbers survive that.
void PopMailcontrol::popSocket_ConnectionEstablished(Pop3Socket&) {
  if (tornDown_) return;
  maillist().DeleteAllRows();
  lblstat().SetText("Verbunden");
}

void PopMailcontrol::popSocket_LoginSuccessful(Pop3Socket&) {
  if (tornDown_) return;
  ProgressBar1().SetMaximum(100);
  socket_.CountMessages();
}

void PopMailcontrol::popSocket_MessageCount(Pop3Socket&, int count) {
  // An empty mailbox has no message 1 to ask for, so the connection ends here and the Disconnected
  // event resets the display.
  if (count == 0) {
    socket_.DisconnectFromServer();
    return;
  }
  messageTotal_ = count;
  // POP3 numbers messages from 1, and 0 body lines means that just the header travels.
  socket_.RetrieveLines(1, 0);
}

void PopMailcontrol::popSocket_TopLinesRetrieved(Pop3Socket&, int number, const fw::MimeMessage& message) {
  if (tornDown_) return;
  fw::ProgressBar& bar = ProgressBar1();
  // Rounded down, so that 100 is reached only by the last message: 3 of 7 gives 42, 199 of 200
  // gives 99, and 200 of 200 gives 100, which hides the bar on the next line.
  const int value = messageTotal_ > 0 ? static_cast<int>(std::floor(double(number) / messageTotal_ * 100.0)) : 0;
  bar.SetValue(value);
  if (value > 99) bar.SetVisible(false);

  const fw::String subject = DecodeMailHeader(Raw(message.Header("Subject")));
  const fw::Ref<fw::Date> date = DecodeMaildate(Raw(message.Header("Date")));
  fw::Listbox& list = maillist();
  // A date that cannot be read sorts first.
  const fw::String key = date ? date->SQLDate() : fw::String();
  // The list stays sorted by "sql", oldest first: the new row goes behind
  // the last row of the same or an earlier date (what a stable sort after
  // adding it would give), found by halving.
  int lo = 0, hi = list.ListCount();
  // Rows before lo have a key not above the new one, rows from hi on have a greater one. With keys
  // a, c, c and a new b: mid 1 is greater, so hi becomes 1; mid 0 is not, so lo becomes 1, and the
  // row goes in at 1. A new c would end at 3, behind both equal rows.
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (fw::StrComp(list.Cell(mid, 4), key, 0) <= 0) lo = mid + 1;
    else hi = mid;
  }
  const int row = lo;
  if (row == list.ListCount()) list.AddRow(subject);
  else list.InsertRow(row, subject);
  list.SetCell(row, 1, DateToText(date));
  list.SetCell(row, 2, DecodeMailHeader(Raw(message.Header("From"))));
  // Rows are ordered by date, so the row index says nothing about the message number.
  // maillist_Change and DeleteMail read the number back from this cell.
  list.SetCell(row, 3, fw::Str(number));
  list.SetCell(row, 4, key);

  // The next header is requested only once this one is here. A mail the user picks in the meantime
  // is thus queued after at most one header request and not behind all that remain.
  if (number < messageTotal_) {
    socket_.RetrieveLines(number + 1, 0);
  } else if (list.ListIndex() < 0 && list.ListCount() > 0) {
    list.SetListIndex(0);
  }
}

// An index of -1 sends no request, which lets DeleteMail clear the selection without fetching
// anything. While disconnected the index is still recorded, but the view keeps the mail it had.
void PopMailcontrol::maillist_Change(fw::Listbox& sender) {
  currentindex = sender.ListIndex();
  if (currentindex >= 0 && socket_.IsConnected())
    socket_.RetrieveMessage(static_cast<int>(fw::Val(sender.Cell(currentindex, 3))));
}

void PopMailcontrol::popSocket_MessageReceived(Pop3Socket&, int, const fw::MimeMessage& message) {
  // The event's message is only a reference, so a copy is kept for later saving and viewing of
  // attachments. It has to be in place before ListAttachments, which reads mail_.
  mail_ = std::make_shared<fw::MimeMessage>(message);
  if (tornDown_) return;
  ListAttachments();
  DisplayHTMLemail(*mail_, hviewer(), txtedit(), panelshow());
  if (Bigview) {
    MailViewer& big = fw::Shared<MailViewer>();
    DisplayHTMLemail(*mail_, big.HTMLViewer1(), big.txtnormal(), big.ViewPanel());
  }
}

void PopMailcontrol::ListAttachments() {
  fw::ComboBox& chooser = cboAnhang();
  chooser.DeleteAllRows();
  // The box keeps a text of its own: the name of the mail before goes too.
  chooser.SetText("");
  if (mail_) {
    for (const fw::MimePart* part : mail_->Attachments()) {
      const fw::String name = AttachmentName(*part);
      if (name.IsEmpty()) continue;
      // Pictures are left out by the end of their name: "scan.tiff" is skipped through its last
      // four letters, "logo.png" through its last three, while "bill.pdf" is listed. A mail that
      // carries only such pictures therefore leaves the box and both buttons disabled.
      const fw::String tail3 = fw::Right(name, 3), tail4 = fw::Right(name, 4);
      if (tail3 == "gif" || tail3 == "jpg" || tail3 == "png" || tail4 == "tiff") continue;
      chooser.AddRow(name);
    }
  }
  const bool any = chooser.ListCount() > 0;
  if (any) chooser.SetListIndex(0);
  chooser.SetEnabled(any);
  btSaveAtt().SetEnabled(any);
  btOpenpdf().SetEnabled(any);
}

void PopMailcontrol::ClearView() {
  // Must precede ListAttachments, which then finds no mail and so empties the box and disables the
  // buttons.
  mail_.reset();
  rawText_ = "";
  ListAttachments();
  lblSubject().SetText("-");
  lblDatum().SetText("- ");
  lblVon().SetText("-");
  lblcod().SetText("Codierung");
  auto clear = [](fw::HTMLViewer& viewer, fw::TextArea& text, fw::PagePanel& panel) {
    viewer.LoadPage("", nullptr);
    text.SetText("");
    panel.SetValue(1);
  };
  clear(hviewer(), txtedit(), panelshow());
  if (Bigview) {
    MailViewer& big = fw::Shared<MailViewer>();
    clear(big.HTMLViewer1(), big.txtnormal(), big.ViewPanel());
  }
}

// One failure can bring this twice: once for the request, and again if the new login fails too,
// followed by Disconnected. After the first alone the connection may be running again, so the list
// is left as it is.
void PopMailcontrol::popSocket_ServerError(Pop3Socket&, int, const fw::String& text, int) {
  if (tornDown_) return;
  lblstat().SetText("-");
  fw::MsgBox("Error: " + text);
  ProgressBar1().SetValue(0);
}

void PopMailcontrol::popSocket_Disconnected(Pop3Socket&) {
  if (tornDown_) return;
  fw::ProgressBar& bar = ProgressBar1();
  bar.SetValue(0);
  bar.SetMaximum(100);
  lblstat().SetText("-");
}

// Reports that the server accepted the deletion. In POP3 the message is only marked by then and
// disappears when the session ends with QUIT.
void PopMailcontrol::popSocket_MessageDeleted(Pop3Socket&, int) { fw::MsgBox("Email wurde gelöscht!"); }
void PopMailcontrol::popSocket_SendComplete(Pop3Socket&, bool) {}

// ---- the list, viewer, buttons and search field -------------------------------------

void PopMailcontrol::maillist_Open(fw::RectControl&) {}

// Only the colour is set for subject and date; nothing is drawn here, and the answer False leaves
// the text to the listbox.
bool PopMailcontrol::maillist_CellTextPaint(fw::Listbox&, fw::Graphics& g, int, int column, int, int) {
  if (column == 0) g.SetForeColor(Color::RGB(0, 64, 128));
  else if (column == 1) g.SetForeColor(Color::RGB(128, 0, 0));
  return false;
}

// Answering True keeps a click on a heading from re-sorting the rows. The search for the insert
// position relies on the order by "sql" and would misplace new rows in any other.
bool PopMailcontrol::maillist_HeaderPressed(fw::Listbox&, int) { return true; }

void PopMailcontrol::hviewer_DocumentBegin(fw::HTMLViewer&, const fw::String&) { wheel().SetVisible(true); }
void PopMailcontrol::hviewer_DocumentComplete(fw::HTMLViewer&, const fw::String&) { wheel().SetVisible(false); }
bool PopMailcontrol::hviewer_KeyDown(fw::RectControl&, const fw::String&) { return false; }

bool PopMailcontrol::cboAnhang_KeyDown(fw::RectControl&, const fw::String& key) {
  if (key == "\r") SaveAttachment();
  return false;
}

void PopMailcontrol::btSaveAtt_Open(fw::RectControl&) { btSaveAtt().SetCaption("Anhang speichern"); }
void PopMailcontrol::btSaveAtt_Action(PSButton&) { SaveAttachment(); }
void PopMailcontrol::btOpenpdf_Open(fw::RectControl&) { btOpenpdf().SetCaption("PDF zeigen"); }
void PopMailcontrol::btOpenpdf_Action(PSButton&) { ShowPDF(); }

// Draws nested outlines, each one pixel further in: with the design size of 331 by 28 the focus
// rings measure 331x28, 329x26 and 327x24, the grey frame 325x22 and the white fill 323x20. The
// text field starts 27 pixels right of the canvas edge, so the magnifier, which ends at x 22,
// stays clear of it.
void PopMailcontrol::Canvas1_Paint(fw::Canvas& c, fw::Graphics& g) {
  const int w = c.Width(), h = c.Height();
  if (searchFocus_) {
    g.SetForeColor(Color::RGB(172, 195, 220));
    g.DrawRoundRect(0, 0, w, h, 28, 28);
    g.SetForeColor(Color::RGB(96, 193, 246));
    g.DrawRoundRect(1, 1, w - 2, h - 2, 23, 23);
    g.SetForeColor(Color::RGB(74, 149, 191));
    g.DrawRoundRect(2, 2, w - 4, h - 4, 22, 22);
  }
  g.SetForeColor(Color::RGB(105, 100, 107));
  g.DrawRoundRect(3, 3, w - 6, h - 6, 20, 20);
  g.SetForeColor(Color::RGB(255, 255, 255));
  g.FillRoundRect(4, 4, w - 8, h - 8, 20, 20);
  // The magnifier in front of the field.
  g.SetForeColor(Color::RGB(105, 100, 107));
  g.DrawOval(11, 8, 9, 9);
  g.DrawLine(18, 15, 22, 19);
}

// The focus belongs to the text field but its ring is painted by the canvas behind it, hence the
// flag and the forced repaint.
void PopMailcontrol::sField_GotFocus(fw::RectControl&) {
  searchFocus_ = true;
  Canvas1().Refresh(true);
}

void PopMailcontrol::sField_LostFocus(fw::RectControl&) {
  searchFocus_ = false;
  Canvas1().Refresh(true);
}

// Return is swallowed so that it goes no further than this one-line field; other keys pass
// through.
bool PopMailcontrol::sField_KeyDown(fw::RectControl&, const fw::String& key) { return key == "\r"; }

void PopMailcontrol::psadd_Action(PSButton&) { fw::Shared<sendmail>().ShowModal(); }
void PopMailcontrol::psdel_Action(PSButton&) { DeleteMail(); }

void PopMailcontrol::PSButton1_Action(PSButton&) {
  Detailwindow& raw = fw::Shared<Detailwindow>();
  raw.txtDaten().SetText(rawText_);
  raw.ShowModal();
}

// ---- actions ---------------------------------------------------------------------

void PopMailcontrol::Drucken() {
  // An HTML mail is printed by its viewer. The text page is laid out by hand below, one wrapped
  // line after another.
  if (panelshow().Value() == 0) {
    hviewer().Print();
    return;
  }
  fw::PrinterSetup setup;
  fw::Ref<fw::Graphics> g = fw::OpenPrintCommandJob(setup, true);
  if (!g) return;
  g->SetTextSize(11);
  const double width = g->Width();
  const int lineHeight = std::max(1, g->TextHeight());
  const int perPage = std::max(1, g->Height() / lineHeight);
  const std::vector<fw::String> lines = WrapLines(*g, txtedit().Text(), width);
  int onPage = 0;
  for (const fw::String& line : lines) {
    if (onPage == perPage) {
      g->NextPage();
      // The wrapping was measured at size 11, so the size is set again for the new page to keep
      // the lines within the width.
      g->SetTextSize(11);
      onPage = 0;
    }
    // The ascent is added because the vertical position is the baseline of the text; without it
    // the first line would lie above the page edge.
    g->DrawString(line, 0, g->TextAscent() + onPage * lineHeight);
    ++onPage;
  }
}

void PopMailcontrol::DeleteMail() {
  if (!ConfirmYesNo("Wollen Sie das ausgewählte Email wirklich löschen?")) return;
  fw::Listbox& list = maillist();
  const int row = list.ListIndex();
  // Without a chosen row or a connection nothing happens, so a row never vanishes from the list
  // unless a deletion was requested.
  if (row < 0 || !socket_.IsConnected()) return;
  // The number is read before the row is removed. The row goes at once, without waiting for the
  // server's answer, and the numbers in the other rows stay valid, since the socket keeps to the
  // numbering of its first session.
  socket_.DeleteMessage(static_cast<int>(fw::Val(list.Cell(row, 3))));
  // No row is chosen and nothing of the deleted mail stays in view.
  list.SetListIndex(-1);
  list.RemoveRow(row);
  ClearView();
}

// The pointers reach into mail_ and last only as long as that message does. Attachments sharing a
// name are all returned: SaveAttachment asks for a place for each, ShowPDF takes the first.
std::vector<const fw::MimePart*> PopMailcontrol::ChosenAttachments() const {
  std::vector<const fw::MimePart*> out;
  if (!mail_) return out;
  const fw::String chosen = cboAnhang().Text();
  for (const fw::MimePart* part : mail_->Attachments())
    if (fw::StrComp(AttachmentName(*part), chosen, 0) == 0) out.push_back(part);
  return out;
}

void PopMailcontrol::SaveAttachment() {
  if (cboAnhang().ListCount() == 0) return;
  for (const fw::MimePart* part : ChosenAttachments()) {
    fw::SaveAsDialog dialog;
    dialog.SetActionButtonCaption("Speichern");
    dialog.SetCancelButtonCaption("Abbrechen");
    dialog.SetTitle("Anhang speichern unter");
    dialog.SetInitialDirectory(fw::SpecialFolder::UserHome());
    dialog.SetSuggestedFileName(AttachmentName(*part));
    fw::Window* host = HostWindow();
    const fw::Ref<fw::FolderItem> file = host ? dialog.ShowModalWithin(*host) : dialog.ShowModal();
    // Cancelling one dialog ends the whole run, so further attachments of the same name are not
    // asked for.
    if (!file) return;
    fw::String error;
    if (!fw::WriteFileAtomically(*file, part->DecodedBody(), &error)) {
      fw::MsgBox("Fehler bei Mailanhang speichern!");
      return;
    }
  }
}

// Moves one row down and wraps round: with 5 rows, index 4 goes to 0 with a beep. With no
// selection the index is -1, so two or more rows lead to row 0 through the last branch.
void PopMailcontrol::Todown() {
  fw::Listbox& list = maillist();
  const int n = list.ListCount(), i = list.ListIndex();
  if (n == 0) {
    list.SetListIndex(-1);
  } else if (n == 1) {
    list.SetListIndex(0);
  } else if (i + 1 == n) {
    list.SetListIndex(0);
    fw::Beep();
  } else {
    list.SetListIndex(i + 1);
  }
}

// From the first row, or from no selection, it jumps to the last row, here without a beep. Both
// movers only set the index and leave the fetching to maillist_Change.
void PopMailcontrol::Toup() {
  fw::Listbox& list = maillist();
  const int n = list.ListCount(), i = list.ListIndex();
  if (i > 0) list.SetListIndex(i - 1);
  else if (n >= 2) list.SetListIndex(n - 1);
  else if (n == 1) list.SetListIndex(0);
  else list.SetListIndex(-1);
}

void PopMailcontrol::RespondMail(fw::Window* caller) {
  // The address is cut out of the label by positions that count from 1, with 0 for "not found".
  // "Von: Ann <xyz>" has "<" at 10, leaving "xyz>", where ">" is at 4, so "xyz" remains. Without a
  // closing bracket the recipient field starts empty.
  fw::String address = lblVon().Text();
  const int lt = fw::InStr(address, "<");
  if (lt > 0) address = fw::Mid(address, lt + 1);
  const int gt = fw::InStr(address, ">");
  address = gt > 0 ? fw::Left(address, gt - 1) : fw::String();
  sendmail& composer = fw::Shared<sendmail>();
  // Not modal; over a modal mail window it comes as its sheet, the one way
  // it can take input there.
  fw::Window* host = caller ? caller : HostWindow();
  if (host && host->IsModal()) composer.ShowWithinHost(*host);
  else composer.Show();
  composer.txtan().SetText(address);
  composer.subjectFld().SetFocus();
}

void PopMailcontrol::Disconnectserver() {
  // Only queued, behind requests already waiting; the label changes at once, while the socket
  // counts as connected until its Disconnected event.
  socket_.DisconnectFromServer();
  lblstat().SetText("-");
}

void PopMailcontrol::ShowPDF() {
  if (cboAnhang().ListCount() == 0) return;
  const std::vector<const fw::MimePart*> parts = ChosenAttachments();
  // The box can hold a text that matches no attachment; then there is nothing to show.
  if (parts.empty()) return;
  const fw::Ref<fw::FolderItem> folder = MailFolder("ZOV");
  if (!folder) {
    fw::MsgBox("Fehler beim Speichern des Anhangs!");
    return;
  }
  const std::filesystem::path target = std::filesystem::path(folder->NativePath().Utf8()) / "Mail.pdf";
  // The file of the call before goes first (a link there goes, not its target).
  std::error_code ec;
  std::filesystem::remove(target, ec);
  // The outcome of the removal is judged by whether anything is still there, not by its error
  // code. symlink_status does not follow links, so even a link to nowhere counts as present, and a
  // failed query stops the call as well.
  if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found) {
    fw::MsgBox("Fehler beim Speichern des Anhangs!");
    return;
  }
  const std::string bytes = parts.front()->DecodedBody();
  // The content decides, not the name, because the attachment box lists files of any kind except
  // certain pictures. The check comes before the write, so other data is neither stored as
  // Mail.pdf nor opened.
  if (!LooksLikePDF(bytes)) {
    fw::MsgBox("Fehler bei Mailanhang zeigen");
    return;
  }
  if (!fw::WriteFileAtomically(fw::String(target.string()), bytes)) {
    fw::MsgBox("Fehler bei Mailanhang zeigen");
    return;
  }
  fw::LaunchFile(*fw::GetFolderItem(fw::String(target.string())));
}

// ---- display ---------------------------------------------------------------------

void PopMailcontrol::DisplayHTMLemail(const fw::MimeMessage& message, fw::HTMLViewer& viewer, fw::TextArea& text,
                                      fw::PagePanel& panel) {
  const fw::Ref<fw::FolderItem> folder = MailFolder("Zazoroz");
  // Files of the mail shown before are cleared first, for plain mails too. Without a folder the
  // mail is still displayed, just with nothing stored on disk.
  if (folder) ClearMailFolder(folder);

  const fw::MimePart* htmlPart = message.HTMLPart();
  const std::string htmlBody = htmlPart ? htmlPart->Body : std::string();
  const fw::String subject = DecodeMailHeader(Raw(message.Header("Subject")));
  const fw::String dateText = Raw(message.Header("Date"));
  DecodeMaildate(dateText);
  lblDatum().SetText(dateText);
  // RespondMail takes the reply address from this label, so the angle brackets of the From field
  // must stay in the text.
  lblVon().SetText("Von: " + Raw(message.Header("From")));

  fw::String transfer;
  // Fills transfer as a second result, used below to decode the body. Whether an HTML body exists
  // is passed along, and a blank charset falls back to UTF-8.
  const fw::String found = FindMailcharset(message.RawSource, !htmlBody.empty(), transfer);
  const fw::String charset = fw::Trim(found).IsEmpty() ? fw::String("UTF-8") : found;
  fw::String html;
  if (!htmlBody.empty()) html = DecodeMailBody(htmlBody, fw::Trim(transfer), charset);
  lblSubject().SetText(subject);
  lblcod().SetText("Codierung: " + fw::Uppercase(charset));

  // Tests the decoded text, so an HTML part that comes out empty falls through to the plain text
  // below.
  if (!html.IsEmpty()) {
    panel.SetValue(0);
    text.SetText("");
    if (folder) {
      for (const fw::MimePart* part : message.Attachments()) SaveMailAttachment(*part, folder);
    }
    std::vector<InlinePicture> pictures;
    // Each picture name goes through MailFileName, and those left with none are dropped before the
    // page's links are rewritten to the remaining ones.
    for (InlinePicture& p : FindInlinePictures(message.RawSource)) {
      p.fileName = MailFileName(p.fileName);
      if (!p.fileName.IsEmpty()) pictures.push_back(p);
    }
    html = RelinkPictures(html, pictures);
    fw::Ref<fw::FolderItem> page;
    // page stays null when there is no folder or the file cannot be written; the viewer is given
    // the HTML text itself in either case.
    if (folder) {
      const fw::String path = folder->NativePath() + "/temp.html";
      if (fw::WriteFileAtomically(path, html.Utf8())) page = fw::GetFolderItem(path);
    }
    viewer.LoadPage(html, page);
    rawText_ = Raw(message.RawSource);
    viewer.SetFocus();
    return;
  }
  const fw::MimePart* plainPart = message.PlainPart();
  // A mail without a plain part gives an empty body here, so the text page also serves mails that
  // have neither kind of text.
  const std::string plainBody = plainPart ? plainPart->Body : std::string();
  const fw::String plain = DecodeMailBody(plainBody, fw::Trim(transfer), charset);
  panel.SetValue(1);
  text.SetText(plain);
  rawText_ = Raw(message.RawSource);
  text.SetFocus();
}
