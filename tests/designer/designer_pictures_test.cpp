// Every named picture of the report designer ships in share/images and
// loads: the toolbar's pictures (32 points shown, 24 kept) and the small
// buttons' pictures with their masks.
#include <gtest/gtest.h>

#include "fw/Picture.h"

namespace {

struct Named {
  const char* name;
  int size;  // width and height in pixels
};

const Named kPictures[] = {
    // The designer toolbar.
    {"picCmdFile_32.bmp", 32},
    {"picCmdFile_24.bmp", 24},
    {"picCmdFolderOpen_32.bmp", 32},
    {"picCmdFolderOpen_24.bmp", 24},
    {"picCmdSave_32.bmp", 32},
    {"picCmdSave_24.bmp", 24},
    {"picCmdPrintProperties_32.bmp", 32},
    {"picCmdPrintProperties_24.bmp", 24},
    {"picCmdAdd_32.bmp", 32},
    {"picCmdAdd_24.bmp", 24},
    {"picCmdCopy_32.bmp", 32},
    {"picCmdCopy_24.bmp", 24},
    {"picCmdPaste_32.bmp", 32},
    {"picCmdPaste_24.bmp", 24},
    {"picCmdPrint_32.bmp", 32},
    {"picCmdPrint_241.bmp", 24},
    {"picCmdPrintCurrentPage_32.bmp", 32},
    {"picCmdPrintCurrentPage_241.bmp", 24},
    {"picCmdExit_32.bmp", 32},
    {"picCmdExit_24.bmp", 24},
    // The small buttons of the colour picker and the text and condition
    // editors; the colour picker's picture is its own mask.
    {"popwidget_mask.bmp", 20},
    {"textedit_small.bmp", 20},
    {"textedit_small_mask.bmp", 20},
    {"picBtnFieldInsert.bmp", 20},
    {"picBtnFieldInsert_mask.bmp", 20},
    {"picBtnCondition.bmp", 20},
    {"picBtnCondition_mask.bmp", 20},
    // The property panels' buttons.
    {"picFontBold_B_builder.bmp", 20},
    {"picFontItalic_I_builder.bmp", 20},
    {"picFontUnderline_U_builder.bmp", 20},
    {"picFontAlignLeft_builder.bmp", 20},
    {"picFontAlignCenter_builder.bmp", 20},
    {"picFontAlignRight_builder.bmp", 20},
    {"picBtnTextRotate.bmp", 20},
    {"picTextLineWrap_builder.bmp", 20},
    {"picTextLineWrap_builder_mask.bmp", 20},
    // The designer dialogs' arrow and help buttons.
    {"picCmdUpArrow_16.bmp", 20},
    {"picCmdUpArrow_16_Mask.bmp", 20},
    {"picCmdDownArrow_16.bmp", 20},
    {"picCmdDownArrow_16_Mask.bmp", 20},
    {"picBtnHelp.bmp", 20},
    {"picBtnHelp_mask.bmp", 20},
    // The image panel's browse button and the picture an image shows while
    // it has none of its own.
    {"picCmdFolderOpen_16.bmp", 20},
    {"defaultPict.png", 64},
    // The align buttons of the panel for several elements.
    {"picBtnControlsLeft.bmp", 20},
    {"picBtnControlsLeft_mask.bmp", 20},
    {"picBtnControlsTop.bmp", 20},
    {"picBtnControlsTop_mask.bmp", 20},
};

TEST(DesignerPictures, EveryNamedPictureLoads) {
  for (const Named& p : kPictures) {
    SCOPED_TRACE(p.name);
    fw::Ref<fw::Picture> picture = fw::Picture::FromResource(p.name);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), p.size);
    EXPECT_EQ(picture->Height(), p.size);
  }
}

TEST(DesignerPictures, TheToolbarPicturesAreDrawnOnAClearGround) {
  fw::Ref<fw::Picture> picture = fw::Picture::FromResource("picCmdSave_32.bmp");
  ASSERT_TRUE(picture);
  // A corner is clear, the middle is drawn.
  EXPECT_EQ(picture->RGBSurface()->Pixel(0, 0).Alpha(), 255);
  EXPECT_EQ(picture->RGBSurface()->Pixel(16, 16).Alpha(), 0);
}

}  // namespace
