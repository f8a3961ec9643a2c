/*
 * Lets the user edit one condition text in a modal window whose single instance is reused. The
 * caller sets Text and Domain before Execute, Load copies Text into the field, and only OK writes
 * it back, so comparing Text before and after tells whether anything changed. The help button
 * folds a hint in and out by changing the window height.
 */
#include "designer/dlgBuilder_ConditionEdit.h"

#include <string>
#include <utility>
#include <vector>

#include "controls/CNamedValues.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/DialogRoutines.h"
#include "controls/btnPushButton.h"
#include "controls/edtField.h"
#include "controls/labDescription.h"
#include "designer/dlgChoice_Felder.h"
#include "fw/Color.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/Text.h"

namespace {

// The buttons hang on the bottom edge, their tops 44 above it (248 - 204). At height 92 they
// therefore stand at 48, just below the field, which ends at 36, and exactly where the hint
// begins: the hint must be hidden while folded.
constexpr int kFoldedHeight = 92;
constexpr int kUnfoldedHeight = 248;

const fw::ControlSpec kControls[] = {
    {"btnCancel", -1, "btnPushButton", nullptr, 0, 400, 204, 80, 24, "B", 5, "Untitled", {{"Cancel", true}}},
    {"btnOK", -1, "btnPushButton", nullptr, 0, 308, 204, 80, 24, "B", 4, "Untitled", {{"Default", true}}},
    {"btnAction", -1, "btnPushButton", nullptr, 0, 20, 204, 115, 24, "B", 3, "&Feld einfügen", {}},
    {"edtField1", -1, "edtField", nullptr, 0, 20, 14, 433, 22, "", 0, nullptr, {}},
    {"CQGGrid_PictButton1", -1, "CQGGrid_PictButton", nullptr, 0, 458, 14, 22, 22, "", 1, nullptr, {}},
    {"labHint", -1, "labDescription", nullptr, 0, 20, 48, 460, 144, "", 2, nullptr,
     {{"Multiline", true}, {"Selectable", false}}},
};

using D = dlgBuilder_ConditionEdit;
const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnCancel, Action, &D::btnCancel_Action),
    FW_ON(btnOK, Action, &D::btnOK_Action),
    FW_ON(btnAction, Action, &D::btnAction_Action),
    FW_ON(edtField1, OnGetNextFocusControl, &D::edtField1_OnGetNextFocusControl),
    FW_ON(CQGGrid_PictButton1, Open, &D::CQGGrid_PictButton1_Open),
    FW_ON(CQGGrid_PictButton1, Action, &D::CQGGrid_PictButton1_Action),
};

// The hint, "#10#13" marking each line break.
constexpr const char* kHint =
    "Definieren sie eine Bedingung.#10#13"
    "\"richtig\" ist: \"1\", \"true\" or \"ja\"#10#13"
    "\"falsch\" ist: \"0\", \"false\" or \"nein\"#10#13"
    "#10#13"
    "Formeln wie diese werden aufgelöst:#10#13"
    "[feldname]=QVReport (true, wenn das Feld ist: QVReport)#10#13"
    "[feldname]=QVReport;Skolvia;Meran (true, wenn das Feld ist: QVReport OR Skolvia OR Meran)#10#13"
    "#10#13"
    "#10#13"
    "Folgende Vergleiche werden unterstützt:#10#13"
    "=, !=, <, >, <>, >=, <=";

// The button pictures, loaded once and kept for the run.
const fw::Ref<fw::Picture>& KeptPicture(const char* name) {
  static std::vector<std::pair<std::string, fw::Ref<fw::Picture>>> kept;
  for (const auto& [n, p] : kept)
    if (n == name) return p;
  kept.emplace_back(name, fw::Picture::FromResource(name));
  // The reference points into the vector and holds only until a later call adds a picture, so
  // callers copy it at once.
  return kept.back().second;
}

}  // namespace

