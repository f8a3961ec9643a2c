/*
 * Keeps two states of one text, the field's live content and the committed esText, and tells the
 * owner only when the second changes. Loading through SetText writes both silently; typing touches
 * the field alone until Commit compares the two. The buttons run dialogs with event loops of their
 * own, and ebDialogRunning stops the focus loss they cause from committing half-way. Their results
 * go into the field and esText together before TextChanged is raised, so a handler reading Text
 * sees the new value.
 */
#include "designer/cntTextedit.h"

#include "controls/CQGGrid_PictButton.h"
#include "controls/FocusNavigation.h"
#include "designer/ReportLoader.h"
#include "designer/dlgBuilder_TextEdit.h"
#include "designer/dlgChoice_Felder.h"
#include "designer/edtField_RD.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/Text.h"

namespace {

// The buttons accept no focus, so a click on one leaves the field focused and its live text within
// reach of the click's handler. The accessors find the controls by the names given here.
const fw::ControlSpec kControls[] = {
    {"edtField1", -1, "edtArea_RD", nullptr, 0, 0, 0, 80, 45, "LTRB", 0, nullptr,
     {{"MultiLine", true},
      {"ScrollbarVertical", true},
      {"ScrollbarHorizontal", false},
      {"AcceptTabs", true},
      {"EnterStop", false},
      {"TextFont", "System"},
      {"HideSelection", true}}},
    {"btnTextEdit", -1, "CQGGrid_PictButton", nullptr, 0, 80, 0, 20, 20, "TR", 1, nullptr,
     {{"AcceptFocus", false}, {"Transparent", true}}},
    {"btnFieldInsert", -1, "CQGGrid_PictButton", nullptr, 0, 80, 25, 20, 20, "TR", 2, nullptr,
     {{"AcceptFocus", false}, {"Transparent", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnTextEdit, Open, &cntTextedit::btnTextEdit_Open),
    FW_ON(btnTextEdit, Action, &cntTextedit::btnTextEdit_Action),
    FW_ON(btnFieldInsert, Open, &cntTextedit::btnFieldInsert_Open),
    FW_ON(btnFieldInsert, Action, &cntTextedit::btnFieldInsert_Action),
    FW_ON(edtField1, GotFocus, &cntTextedit::edtField1_GotFocus),
    FW_ON(edtField1, LostFocus, &cntTextedit::edtField1_LostFocus),
    FW_ON(edtField1, OnKeyDown, &cntTextedit::edtField1_OnKeyDown),
    FW_ON(edtField1, TextChange, &cntTextedit::edtField1_TextChange),
    FW_ON_SELF(Activate, &cntTextedit::Event_Activate),
    FW_ON_SELF(Resized, &cntTextedit::Event_Resized),
};

// Marks a dialog of the editor running, also when it ends by an error.
struct DialogScope {
  // The flag's earlier value comes back at the end, not plain false: a scope opened within another
  // leaves the flag true for the outer one.
  explicit DialogScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~DialogScope() { flag_ = before_; }
  bool& flag_;
  bool before_;
};

// The text a new text element starts with.
const char kNewElementText[] = "Textblock";

}  // namespace

cntTextedit::cntTextedit() {
  SetDesignSize(100, 45);
  SetTransparent(true);
  SetAcceptFocus(false);
  SetAcceptTabs(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntTextedit::~cntTextedit() = default;

CQGGrid_PictButton& cntTextedit::btnTextEdit() const { return Get<CQGGrid_PictButton>("btnTextEdit"); }
CQGGrid_PictButton& cntTextedit::btnFieldInsert() const { return Get<CQGGrid_PictButton>("btnFieldInsert"); }
edtArea_RD& cntTextedit::edtField1() const { return Get<edtArea_RD>("edtField1"); }

void cntTextedit::SetDomain(const fw::String& domain) {
  esDomain = domain;
  btnFieldInsert().SetVisible(false);
}

void cntTextedit::SetText(const fw::String& text) {
  edtField1().SetText(text);
  esText = text;
}

void cntTextedit::Commit() {
  const fw::String now = edtField1().Text();
  // Compared exactly, not with ==, which ignores letter case: "total" changed to "Total" is a
  // commit. esText is set before the event, so a further Commit caused by the handler finds
  // nothing new.
  if (StringsEqual(esText, now, 0)) return;
  esText = now;
  TextChanged(*this);
}

void cntTextedit::Event_Open() {
  edtField1().ShowHelptag = false;
  btnFieldInsert().SetVisible(false);
  Open(*this);
}

void cntTextedit::Event_Activate(fw::ContainerControl&) { btnFieldInsert().SetVisible(false); }
void cntTextedit::Event_Resized(fw::ContainerControl&) { btnFieldInsert().SetVisible(false); }

void cntTextedit::Event_GotFocus() {
  edtField1().SelectAll();
  edtField1().SetFocus();
  GotFocus(*this);
}

void cntTextedit::edtField1_GotFocus(fw::RectControl&) { GotFocus(*this); }

// While the editor's own dialog runs, the field loses the focus to it and
// gets it back afterwards: that is no commit point.
void cntTextedit::edtField1_LostFocus(fw::RectControl&) {
  if (!ebDialogRunning) Commit();
}

bool cntTextedit::edtField1_OnKeyDown(edtMemoBox&, const fw::String& key) {
  if (fw::Asc(key) == 9) {
    onKeyDown(*this, key);
    return true;
  }
  // Committed before the key reaches the field, so the new line break itself waits for the next
  // commit point; false lets the key through.
  if (IsEnterKey(&edtField1(), key)) Commit();
  return false;
}

void cntTextedit::edtField1_TextChange(fw::TextEdit&) {}

void cntTextedit::btnTextEdit_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = fw::Picture::FromResource("textedit_small.bmp");
  sender.normalPictMask = fw::Picture::FromResource("textedit_small_mask.bmp");
  sender.ButtonType = 0;
}

void cntTextedit::btnFieldInsert_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = fw::Picture::FromResource("picBtnFieldInsert.bmp");
  sender.normalPictMask = fw::Picture::FromResource("picBtnFieldInsert_mask.bmp");
  sender.ButtonType = 0;
}

void cntTextedit::btnTextEdit_Action(CQGGrid_PictButton&) {
  // The dialog runs an event loop of its own: the editor stays until it ends.
  fw::Ref<fw::Object> keep = SharedFromThis();
  edtArea_RD& field = edtField1();
  // A focused field may hold typing not yet committed, and the dialog starts from that; otherwise
  // the committed text counts. The starting text of a new element is offered as an empty one, so
  // nobody has to delete it first.
  const fw::String source = field.HasFocus() ? field.Text() : esText;
  dlgBuilder_TextEdit::Text = source == kNewElementText ? fw::String() : source;
  dlgBuilder_TextEdit::Writable = true;
  dlgBuilder_TextEdit::Instance().SetDomain(esDomain);
  bool changed = false;
  {
    DialogScope scope(ebDialogRunning);
    changed = dlgBuilder_TextEdit::Execute("Text ändern", Window());
  }
  // Without a change the field keeps its content, and typing not yet committed waits for the next
  // commit point.
  if (!changed) return;
  field.SetText(dlgBuilder_TextEdit::Text);
  esText = dlgBuilder_TextEdit::Text;
  TextChanged(*this);
}

void cntTextedit::btnFieldInsert_Action(CQGGrid_PictButton&) {
  fw::Ref<fw::Object> keep = SharedFromThis();
  edtArea_RD& field = edtField1();
  fw::String placeholder;
  {
    DialogScope scope(ebDialogRunning);
    placeholder = ChooseDomainField(esDomain, Window());
  }
  if (!placeholder.IsEmpty()) {
    // The starting text gives way to the first placeholder instead of staying beside it. Taking
    // the whole field afterwards also commits whatever was typed before the click.
    if (field.Text() == kNewElementText) field.SetText("");
    field.SetSelText(placeholder);
    esText = field.Text();
    TextChanged(*this);
  }
  // Also after a cancelled choice, so typing can go on.
  field.SetFocus();
}

void cntTextedit::btnFieldInsert_HelpTag(const fw::String& text) { btnFieldInsert().SetHelpTag(text); }
void cntTextedit::btnTextEdit_HelpTag(const fw::String& text) { btnTextEdit().SetHelpTag(text); }
void cntTextedit::btnTextEdit_Push() { btnTextEdit().Push(); }
