/*
 * Builds a column of picture buttons in which one index ties everything together: it is the row in
 * the tool table, the control's index in the set and the number passed to the listeners. The
 * constructor hands the control and handler tables to the form builder. Each button then takes its
 * pictures and help tag from the table in its Open handler, and Action updates the pressed state
 * before it raises the event. No pressed index is stored; the buttons' own values are the state.
 */
#include "designer/cntBuilder_Toolbar.h"

#include "controls/CQGGrid_PictButton.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/SystemColors.h"

namespace {

struct Tool {
  const char* help;
  const char* picture;
  const char* mask;  // nullptr: the picture is its own mask
};
// The row position is the tool number. A new tool needs kTools, a row here and a TOOL_ROW in
// kControls changed together.
constexpr Tool kToolTable[cntBuilder_Toolbar::kTools] = {
    {"Elemente auswählen...", "selectIcon.jpg", nullptr},
    {"Text hinzufügen...", "texture1.tif", nullptr},
    {"Rechteck hinzufügen...", "rectangl.jpg", nullptr},
    {"Linie hinzufügen...", "linie1.jpg", nullptr},
    {"Kreis hinzufügen...", "ellipse2.jpg", nullptr},
    {"Checkbox hinzufügen...", "chkbox_Icon.jpg", nullptr},
    {"Bild hinzufügen...", "report_image_add.bmp", "report_image_add_mask.bmp"},
};

// Tops are 30 apart and buttons 25 high, so 5 stay free between them; the last starts at 6 + 30 *
// 6 = 186 and ends at 211.
#define TOOL_ROW(i)                                                                            \
  fw::ControlSpec {                                                                            \
    "cmdTool", i, "CQGGrid_PictButton", nullptr, 0, 5, 6 + 30 * (i), 32, 25, "", i, nullptr, { \
      {"ButtonType", 1}, {"AcceptFocus", false}, { "Transparent", true }                       \
    }                                                                                          \
  }
const fw::ControlSpec kControls[] = {TOOL_ROW(0), TOOL_ROW(1), TOOL_ROW(2), TOOL_ROW(3),
                                     TOOL_ROW(4), TOOL_ROW(5), TOOL_ROW(6)};
#undef TOOL_ROW

const fw::HandlerSpec kHandlers[] = {
    FW_ON(cmdTool, Open, &cntBuilder_Toolbar::cmdTool_Open),
    FW_ON(cmdTool, Action, &cntBuilder_Toolbar::cmdTool_Action),
    FW_ON_SELF(Paint, &cntBuilder_Toolbar::Toolbar_Paint),
};

// A plain stand-in for a picture the program does not ship: a grey frame
// with the tool's number of dots, so the buttons stay told apart.
fw::Ref<fw::Picture> Placeholder(int tool) {
  auto p = fw::New<fw::Picture>(16, 16, 32);
  fw::Ref<fw::Graphics> g = p->Graphics();
  g->SetForeColor(fw::Color::RGB(90, 90, 90));
  g->DrawRect(1, 1, 14, 14);
  // Three dots to a row, 4 pixels apart: tool 4 gets dots at x 3, 7 and 11 with y 4, then one at
  // 3, 8. Tool 0 shows the bare frame.
  for (int k = 0; k < tool; ++k) g->FillRect(3 + (k % 3) * 4, 4 + (k / 3) * 4, 2, 2);
  return p;
}

fw::Ref<fw::Picture> LoadPicture(const char* name, int tool) {
  fw::Ref<fw::Picture> p = fw::Picture::FromResource(name);
  return p ? p : Placeholder(tool);
}

}  // namespace

cntBuilder_Toolbar::cntBuilder_Toolbar() {
  SetDesignSize(43, 300);
  SetTransparent(true);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntBuilder_Toolbar::~cntBuilder_Toolbar() = default;

fw::String cntBuilder_Toolbar::ToolHelpTag(int tool) {
  return tool >= 0 && tool < kTools ? fw::String(kToolTable[tool].help) : fw::String();
}

fw::Ref<fw::Picture> cntBuilder_Toolbar::ToolPicture(int tool) {
  if (tool < 0 || tool >= kTools) return nullptr;
  return LoadPicture(kToolTable[tool].picture, tool);
}

// Also nullptr when the control found is not a picture button, so callers test the result.
CQGGrid_PictButton* cntBuilder_Toolbar::cmdTool(int index) const {
  if (index < 0 || index >= kTools) return nullptr;
  return dynamic_cast<CQGGrid_PictButton*>(FindControl("cmdTool", index));
}

void cntBuilder_Toolbar::cmdTool_Open(CQGGrid_PictButton& sender) {
  const int i = sender.Index();
  if (i < 0 || i >= kTools) return;
  const Tool& t = kToolTable[i];
  sender.normalPict = LoadPicture(t.picture, i);
  // Needs normalPict set first, since a tool without a mask reuses that same picture.
  sender.normalPictMask = t.mask ? LoadPicture(t.mask, i) : sender.normalPict;
  sender.SetHelpTag(t.help);
  // Comes last, so the button is fully set up before the press raises the event.
  if (i == 0) sender.Push();
}

void cntBuilder_Toolbar::cmdTool_Action(CQGGrid_PictButton& sender) {
  const int i = sender.Index();
  // Set before the event, so a listener already sees the new state and may change it again.
  setButtonState(i);
  onBtnClicked(*this, i);
}

void cntBuilder_Toolbar::setButtonState(std::int32_t tool) {
  for (int i = 0; i < kTools; ++i)
    if (CQGGrid_PictButton* b = cmdTool(i)) b->SetValue(i == tool);
}

void cntBuilder_Toolbar::Toolbar_Paint(fw::ContainerControl&, fw::Graphics& g) {
  g.SetForeColor(fw::DarkTingeColor());
  g.DrawRect(0, 0, g.Width(), g.Height());
}
