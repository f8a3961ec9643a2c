/*
 * Scripts the program's dialogs: answers are queued in advance and handed out when a message box,
 * file dialog, pop-up menu, page setup or print job is asked for. The Expect functions append to
 * one queue per kind of dialog, and the SeamAnswer functions and the print hooks take from its
 * front, so within a kind the answers must be queued in the order the dialogs come. Requests are
 * also copied into lists that Recorded exposes. Queues, lists and printer flags share one static
 * Seam, which ClearDialogs resets. A request that finds its queue empty ends in ThrowUnexpected.
 */
#include "ui/DialogSeam_p.h"

#include <deque>

#include "draw/Printer_p.h"
#include "fw/FolderItemDialog.h"
#include "fw/Graphics.h"

namespace fw {
namespace testing {

// The button is 1 for the first, 2 for the second and 0 for the cancel button; 3 means the button
// is looked up by caption.
struct MessageAnswer::State {
  MessageMatch match;
  int button = -1;  // -1 = not answered yet
  String caption;
};

namespace {

struct FileAnswer {
  // 0 opens, 1 saves, 2 selects a folder; it must equal the kind of the request it answers.
  int kind;
  std::optional<String> path;
};

struct PopUpAnswer {
  std::optional<String> path;  // nullopt = dismiss
};

struct PrintAnswer {
  std::optional<String> path;  // nullopt = cancelled
  int first = 1, last = 9999, copies = 1;  // what the print dialog returned
};

struct Seam {
  // Runs in step with `handles`: Message pushes one entry onto both and SeamAnswerMessage pops
  // both. A handle points into its state without owning it.
  std::deque<std::unique_ptr<MessageAnswer::State>> messages;
  std::deque<std::unique_ptr<MessageAnswer>> handles;
  std::deque<FileAnswer> files;
  std::deque<PopUpAnswer> popups;
  std::vector<RecordedMessage> recordedMessages;
  std::vector<RecordedFileDialog> recordedFiles;
  std::vector<std::vector<RecordedPopUpItem>> recordedPopUps;
  std::deque<std::function<bool(PrinterSetup&)>> pageSetups;
  std::deque<PrintAnswer> prints;
  std::vector<PrinterSetup> recordedPageSetups;
  std::vector<RecordedPrint> recordedPrints;
  bool noPrinter = false, noPrintDialog = false;
};

Seam& S() {
  static Seam s;
  return s;
}

const char* KindName(int kind) {
  switch (kind) {
    case 0: return "OpenDialog";
    case 1: return "SaveAsDialog";
    default: return "SelectFolderDialog";
  }
}

void PushFile(int kind, std::optional<String> path) {
  // An empty path counts as a cancelled dialog, the same as nullopt.
  if (path && path->IsEmpty()) path.reset();
  S().files.push_back({kind, std::move(path)});
}

// Caption as the user reads it: without the access-key "&" ("&&" is one "&").
String Plain(const String& caption) {
  const std::string& s = caption.Utf8();
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Drops the "&" and copies the character after it, so "A && &B" becomes "A & B". A single "&"
    // at the very end has nothing after it and is kept.
    if (s[i] == '&' && i + 1 < s.size()) {
      ++i;
    }
    out += s[i];
  }
  return String(out);
}

}  // namespace

MessageAnswer& MessageAnswer::Answer(int button) {
  s_->button = button;
  return *this;
}

MessageAnswer& MessageAnswer::Answer(const String& caption) {
  // Which button this means is settled when the box appears, since the captions are known only
  // then.
  s_->button = 3;  // by caption
  s_->caption = caption;
  return *this;
}

namespace Expect {

MessageAnswer& Message(MessageMatch match) {
  auto state = std::make_unique<MessageAnswer::State>();
  state->match = std::move(match);
  // The handle takes the raw pointer before the state moves into the queue; the move leaves its
  // address unchanged. The returned reference is valid until the box is answered or ClearDialogs
  // runs.
  S().handles.push_back(std::make_unique<MessageAnswer>(state.get()));
  S().messages.push_back(std::move(state));
  return *S().handles.back();
}

void OpenFile(const String& path) { PushFile(0, path); }
void OpenFile(std::nullptr_t) { PushFile(0, std::nullopt); }
void SaveFile(const String& path) { PushFile(1, path); }
void SaveFile(std::nullptr_t) { PushFile(1, std::nullopt); }
void SelectFolder(const String& path) { PushFile(2, path); }
void SelectFolder(std::nullptr_t) { PushFile(2, std::nullopt); }
// Captions of nested items are joined with "/". An empty string is not a dismissal here, unlike
// the empty path of a file dialog.
void PopUp(const String& captionPath) { S().popups.push_back({captionPath}); }
void DismissPopUp() { S().popups.push_back({std::nullopt}); }

void PageSetup(bool confirm, std::function<void(PrinterSetup&)> change) {
  // The answer is a function run on the dialog's setup. A cancelled dialog leaves the setup
  // untouched, and `change` may be empty.
  S().pageSetups.push_back([confirm, change = std::move(change)](PrinterSetup& setup) {
    if (confirm && change) change(setup);
    return confirm;
  });
}
void Print(const String& pdfPath) {
  // The fields left out keep their defaults: pages 1 to 9999, one copy.
  S().prints.push_back({pdfPath.IsEmpty() ? std::nullopt : std::optional<String>(pdfPath)});
}
void Print(std::nullptr_t) { S().prints.push_back({std::nullopt}); }
void Print(const String& pdfPath, int firstPage, int lastPage, int copies) {
  S().prints.push_back(
      {pdfPath.IsEmpty() ? std::nullopt : std::optional<String>(pdfPath), firstPage, lastPage, copies});
}

// With dialogShown true, jobs without a dialog fail but the dialogs still work. The flags hold
// until the next call or ClearDialogs.
void NoPrinter(bool dialogShown) {
  S().noPrinter = true;
  S().noPrintDialog = !dialogShown;
}

int PendingDialogs() {
  return static_cast<int>(S().messages.size() + S().files.size() + S().popups.size() +
                          S().pageSetups.size() + S().prints.size());
}

// Drops the records and printer flags along with the queued answers.
void ClearDialogs() { S() = Seam(); }

}  // namespace Expect

namespace Recorded {
const std::vector<RecordedMessage>& Messages() { return S().recordedMessages; }
const std::vector<RecordedFileDialog>& FileDialogs() { return S().recordedFiles; }
const std::vector<std::vector<RecordedPopUpItem>>& PopUps() { return S().recordedPopUps; }
const std::vector<PrinterSetup>& PageSetups() { return S().recordedPageSetups; }
const std::vector<RecordedPrint>& Prints() { return S().recordedPrints; }
}  // namespace Recorded

}  // namespace testing

