// Drag and drop: DragItem (what a drag carries, and a drag started from a
// control) and DropTarget (the side of a control that takes drops).
//
// A DragItem holds one or more items; the accessors read the current one
// (the first until NextItem moves on). An item carries any of a picture, a
// file and a text.
//
// Drops: a control kind that can take drops derives from DropTarget as well
// (ImageWell does). Nothing is accepted until the program says what:
// AcceptPictureDrop (picture data), AcceptFileDrop (files of the given
// types, matched by extension) and AcceptTextDrop, usually in the control's
// Open. A drag that brings nothing accepted never reaches the handlers; of
// a drag that brings something, only the accepted items are handed on (a
// picture only to a picture taker, only the files of the accepted types).
// Then DragEnter (true refuses the drag), DragOver while it moves (true
// refuses a drop at that point), DragExit when it leaves without a drop, and
// DropObject for the drop. Coordinates are control-local; `action` is one of
// the DragItem::Action values the drag proposes.
//
// Starting a drag: make a DragItem over a rectangle of the source control
// (in the coordinates of the control's parent, as its Left and Top), give it
// what it carries and call Drag, which returns when the drag has ended, with
// the action the target took (ActionNone when nothing took it). A file item
// goes out as a file URL, a picture as image data, a text as plain text.
// Under the test seam a drag is a modal request: Expect::DragTo or
// Expect::DragCancelled answers it (fw/testing_dragdrop.h).
//
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "fw/Event.h"
#include "fw/FileType.h"
#include "fw/Object.h"
#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class FolderItem;
class RectControl;

class DragItem : public Object {
 public:
  enum Action { ActionNone = 0, ActionCopy = 1, ActionMove = 2, ActionLink = 3 };

  // An empty item (one item with nothing in it), as drops deliver them.
  DragItem();
  // A drag from `source` over (left, top, width, height); `dragPicture`
  // shows while dragging (nil: the layer's plain frame).
  DragItem(RectControl& source, int left, int top, int width, int height, Ref<fw::Picture> dragPicture = nullptr);
  ~DragItem() override;

  // The current item.
  bool PictureAvailable() const;
  Ref<fw::Picture> Picture() const;
  void SetPicture(Ref<fw::Picture> p);
  bool FolderItemAvailable() const;
  Ref<fw::FolderItem> FolderItem() const;
  void SetFolderItem(Ref<fw::FolderItem> f);
  bool TextAvailable() const;
  String Text() const;
  void SetText(const String& text);

  // Items: a new empty item at the end becomes the current one.
  void AddItem();
  int ItemCount() const;
  // Moves to the next item; false (and no move) at the last.
  bool NextItem();
  // Back to the first item.
  void Rewind();

  // The drag's source, rectangle and picture (nil source: a drop from
  // outside the program).
  RectControl* Source() const;
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  Ref<fw::Picture> DragPicture() const;

  // Starts the drag (see above); returns the action taken.
  int Drag();

  struct Entry {
    Ref<fw::Picture> picture;
    Ref<fw::FolderItem> file;
    String text;
    bool hasText = false;
  };
  const std::vector<Entry>& Entries() const { return items_; }

 private:
  std::vector<Entry> items_;
  std::size_t current_ = 0;
  std::weak_ptr<Object> sourceRef_;
  RectControl* source_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Ref<fw::Picture> dragPicture_;
};

class DropTarget {
 public:
  DropTarget();
  virtual ~DropTarget();
  DropTarget(const DropTarget&) = delete;
  DropTarget& operator=(const DropTarget&) = delete;

  // What the control takes; each call adds to what it took before.
  void AcceptPictureDrop();
  void AcceptFileDrop(Ref<FileType> type);
  // Every type of a set; or, as text, the names of types known to the
  // layer's file dialogs (RegisterFileType), ";"-separated: "image/jpeg;image/png;".
  void AcceptFileDrop(const FileTypeSet& types);
  void AcceptFileDrop(const String& typeNames);
  void AcceptTextDrop();
  bool AcceptsPictures() const { return pictures_; }
  bool AcceptsText() const { return text_; }
  bool AcceptsAnyFile() const { return !fileTypes_.empty(); }
  // Whether a file of that name is of an accepted type.
  bool AcceptsFile(const String& fileName) const;
  bool AcceptsDrops() const { return pictures_ || text_ || !fileTypes_.empty(); }

  // True refuses the drag (DragEnter) or a drop at that point (DragOver).
  Event<bool(RectControl&, DragItem& item, int action)> DragEnter;
  Event<bool(RectControl&, int x, int y, DragItem& item, int action)> DragOver;
  Event<void(RectControl&)> DragExit;
  Event<void(RectControl&, DragItem& item, int action)> DropObject;

  virtual bool Event_DragEnter(DragItem& item, int action);
  virtual bool Event_DragOver(int x, int y, DragItem& item, int action);
  virtual void Event_DragExit();
  virtual void Event_DropObject(DragItem& item, int action);

 private:
  void Changed();
  bool pictures_ = false;
  bool text_ = false;
  std::vector<Ref<FileType>> fileTypes_;
};

}  // namespace fw
