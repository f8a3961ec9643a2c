/*
 * Lets the user reorder the elements of one report page in a modal list and writes the new order
 * back on OK. Run fills the shared instance and shows it; Load checks the report and page number
 * before LoadData snapshots the page's elements into eoElements and gives each a row. From then on
 * the rows are the working order: the arrow buttons change only the list, and the page keeps its
 * order until btnOk_Action compares the rows with the snapshot.
 */
#include "designer/dlgBuilder_ElementOrder_Edit.h"

#include "controls/CQGGrid_PictButton.h"
#include "controls/DialogRoutines.h"
#include "controls/lstListBox.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/PushButton.h"
#include "reports/CQVRPrintElement.h"
#include "reports/ReportObjects.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"btnOk", -1, "PushButton", nullptr, 0, 112, 370, 80, 24, "", 0, "Untitled", {{"Default", true}}},
    {"btnCancel", -1, "PushButton", nullptr, 0, 20, 370, 80, 24, "", 1, "Untitled", {}},
    {"lstElements", -1, "lstListBox", nullptr, 0, 20, 14, 172, 344, "", 2, nullptr,
     {{"RequiresSelection", true}, {"EnableDragReorder", true}}},
    {"btnUp", -1, "CQGGrid_PictButton", nullptr, 0, 204, 160, 22, 22, "", 3, nullptr, {}},
    {"btnDown", -1, "CQGGrid_PictButton", nullptr, 0, 204, 191, 22, 22, "", 4, nullptr, {}},
};

using D = dlgBuilder_ElementOrder_Edit;
// Dragging a row has no handler here; OK reads the order back from the rows, so a drag needs no
// bookkeeping.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnOk, Action, &D::btnOk_Action),
    FW_ON(btnCancel, Action, &D::btnCancel_Action),
    FW_ON(btnUp, Open, &D::btnUp_Open),
    FW_ON(btnUp, Action, &D::btnUp_Action),
    FW_ON(btnDown, Open, &D::btnDown_Open),
    FW_ON(btnDown, Action, &D::btnDown_Action),
};

// The button pictures, loaded once and kept for the run.
const fw::Ref<fw::Picture>& KeptPicture(const char* name) {
  // The reference returned points into this vector, and a later call with a new name may
  // reallocate it, so callers use the result within the same statement.
  static std::vector<std::pair<std::string, fw::Ref<fw::Picture>>> kept;
  for (const auto& [n, p] : kept)
    if (n == name) return p;
  kept.emplace_back(name, fw::Picture::FromResource(name));
  return kept.back().second;
}

// A row carries its element in the list's own row tag; the list's key
// column (text) holds only the name shown.
fw::Ref<fw::Object> RowElement(const lstListBox& list, int row) {
  return list.fw::Listbox::RowTag(row).ObjectValue();
}

void AddRow(lstListBox& list, const fw::String& name, const fw::Ref<fw::Object>& element, int position) {
  list.Data_Add(name, fw::Variant(name), position);
  // The tag must go on the row just added: with three rows after the insert, position 1 gives row
  // 1, while -1 or 2 gives the last row, 2.
  const int row = position < 0 || position >= list.Data_Count() - 1 ? list.Data_Count() - 1 : position;
  list.fw::Listbox::SetRowTag(row, fw::Variant(element));
}

}  // namespace

D::dlgBuilder_ElementOrder_Edit() {
  SetTitle("Untitled");
  SetWidth(246);
  SetHeight(400);
  SetFrame(1);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers, false);
}

D::~dlgBuilder_ElementOrder_Edit() = default;

D& D::Instance() { return fw::Shared<dlgBuilder_ElementOrder_Edit>(); }

std::int32_t D::Run(const fw::Ref<CQVRReport>& report, std::int32_t pageNumber,
                    const fw::Ref<CQVRPrintElement>& startElement) {
  D& dlg = Instance();
  // This reference keeps the instance alive until Run returns, even if closing the dialog releases
  // it elsewhere.
  fw::Ref<fw::Object> keep = dlg.SharedFromThis();
  dlg.Report = report;
  dlg.PageNumber = pageNumber;
  dlg.Element_Selected_Startup = startElement;
  ShowDialog(&dlg, 0, nullptr);
  return DialogResult;
}

