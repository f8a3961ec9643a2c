// Drag and drop: what a drop target takes (pictures, files of its types,
// text), the order of its events and their refusals, drops through the real
// event path, and drags started from a control under the test seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/DragItem.h"
#include "fw/FileType.h"
#include "fw/FolderItem.h"
#include "fw/FolderItemDialog.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/ImageWell.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dragdrop.h"
#include "support/PngFixture.h"
#include "support/ShownWindowTest.h"
#include "ui/Control_p.h"

namespace {

namespace fs = std::filesystem;
namespace Sim = fw::testing::Sim;
namespace Expect = fw::testing::Expect;

// The form the drag tests run on. Its wells start out differently: "plain" accepts pictures
// through the AcceptPictureDrop property in its table row, while "well" accepts nothing until a
// test calls one of its Accept methods.
class DropWindow : public fw::Window {
 public:
  DropWindow() {
    SetWidth(400);
    SetHeight(300);
    // The property list in the last row lives only as long as the table, so the table is static
    // and does not end with the constructor.
    static const fw::ControlSpec kControls[] = {
        {"well", -1, "ImageWell", nullptr, 0, 10, 10, 120, 100, "", 0, nullptr, {}},
        {"other", -1, "ImageWell", nullptr, 0, 200, 10, 120, 100, "", 1, nullptr, {}},
        {"plain", -1, "ImageWell", nullptr, 0, 10, 150, 120, 100, "", 2, nullptr, {{"AcceptPictureDrop", true}}},
    };
    fw::BuildForm(*this, kControls);
  }
  fw::ImageWell& Well(const char* name) { return Get<fw::ImageWell>(name); }
};

// Wires the four drop events of "well" to a log that the tests compare. events_ holds the order of
// the calls, dropped_ the content of each item handed on, and the two refuse flags decide what the
// enter and over handlers answer. "plain" gets no handlers here.
class DragDrop : public support::ShownWindowTest<DropWindow> {
 protected:
  void SetUp() override {
    ShownWindowTest::SetUp();
    // Incrementing before use gives each test its own folder, dnd1, dnd2 and so on, so files
    // written by one test do not turn up in the next.
    folder_ = fs::path(std::getenv("HOME")) / ("dnd" + std::to_string(++counter_));
    fs::create_directories(folder_);
    png_ = fw::New<fw::FileType>("image/png", ".png");
    // Registered so that a test can name the type as "image/png" in the string form of
    // AcceptFileDrop. png_ keeps the object for the form that takes a type.
    fw::FolderItemDialog::RegisterFileType(png_);
    fw::ImageWell& well = w->Well("well");
    // Returning true refuses the drag. The flag is read at each event, so a test can change the
    // answer between two drops without replacing the handler.
    well.DragEnter = [this](fw::RectControl&, fw::DragItem&, int) {
      events_.push_back("enter");
      return refuseEnter_;
    };
    // The position is logged as the handler receives it: a drop simulated at 20, 30 gives "over
    // 20,30", although the well itself stands at 10, 10 in the window.
    well.DragOver = [this](fw::RectControl&, int x, int y, fw::DragItem&, int) {
      events_.push_back("over " + std::to_string(x) + "," + std::to_string(y));
      return refuseOver_;
    };
    well.DragExit = [this](fw::RectControl&) { events_.push_back("exit"); };
    well.DropObject = [this](fw::RectControl&, fw::DragItem& item, int action) {
      events_.push_back("drop " + std::to_string(action));
      // The item already stands on its first entry when the handler runs, so the body comes before
      // NextItem. Calling NextItem first would skip that entry.
      do {
        Dropped d;
        d.picture = item.PictureAvailable();
        // Name and text are read only when the entry has them; an absent one is recorded as an
        // empty string.
        d.file = item.FolderItemAvailable() ? item.FolderItem()->Name().Utf8() : "";
        d.text = item.TextAvailable() ? item.Text().Utf8() : "";
        dropped_.push_back(d);
      } while (item.NextItem());
    };
  }
  void TearDown() override {
    // An expected drag that a test left unanswered must not answer a drag in a later test.
    Expect::ClearDrags();
    ShownWindowTest::TearDown();
  }
  // Writes the bytes to this test's folder and returns an item for the path. The stream is a
  // temporary, so the file is flushed and closed before the item is made; binary mode keeps PNG
  // bytes unchanged.
  fw::Ref<fw::FolderItem> File(const std::string& name, const std::string& bytes) {
    const fs::path p = folder_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return fw::New<fw::FolderItem>(fw::String(p.string()));
  }