namespace detail {

using testing::detail::ThrowUnexpected;

int SeamAnswerMessage(const MessageRequest& rq) {
  testing::RecordedMessage rec;
  rec.icon = rq.icon;
  rec.title = rq.title;
  rec.message = rq.message;
  rec.explanation = rq.explanation;
  for (int i = 0; i < 3; ++i)
    if (rq.visible[i]) rec.captions.push_back(rq.captions[i]);
  // Turns a slot into an answer: slots 0, 1, 2 give 1, 2, 0, so a default on the cancel slot is
  // recorded as 0 and no default stays -1.
  static const int kSlotAnswer[3] = {1, 2, 0};
  rec.defaultAnswer = rq.defaultSlot < 0 ? -1 : kSlotAnswer[rq.defaultSlot];
  rec.escapeAnswer = rq.cancelSlot < 0 ? -1 : kSlotAnswer[rq.cancelSlot];
  auto& q = testing::S().messages;
  if (q.empty()) ThrowUnexpected(rq.title, rq.message);
  // Taken off both queues before the match is checked, so a box that does not match still uses up
  // its expectation.
  std::unique_ptr<testing::MessageAnswer::State> st = std::move(q.front());
  q.pop_front();
  testing::S().handles.pop_front();
  const testing::MessageMatch& m = st->match;
  // A title or message left unset in the match fits any box.
  if ((m.title && !(*m.title == rq.title)) || (m.message && !(*m.message == rq.message)))
    ThrowUnexpected(rq.title, "box does not match the expected one: " + rq.message);
  static const int kResult[3] = {1, 2, 0};
  int answer = -1;
  if (st->button == 3) {
    // Both captions lose their access keys first, so "Save" finds "&Save". The first visible match
    // wins.
    for (int i = 0; i < 3 && answer < 0; ++i)
      if (rq.visible[i] && testing::Plain(rq.captions[i]) == testing::Plain(st->caption)) answer = kResult[i];
  } else if (st->button >= 0 && st->button <= 2) {
    // The reverse of kResult: answer 0 is slot 2, 1 is slot 0, 2 is slot 1. A hidden button leaves
    // `answer` at -1 and throws below.
    const int slot = st->button == 0 ? 2 : st->button - 1;
    if (rq.visible[slot]) answer = st->button;
  }
  if (answer < 0) ThrowUnexpected(rq.title, "the expected answer names no visible button: " + rq.message);
  rec.answer = answer;
  testing::S().recordedMessages.push_back(rec);
  return answer;
}

std::optional<String> SeamAnswerFile(const testing::RecordedFileDialog& rq) {
  // Recorded before the queue is looked at, so an unexpected dialog is in the list too; message
  // boxes are recorded only once answered.
  testing::S().recordedFiles.push_back(rq);
  auto& q = testing::S().files;
  if (q.empty()) ThrowUnexpected(rq.title, testing::KindName(rq.kind));
  testing::FileAnswer a = q.front();
  q.pop_front();
  if (a.kind != rq.kind)
    ThrowUnexpected(rq.title, String(testing::KindName(rq.kind)) + " where " + testing::KindName(a.kind) +
                                  " was expected");
  return a.path;
}

namespace {

// Walks depth first, a parent before its children, giving paths such as "File/Open". A hidden item
// is left out together with its submenu.
void RecordItems(const MenuItem& m, const String& prefix, std::vector<testing::RecordedPopUpItem>& out) {
  for (int i = 0; i < m.Count(); ++i) {
    Ref<MenuItem> c = m.Item(i);
    if (!c->Visible()) continue;
    if (c->IsSeparator()) {
      out.push_back({prefix + "-", false, false, true});
      continue;
    }
    const String path = prefix + testing::Plain(c->Text());
    out.push_back({path, c->Enabled(), c->Checked(), false, c->Icon()});
    if (c->Count() > 0) RecordItems(*c, path + "/", out);
  }
}

}  // namespace

Ref<MenuItem> SeamAnswerPopUp(MenuItem& menu) {
  std::vector<testing::RecordedPopUpItem> items;
  RecordItems(menu, "", items);
  testing::S().recordedPopUps.push_back(items);
  auto& q = testing::S().popups;
  if (q.empty()) ThrowUnexpected("PopUp", menu.Text());
  testing::PopUpAnswer a = q.front();
  q.pop_front();
  if (!a.path) return nullptr;
  Ref<MenuItem> at;
  const MenuItem* level = &menu;
  std::string rest = a.path->Utf8();
  while (true) {
    // For "File/Open" the first pass looks up "File" and descends with "Open" left; the second
    // finds no slash, takes the whole rest and ends the loop.
    const std::size_t slash = rest.find('/');
    const String part(rest.substr(0, slash));
    at = nullptr;
    for (int i = 0; i < level->Count() && !at; ++i) {
      Ref<MenuItem> c = level->Item(i);
      if (c->Visible() && !c->IsSeparator() && testing::Plain(c->Text()) == testing::Plain(part)) at = c;
    }
    // Applies at each step of the path, so a disabled parent fails as a disabled item does.
    if (!at || !at->Enabled()) ThrowUnexpected("PopUp", "no enabled item " + *a.path);
    if (slash == std::string::npos) break;
    rest = rest.substr(slash + 1);
    level = at.get();
  }
  return at;
}

void InstallPrintSeam() {
  // A machine without a printer (Expect::NoPrinter) answers as the real
  // layer does there: no page setup and no print dialog where none can be
  // shown, no job without the dialog; nothing asked, nothing recorded.
  SetPageSetupHook([](PrinterSetup& setup) {
    if (testing::S().noPrintDialog) return false;
    // Copied before the answer runs, so the record shows the setup as the program passed it in.
    testing::S().recordedPageSetups.push_back(setup);
    auto& q = testing::S().pageSetups;
    if (q.empty()) ThrowUnexpected("PageSetupDialog", "page setup dialog");
    // Moved out and popped before the call, so the answer can queue further expectations without
    // disturbing itself.
    std::function<bool(PrinterSetup&)> answer = std::move(q.front());
    q.pop_front();
    return answer(setup);
  });
  SetPrintAvailableHook([](bool withDialog) {
    return withDialog ? !testing::S().noPrintDialog : !testing::S().noPrinter;
  });
  SetPrintHook([](PrinterSetup& setup, bool withDialog) -> Ref<Graphics> {
    if (withDialog ? testing::S().noPrintDialog : testing::S().noPrinter) return nullptr;
    auto& q = testing::S().prints;
    if (q.empty()) ThrowUnexpected(withDialog ? "OpenPrinterDialog" : "OpenPrinter", "print job");
    const testing::PrintAnswer a = q.front();
    q.pop_front();
    // A cancelled job is recorded as well, with an empty path.
    testing::S().recordedPrints.push_back({withDialog, setup, a.path.value_or(String())});
    if (!a.path) return nullptr;
    return OpenPdfPrinter(setup, *a.path, a.first, a.last, a.copies);
  });
}

}  // namespace detail
}  // namespace fw
