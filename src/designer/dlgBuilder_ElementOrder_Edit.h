// dlgBuilder_ElementOrder_Edit: "Elementreihenfolge bearbeiten", the modal
// dialog that puts the elements of one page into a new order (the order in
// which the page draws and exports them). Each row of the list carries its
// element itself, shown by name; the arrow buttons (or dragging a row) move
// the selected row. OK applies the rows' order to the page by identity only
// when it differs from the page's order, and then answers DialogResult 1;
// two elements of one name, an element without a name or a name holding
// ";" or "=" are ordered like any other, and no element is lost or doubled.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/infDialog.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Window.h"

class CQGGrid_PictButton;
class CQVRPrintElement;
class CQVRReport;
class lstListBox;
namespace fw {
class PushButton;
}

class dlgBuilder_ElementOrder_Edit : public fw::Window, public infDialog {
 public:
  dlgBuilder_ElementOrder_Edit();
  ~dlgBuilder_ElementOrder_Edit() override;

  static dlgBuilder_ElementOrder_Edit& Instance();
  // Sets the properties on the shared instance, runs it modally and answers
  // DialogResult (1: the page was reordered, else 0).
  static std::int32_t Run(const fw::Ref<CQVRReport>& report, std::int32_t pageNumber,
                          const fw::Ref<CQVRPrintElement>& startElement);

  // The element whose row is selected at the start; none: the first row.
  fw::Ref<CQVRPrintElement> Element_Selected_Startup;
  // The page, counted from 1.
  std::int32_t PageNumber = 0;
  fw::Ref<CQVRReport> Report;

  fw::PushButton& btnOk() const;
  fw::PushButton& btnCancel() const;
  lstListBox& lstElements() const;
  CQGGrid_PictButton& btnUp() const;
  CQGGrid_PictButton& btnDown() const;

  void btnOk_Action(fw::PushButton& sender);
  void btnCancel_Action(fw::PushButton& sender);
  void btnUp_Open(CQGGrid_PictButton& sender);
  void btnUp_Action(CQGGrid_PictButton& sender);
  void btnDown_Open(CQGGrid_PictButton& sender);
  void btnDown_Action(CQGGrid_PictButton& sender);

  // -1 without a report or for a page number outside 1 .. page count.
  std::int32_t Load() override;

 private:
  void LoadData();
  // Moves the selected row by `step` places when it stays in the list.
  void MoveSelected(int step);
  // The rows' elements from the first row to the last.
  std::vector<fw::Ref<fw::Object>> RowElements() const;

  // The page's elements in their order when the dialog loaded.
  std::vector<fw::Ref<fw::Object>> eoElements;
};
