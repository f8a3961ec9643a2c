// The client and article pictures through the real paths: JPEG, PNG and
// TIFF files made here, dropped on the wells and chosen from their context
// menu; picture data dropped; a file that is no picture leaving the well as
// it was; Backspace and "Bild entfernen"; the article well dragged out onto
// the client well; the client's picture stored JPEG-encoded and shown again.
#include <fstream>

#include "controls/ImageWellex.h"
#include "data/FormBinding.h"
#include "documents_view_fixture.h"
#include "fw/DragItem.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/testing_dragdrop.h"

namespace doctest {
namespace {

const fw::Color kBlue = fw::Color::RGB(0x20, 0x40, 0xC0);
const fw::Color kGreen = fw::Color::RGB(0x10, 0xA0, 0x30);

class Pictures : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    View().ViewPanel().SetEnabled(true);
    // Both pages shown once, so both wells have their widgets; the client
    // page stays in front.
    View().ViewPanel().SetValue(3);
    View().Panelartikel().SetValue(3);
    fw::testing::ProcessEvents();
    View().ViewPanel().SetValue(2);
    View().PanelClient().SetValue(1);
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    Expect::ClearDrags();
    ViewTest::TearDown();
  }
  ImageWellex& Client() const { return Get<ImageWellex>("Pics1"); }
  ImageWellex& Article() const { return Get<ImageWellex>("Pics"); }

  // A picture file of one colour, written through the layer.
  std::string MakeFile(const std::string& name, int w, int h, fw::Picture::Format format, fw::Color c = kBlue) {
    auto pic = fw::New<fw::Picture>(w, h, 32);
    pic->Graphics()->SetForeColor(c);
    pic->Graphics()->FillRect(0, 0, w, h);
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(pic->Save(String(path), format));
    return path;
  }
  std::string MakeText(const std::string& name) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path) << "no picture at all";
    return path;
  }
  static fw::DragItem FileDrag(const std::string& path) {
    fw::DragItem item;
    item.SetFolderItem(fw::New<fw::FolderItem>(String(path)));
    return item;
  }
};

TEST_F(Pictures, DroppedFilesOfEachTypeShowFittedIntoTheWell) {
  struct Case {
    const char* name;
    fw::Picture::Format format;
    int w, h;
  };
  for (const Case& c : {Case{"small.jpg", fw::Picture::Format::JPEG, 120, 80},
                        Case{"wide.png", fw::Picture::Format::PNG, 600, 300},
                        Case{"tall.tiff", fw::Picture::Format::TIFF, 200, 500}}) {
    SCOPED_TRACE(c.name);
    Client().DelPicture();
    const std::string path = MakeFile(c.name, c.w, c.h, c.format);
    EXPECT_EQ(Sim::Drop(Client(), 20, 20, FileDrag(path)), fw::DragItem::ActionCopy);
    fw::Ref<fw::Picture> shown = Client().Image();
    ASSERT_TRUE(shown);
    EXPECT_LE(shown->Width(), Client().Width());
    EXPECT_LE(shown->Height(), Client().Height());
    if (c.w <= Client().Width() && c.h <= Client().Height()) EXPECT_EQ(shown->Width(), c.w);
    else EXPECT_TRUE(shown->Width() == Client().Width() || shown->Height() == Client().Height());
    const fw::Color mid = shown->Pixel(shown->Width() / 2, shown->Height() / 2);
    EXPECT_NEAR(mid.Blue(), 0xC0, 12);
    EXPECT_EQ(Client().GivenPicture()->Width(), c.w);
  }
}

TEST_F(Pictures, WhatIsNoPictureLeavesTheWellAsItWas) {
  ASSERT_EQ(Sim::Drop(Article(), 5, 5, FileDrag(MakeFile("first.png", 40, 30, fw::Picture::Format::PNG))),
            fw::DragItem::ActionCopy);
  fw::Ref<fw::Picture> before = Article().Image();
  ASSERT_TRUE(before);
  // A text file is refused by the well; a text file named .jpg is taken and
  // gives no picture; so does a picture over the read limit.
  EXPECT_EQ(Sim::Drop(Article(), 5, 5, FileDrag(MakeText("note.txt"))), fw::DragItem::ActionNone);
  EXPECT_EQ(Sim::Drop(Article(), 5, 5, FileDrag(MakeText("fake.jpg"))), fw::DragItem::ActionCopy);
  const std::string big = MakeFile("big.png", 300, 300, fw::Picture::Format::PNG);
  fw::Picture::SetReadLimit(100 * 100 * 4);
  EXPECT_EQ(Sim::Drop(Article(), 5, 5, FileDrag(big)), fw::DragItem::ActionCopy);
  fw::Picture::SetReadLimit(0);
  EXPECT_EQ(Article().Image(), before);
}

TEST_F(Pictures, PictureDataIsTakenAtItsFullSize) {
  auto pic = fw::New<fw::Picture>(500, 400, 32);
  pic->Graphics()->SetForeColor(kGreen);
  pic->Graphics()->FillRect(0, 0, 500, 400);
  fw::DragItem item;
  item.SetPicture(pic);
  ASSERT_EQ(Sim::Drop(Client(), 5, 5, item), fw::DragItem::ActionCopy);
  ASSERT_TRUE(Client().Image());
  EXPECT_EQ(Client().Image()->Width(), 500);
  EXPECT_EQ(Client().Image()->Pixel(250, 200), kGreen);
}