  struct Dropped {
    bool picture = false;
    std::string file, text;
  };
  // Static because googletest makes a new fixture object for each test; a plain member would start
  // at 0 every time.
  static inline int counter_ = 0;
  fs::path folder_;
  fw::Ref<fw::FileType> png_;
  std::vector<std::string> events_;
  std::vector<Dropped> dropped_;
  bool refuseEnter_ = false, refuseOver_ = false;
};

// The drag carries both a picture and text, yet a well that accepts neither does not even get
// DragEnter.
TEST_F(DragDrop, NothingIsTakenUntilTheControlSaysWhat) {
  fw::DragItem item;
  item.SetPicture(fw::New<fw::Picture>(10, 10));
  item.SetText("x");
  EXPECT_EQ(Sim::Drop(w->Well("well"), 5, 5, item), fw::DragItem::ActionNone);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(w->Well("well").AcceptsDrops());
  // The table property takes pictures.
  EXPECT_TRUE(w->Well("plain").AcceptsPictures());
  EXPECT_FALSE(w->Well("plain").AcceptsText());
}

TEST_F(DragDrop, OnlyTheAcceptedPartsOfADragAreHandedOn) {
  fw::ImageWell& well = w->Well("well");
  // The unregistered name and the trailing semicolon do no harm: the png type still counts, and
  // its extension matches in any case.
  well.AcceptFileDrop("image/png;unknown/type;");
  EXPECT_TRUE(well.AcceptsFile("a.PNG"));
  EXPECT_FALSE(well.AcceptsFile("a.jpg"));

  struct Case {
    const char* what;
    std::vector<std::string> files;
    bool picture;
    int action;                // expected
    std::vector<std::string> dropped;  // file names of the items handed on
  };
  const Case cases[] = {
      {"a png file", {"one.png"}, false, fw::DragItem::ActionCopy, {"one.png"}},
      {"a text file", {"note.txt"}, false, fw::DragItem::ActionNone, {}},
      {"a picture to a well that takes files only", {}, true, fw::DragItem::ActionNone, {}},
      {"two png files and a text file", {"a.png", "b.txt", "c.png"}, false, fw::DragItem::ActionCopy, {"a.png", "c.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dropped_.clear();
    fw::DragItem item;
    bool first = true;
    for (const std::string& f : c.files) {
      // A new DragItem already has one entry to fill, so AddItem is called only from the second
      // file on. Three files take two calls.
      if (!first) item.AddItem();
      item.SetFolderItem(File(f, "data"));
      first = false;
    }
    if (c.picture) item.SetPicture(fw::New<fw::Picture>(4, 4));
    // The files contain just "data", so a match rests on the name, not the content. With a.png,
    // b.txt and c.png the drop is still a copy, but the handler walks only two entries.
    EXPECT_EQ(Sim::Drop(well, 20, 30, item), c.action);
    std::vector<std::string> names;
    for (const Dropped& d : dropped_) {
      EXPECT_FALSE(d.picture);
      names.push_back(d.file);
    }
    EXPECT_EQ(names, c.dropped);
  }
}

TEST_F(DragDrop, EventsComeInOrderAndEitherRefusalStopsTheDrop) {
  fw::ImageWell& well = w->Well("well");
  well.AcceptPictureDrop();
  well.AcceptTextDrop();
  fw::DragItem item;
  item.SetPicture(fw::New<fw::Picture>(30, 20));
  item.SetText("hallo");
  EXPECT_EQ(Sim::Drop(well, 20, 30, item), fw::DragItem::ActionCopy);
  EXPECT_EQ(events_, (std::vector<std::string>{"enter", "over 20,30", "drop 1"}));
  // Picture and text were set on the same entry, so they arrive as one record, not two.
  ASSERT_EQ(dropped_.size(), 1u);
  EXPECT_TRUE(dropped_[0].picture);
  EXPECT_EQ(dropped_[0].text, "hallo");

  events_.clear();
  refuseOver_ = true;
  EXPECT_EQ(Sim::Drop(well, 7, 8, item), fw::DragItem::ActionNone);
  // The enter was accepted before the over was refused, so the control is told that the drag has
  // left.
  EXPECT_EQ(events_, (std::vector<std::string>{"enter", "over 7,8", "exit"}));

  events_.clear();
  // refuseOver_ is still true, but the refused enter ends the drag first: neither an over nor an
  // exit follows.
  refuseEnter_ = true;
  EXPECT_EQ(Sim::Drop(well, 7, 8, item), fw::DragItem::ActionNone);
  EXPECT_EQ(events_, (std::vector<std::string>{"enter"}));

  // A disabled control takes nothing and hears nothing.
  events_.clear();
  // Both refusals are lifted so that only the disabled state can explain the silence.
  refuseEnter_ = refuseOver_ = false;
  well.SetEnabled(false);
  EXPECT_EQ(Sim::Drop(well, 7, 8, item), fw::DragItem::ActionNone);
  EXPECT_TRUE(events_.empty());
}

TEST_F(DragDrop, APictureDroppedArrivesWithItsPixels) {
  fw::ImageWell& well = w->Well("plain");
  fw::Ref<fw::Picture> got;
  // Captures the local got by reference, so this handler is good only for drops made within this
  // test body.
  well.DropObject = [&](fw::RectControl&, fw::DragItem& item, int) { got = item.Picture(); };
  auto pic = fw::New<fw::Picture>(12, 9);
  pic->Graphics()->SetForeColor(fw::Color::RGB(0x20, 0x40, 0xC0));
  pic->Graphics()->FillRect(0, 0, 12, 9);
  fw::DragItem item;
  item.SetPicture(pic);
  ASSERT_EQ(Sim::Drop(well, 1, 1, item), fw::DragItem::ActionCopy);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Width(), 12);
  EXPECT_EQ(got->Height(), 9);
  EXPECT_EQ(got->Pixel(5, 5), fw::Color::RGB(0x20, 0x40, 0xC0));
}

TEST_F(DragDrop, ARealDragFromTheSystemIsRoutedTheSameWay) {
  // Qt's own events, as the window system sends them, with a file URL.
  fw::ImageWell& well = w->Well("well");
  well.AcceptFileDrop(png_);
  const fw::Ref<fw::FolderItem> file = File("sys.png", support::MakePng(3, 3, 0));
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(file->NativePath().Utf8()))});
  QWidget* widget = well.Internals().widget.data();
  // The widget exists because the fixture's window has been shown; before that a control has none.
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->acceptDrops());
  // Qt's drag events keep only a pointer to the mime data, so mime has to outlive both of them.
  QDragEnterEvent enter(QPoint(3, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(3, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  ASSERT_EQ(dropped_.size(), 1u);
  EXPECT_EQ(dropped_[0].file, "sys.png");
}

TEST_F(DragDrop, ADragStartedFromAControlIsAnsweredByTheSeam) {
  fw::ImageWell& source = w->Well("plain");
  fw::ImageWell& target = w->Well("well");
  target.AcceptPictureDrop();
  auto pic = fw::New<fw::Picture>(16, 16);

  // Passes the source's own rectangle, which the record must give back: left 10, top 150 and width
  // 120, as in the table row of "plain".
  fw::DragItem drag(source, source.Left(), source.Top(), source.Width(), source.Height(), pic);
  drag.SetPicture(pic);
  // The answer is set up before Drag is called, and one answer serves one call. The target then
  // gets the same events as in a simulated drop.
  Expect::DragTo(target, 11, 12);
  EXPECT_EQ(drag.Drag(), fw::DragItem::ActionCopy);
  EXPECT_EQ(events_, (std::vector<std::string>{"enter", "over 11,12", "drop 1"}));
  ASSERT_EQ(fw::testing::Recorded::Drags().size(), 1u);
  const fw::testing::RecordedDrag& rec = fw::testing::Recorded::Drags()[0];
  EXPECT_EQ(rec.source.Utf8(), "plain");
  EXPECT_EQ(rec.left, 10);
  EXPECT_EQ(rec.top, 150);
  EXPECT_EQ(rec.width, 120);
  EXPECT_TRUE(rec.dragPicture);
  EXPECT_EQ(rec.action, fw::DragItem::ActionCopy);

  // Cancelled: nothing arrives; unanswered: the seam throws.
  events_.clear();
  Expect::DragCancelled();
  EXPECT_EQ(drag.Drag(), fw::DragItem::ActionNone);
  EXPECT_TRUE(events_.empty());
  // The earlier calls have used up both answers, so this third one finds none.
  EXPECT_THROW(drag.Drag(), fw::testing::UnexpectedModal);
}

}  // namespace