D::dlgBuilder_ConditionEdit() {
  SetTitle("Untitled");
  SetWidth(500);
  // The control positions are laid out for the unfolded height, so the window is built at it and
  // folded later, in Load.
  SetHeight(kUnfoldedHeight);
  SetFrame(1);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers, false);
  labHint().SetTextColor(fw::Color::RGB(0x80, 0x80, 0x80));
}

D::~dlgBuilder_ConditionEdit() = default;

btnPushButton& D::btnCancel() const { return Get<btnPushButton>("btnCancel"); }
btnPushButton& D::btnOK() const { return Get<btnPushButton>("btnOK"); }
btnPushButton& D::btnAction() const { return Get<btnPushButton>("btnAction"); }
edtField& D::edtField1() const { return Get<edtField>("edtField1"); }
CQGGrid_PictButton& D::CQGGrid_PictButton1() const { return Get<CQGGrid_PictButton>("CQGGrid_PictButton1"); }
labDescription& D::labHint() const { return Get<labDescription>("labHint"); }

D& D::Instance() { return fw::Shared<dlgBuilder_ConditionEdit>(); }

bool D::Execute(const fw::String& title, fw::Window* parent) {
  D& dlg = Instance();
  fw::Ref<fw::Object> keep = dlg.SharedFromThis();
  // DialogResult is shared, so a dialog run from within another must hand back the caller's value,
  // on an error as well.
  const std::int32_t callersResult = DialogResult;
  const fw::String before = Text;
  dlg.SetTitle(title);
  dlg.esDomain = Domain;
  dlg.btnAction().SetEnabled(!Domain.IsEmpty() && !(Domain == "none"));
  try {
    ShowDialog(&dlg, 0, parent);
  } catch (...) {
    DialogResult = callersResult;
    throw;
  }
  // Letter case alone is no change (String's comparison ignores it).
  const bool changed = DialogResult >= 1 && !(Text == before);
  DialogResult = callersResult;
  return changed;
}

std::int32_t D::Load() {
  initWindow();
  edtField1().SetText(Text);
  return 0;
}

void D::initWindow() {
  // The instance is reused, so the hint may still be open from the last run.
  ebHintShow = false;
  ShowHint();
  btnAction().SetVisible(false);
  labHint().SetText(fw::ReplaceAllExact(kHint, "#10#13", fw::EndOfLine));
}

// The order differs by direction: grow before showing, hide before shrinking, so the hint is not
// visible in a window too low for it.
void D::ShowHint() {
  if (ebHintShow) {
    SetHeight(kUnfoldedHeight);
    labHint().SetVisible(true);
  } else {
    labHint().SetVisible(false);
    SetHeight(kFoldedHeight);
  }
}

void D::CQGGrid_PictButton1_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = KeptPicture("picBtnHelp.bmp");
  sender.normalPictMask = KeptPicture("picBtnHelp_mask.bmp");
}

void D::CQGGrid_PictButton1_Action(CQGGrid_PictButton&) {
  ebHintShow = !ebHintShow;
  ShowHint();
}

fw::RectControl* D::edtField1_OnGetNextFocusControl(edtField&) { return &btnAction(); }

void D::btnOK_Action(fw::PushButton&) {
  DialogResult = 1;
  // Execute compares Text once the dialog has ended, so it must be stored before Close.
  // DialogValues is optional and gets the same text under "text".
  Text = edtField1().Text();
  if (DialogValues) DialogValues->Change("text", fw::Variant(Text), true);
  Close();
}

// Text stays untouched, so Execute finds no difference and returns false.
void D::btnCancel_Action(fw::PushButton&) { Close(); }

void D::btnAction_Action(fw::PushButton&) {
  const fw::String field = ChooseDomainField(esDomain, this);
  // The chosen field goes in at the selection and reaches Text only with OK; an empty choice
  // leaves the condition as it was.
  if (!field.IsEmpty()) edtField1().SetSelText(field);
  edtField1().SetFocus();
}