TEST_F(Pictures, BackspaceAndTheContextMenuRemoveOrInsert) {
  const std::string jpg = MakeFile("chosen.jpeg", 100, 60, fw::Picture::Format::JPEG);
  // "Bild einfügen": the file dialog starts in Documents with the image types.
  Expect::PopUp("Bild einfügen");
  Expect::OpenFile(String(jpg));
  Sim::ContextClick(Client(), 10, 10);
  ASSERT_TRUE(Client().Image());
  EXPECT_EQ(Client().Image()->Width(), 100);
  const auto& menu = fw::testing::Recorded::PopUps().back();
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].path.Utf8(), "Bild einfügen");
  EXPECT_TRUE(menu[1].separator);
  EXPECT_EQ(menu[2].path.Utf8(), "Bild entfernen");
  const auto& dialog = fw::testing::Recorded::FileDialogs().back();
  EXPECT_EQ(dialog.title.Utf8(), "Bilddatei auswählen");
  EXPECT_EQ(dialog.filter.Utf8(), "image/jpeg;image/png;image/x-tiff;");
  EXPECT_EQ(fw::testing::Recorded::Drags().size(), 0u);  // a contextual click drags nothing

  fw::Ref<fw::Picture> shown = Client().Image();
  // A cancelled dialog, then a dismissed menu: nothing changes.
  Expect::PopUp("Bild einfügen");
  Expect::OpenFile(nullptr);
  Sim::ContextClick(Client(), 10, 10);
  EXPECT_EQ(Client().Image(), shown);
  Expect::DismissPopUp();
  Sim::ContextClick(Client(), 10, 10);
  EXPECT_EQ(Client().Image(), shown);

  Expect::PopUp("Bild entfernen");
  Sim::ContextClick(Client(), 10, 10);
  EXPECT_FALSE(Client().Image());

  // Backspace typed into the well (it takes the focus) removes its picture;
  // other keys do nothing.
  View().ViewPanel().SetValue(3);
  fw::testing::ProcessEvents();
  Article().DrawPicture(fw::Picture::Open(String(jpg)));
  ASSERT_TRUE(Article().Image());
  Sim::Key(Article(), "a");
  EXPECT_TRUE(Article().HasFocus());
  EXPECT_TRUE(Article().Image());
  Sim::Key(Article(), fw::Chr(8));
  EXPECT_FALSE(Article().Image());
  // A press on an empty well starts no drag.
  Sim::Click(Article(), 20, 20);
  EXPECT_TRUE(fw::testing::Recorded::Drags().empty());
}

TEST_F(Pictures, TheArticleWellDragsItsPictureOut) {
  Article().DrawPicture(fw::Picture::Open(String(MakeFile("a.png", 60, 50, fw::Picture::Format::PNG, kGreen))));
  Expect::DragTo(Client(), 30, 30);
  Sim::Click(Article(), 10, 10);
  ASSERT_EQ(fw::testing::Recorded::Drags().size(), 1u);
  const fw::testing::RecordedDrag& drag = fw::testing::Recorded::Drags()[0];
  EXPECT_EQ(drag.source.Utf8(), "Pics");
  EXPECT_EQ(drag.width, Article().Width());
  EXPECT_EQ(drag.height, Article().Height());
  EXPECT_FALSE(drag.dragPicture);
  EXPECT_EQ(drag.action, fw::DragItem::ActionCopy);
  ASSERT_TRUE(Client().Image());
  EXPECT_EQ(Client().Image()->Width(), 60);
  EXPECT_EQ(Client().Image()->Pixel(30, 25), kGreen);

  // The client well's drag shows its picture and carries none.
  Expect::DragTo(Article(), 5, 5);
  Sim::Click(Client(), 10, 10);
  ASSERT_EQ(fw::testing::Recorded::Drags().size(), 2u);
  EXPECT_TRUE(fw::testing::Recorded::Drags()[1].dragPicture);
  EXPECT_EQ(fw::testing::Recorded::Drags()[1].action, fw::DragItem::ActionNone);
}

TEST_F(Pictures, TheClientsPictureIsStoredAsJpegAndShownAgain) {
  const String id = "7";
  ASSERT_TRUE(AutoLoadForm("03", "Clients", id, View()));
  ASSERT_EQ(Sim::Drop(Client(), 5, 5, FileDrag(MakeFile("face.tif", 80, 60, fw::Picture::Format::TIFF))),
            fw::DragItem::ActionCopy);
  ASSERT_EQ(AutoSaveForm("03", "Clients", id, View()).Utf8(), "7");
  EXPECT_EQ(Shell("SELECT hex(substr(Pic, 1, 3)) FROM Clients WHERE ID = 7"), "FFD8FF");
  fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect("SELECT Pic FROM Clients WHERE ID = 7");
  ASSERT_TRUE(rs && !rs->EOF());
  fw::Ref<fw::Picture> stored = fw::Picture::FromData(rs->Field("Pic")->BlobValue());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Width(), 80);
  EXPECT_EQ(stored->Height(), 60);
  // Shown again after the form was cleared.
  ClearForm("03", View());
  EXPECT_FALSE(Client().Image());
  ASSERT_TRUE(AutoLoadForm("03", "Clients", id, View()));
  ASSERT_TRUE(Client().Image());
  EXPECT_EQ(Client().Image()->Width(), 80);
  // "Bild entfernen" and saving leaves the client without a picture.
  Expect::PopUp("Bild entfernen");
  Sim::ContextClick(Client(), 10, 10);
  AutoSaveForm("03", "Clients", id, View());
  EXPECT_EQ(Shell("SELECT length(coalesce(Pic, '')) FROM Clients WHERE ID = 7"), "0");
}

}  // namespace
}  // namespace doctest
