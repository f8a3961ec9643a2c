// cntBuilder_Toolbar: the tool column at the left edge of the design
// surface: seven toggle picture buttons (control set cmdTool, index = tool
// number: 0 select, 1 text, 2 rectangle, 3 line, 4 oval, 5 check box,
// 6 image) of which exactly one is pressed. A click presses its button,
// releases the others and raises onBtnClicked with the tool number (also
// when it was pressed already). Opening presses tool 0 and raises
// onBtnClicked(0) once. setButtonState presses one tool's button without an
// event; a number outside 0 to 6 releases all.
//
// Pictures: the program's own (selectIcon.jpg, texture1.tif, rectangl.jpg,
// linie1.jpg, ellipse2.jpg, chkbox_Icon.jpg, report_image_add.bmp with
// report_image_add_mask.bmp); a missing one is replaced by a drawn
// placeholder so the button still shows.
//
// Form kind "cntBuilder_Toolbar" (registered by the design surface).
#pragma once

#include <cstdint>

#include "fw/ContainerControl.h"
#include "fw/Event.h"

class CQGGrid_PictButton;
namespace fw {
class Graphics;
class Picture;
}

class cntBuilder_Toolbar : public fw::ContainerControl {
 public:
  cntBuilder_Toolbar();
  ~cntBuilder_Toolbar() override;

  static constexpr int kTools = 7;

  // The member with that index; nullptr outside 0 to 6.
  CQGGrid_PictButton* cmdTool(int index) const;
  void setButtonState(std::int32_t tool);

  fw::Event<void(cntBuilder_Toolbar&, std::int32_t tool)> onBtnClicked;

  void cmdTool_Open(CQGGrid_PictButton& sender);
  void cmdTool_Action(CQGGrid_PictButton& sender);
  void Toolbar_Paint(fw::ContainerControl& sender, fw::Graphics& g);

  // Help tag of a tool ("" outside 0 to 6).
  static fw::String ToolHelpTag(int tool);
  // The picture of a tool's button (its stand-in when the program lacks
  // it; nil outside 0 to 6).
  static fw::Ref<fw::Picture> ToolPicture(int tool);
};