fw::PushButton& D::btnOk() const { return Get<fw::PushButton>("btnOk"); }
fw::PushButton& D::btnCancel() const { return Get<fw::PushButton>("btnCancel"); }
lstListBox& D::lstElements() const { return Get<lstListBox>("lstElements"); }
CQGGrid_PictButton& D::btnUp() const { return Get<CQGGrid_PictButton>("btnUp"); }
CQGGrid_PictButton& D::btnDown() const { return Get<CQGGrid_PictButton>("btnDown"); }

std::int32_t D::Load() {
  if (!Report || PageNumber < 1 || PageNumber > Report->Page_Count()) return -1;
  SetTitle("Elementreihenfolge bearbeiten");
  LoadData();
  return 3;
}

void D::LoadData() {
  eoElements.clear();
  lstListBox& list = lstElements();
  list.Data_Clear();
  fw::Ref<CQVRPage> page = Report->Page_Get(PageNumber);
  if (page) {
    // Elements count from 1; an empty slot gets neither a snapshot entry nor a row, so both
    // sequences start out parallel.
    for (int j = 1; j <= page->Element_Count(); ++j) {
      fw::Ref<fw::Object> element = page->Element(j);
      if (!element) continue;
      eoElements.push_back(element);
      auto named = element.As<CQVRPrintElement>();
      AddRow(list, named ? named->Name : fw::String(), element, -1);
    }
  }
  int row = 0;
  if (Element_Selected_Startup) {
    for (int i = 0; i < list.Data_Count(); ++i)
      if (RowElement(list, i).get() == Element_Selected_Startup.get()) {
        row = i;
        break;
      }
  }
  if (list.Data_Count() > 0) list.Sel_Pos(row);
}

std::vector<fw::Ref<fw::Object>> D::RowElements() const {
  std::vector<fw::Ref<fw::Object>> rows;
  const lstListBox& list = lstElements();
  for (int i = 0; i < list.Data_Count(); ++i) rows.push_back(RowElement(list, i));
  return rows;
}

void D::MoveSelected(int step) {
  lstListBox& list = lstElements();
  const int row = list.ListIndex();
  const int target = row + step;
  // Bounds are tested against the full count, before the deletion: the largest target allowed,
  // count - 1, is then the append position in the shortened list.
  if (row < 0 || target < 0 || target >= list.Data_Count()) return;
  const fw::String caption = list.Data_Caption(row);
  const fw::Ref<fw::Object> element = RowElement(list, row);
  // Caption and element are read first because the row goes away here. Moving A in A, B, C down by
  // 1 leaves B, C, and inserting at 1 gives B, A, C.
  list.Data_Delete(row);
  AddRow(list, caption, element, target);
  list.Sel_Pos(target);
}

void D::btnUp_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = KeptPicture("picCmdUpArrow_16.bmp");
  sender.normalPictMask = KeptPicture("picCmdUpArrow_16_Mask.bmp");
}

void D::btnDown_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = KeptPicture("picCmdDownArrow_16.bmp");
  sender.normalPictMask = KeptPicture("picCmdDownArrow_16_Mask.bmp");
}

void D::btnUp_Action(CQGGrid_PictButton&) { MoveSelected(-1); }
void D::btnDown_Action(CQGGrid_PictButton&) { MoveSelected(1); }

void D::btnOk_Action(fw::PushButton&) {
  const std::vector<fw::Ref<fw::Object>> order = RowElements();
  // Elements are compared by pointer, so equal names cannot hide a swap; the size test also keeps
  // the loop within eoElements.
  bool changed = order.size() != eoElements.size();
  for (std::size_t i = 0; !changed && i < order.size(); ++i) changed = order[i].get() != eoElements[i].get();
  fw::Ref<CQVRPage> page = Report ? Report->Page_Get(PageNumber) : nullptr;
  if (changed && page) {
    page->Elements_Reorder(order);
    // Set only after a reorder, so OK on an unchanged order leaves the result as Cancel does.
    DialogResult = 1;
  }
  Close();
}

void D::btnCancel_Action(fw::PushButton&) { Close(); }
