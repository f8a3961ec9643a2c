// Drag and drop: DragItem, the DropTarget side of controls, the routing of
// Qt's drag events to it, starting a drag (QDrag) and the test seam's drops.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <deque>

#include "draw/Picture_p.h"
#include "fw/DragItem.h"
#include "fw/FolderItem.h"
#include "fw/FolderItemDialog.h"
#include "fw/RectControl.h"
#include "fw/Text.h"
#include "fw/testing_dragdrop.h"
#include "ui/Control_p.h"
#include "ui/DragDrop_p.h"
#include "ui/StdControls_p.h"

namespace fw {

// ---- DragItem ------------------------------------------------------------------------

DragItem::DragItem() : items_(1) {}

// Keeps a weak reference beside the raw pointer, because a drag item can outlive the control it
// came from. The list starts with one empty entry, so the accessors below have an entry to work on
// before AddItem is called.
DragItem::DragItem(RectControl& source, int left, int top, int width, int height, Ref<fw::Picture> dragPicture)
    : items_(1),
      sourceRef_(source.weak_from_this()),
      source_(&source),
      left_(left),
      top_(top),
      width_(width),
      height_(height),
      dragPicture_(std::move(dragPicture)) {}

DragItem::~DragItem() = default;

// This and the accessors that follow work on the current item, which AddItem, NextItem and Rewind
// move.
bool DragItem::PictureAvailable() const { return static_cast<bool>(items_[current_].picture); }
Ref<fw::Picture> DragItem::Picture() const { return items_[current_].picture; }
void DragItem::SetPicture(Ref<fw::Picture> p) { items_[current_].picture = std::move(p); }
bool DragItem::FolderItemAvailable() const { return static_cast<bool>(items_[current_].file); }
Ref<fw::FolderItem> DragItem::FolderItem() const { return items_[current_].file; }
void DragItem::SetFolderItem(Ref<fw::FolderItem> f) { items_[current_].file = std::move(f); }
bool DragItem::TextAvailable() const { return items_[current_].hasText; }
String DragItem::Text() const { return items_[current_].text; }
void DragItem::SetText(const String& text) {
  items_[current_].text = text;
  // Kept apart from the text itself, so that an empty string still counts as text being available.
  items_[current_].hasText = true;
}

void DragItem::AddItem() {
  items_.emplace_back();
  // The new item becomes the current one, so the setters called next fill it. Rewind before
  // reading from the start.
  current_ = items_.size() - 1;
}
int DragItem::ItemCount() const { return static_cast<int>(items_.size()); }
bool DragItem::NextItem() {
  // At the last item the position stays where it is. To visit all items, call Rewind, handle the
  // current item, and repeat while this returns true.
  if (current_ + 1 >= items_.size()) return false;
  ++current_;
  return true;
}
void DragItem::Rewind() { current_ = 0; }

// The weak reference decides whether the raw pointer may still be used; nullptr once the control
// is gone.
RectControl* DragItem::Source() const { return sourceRef_.expired() ? nullptr : source_; }
int DragItem::Left() const { return left_; }
int DragItem::Top() const { return top_; }
int DragItem::Width() const { return width_; }
int DragItem::Height() const { return height_; }
Ref<fw::Picture> DragItem::DragPicture() const { return dragPicture_; }

// ---- DropTarget ----------------------------------------------------------------------

DropTarget::DropTarget() = default;
DropTarget::~DropTarget() = default;

void DropTarget::AcceptPictureDrop() {
  pictures_ = true;
  // Each of the Accept functions ends in Changed, so a widget that already exists starts taking
  // drops at once.
  Changed();
}
void DropTarget::AcceptFileDrop(Ref<FileType> type) {
  if (!type) return;
  fileTypes_.push_back(std::move(type));
  Changed();
}
void DropTarget::AcceptFileDrop(const FileTypeSet& types) {
  for (int i = 0; i < types.Count(); ++i) fileTypes_.push_back(types.Item(i));
  Changed();
}
// NthField counts from 1. Blank fields and names without a registered type are skipped, so "a; ;b"
// looks up "a" and "b".
void DropTarget::AcceptFileDrop(const String& typeNames) {
  const int n = static_cast<int>(CountFields(typeNames, ";"));
  for (int i = 1; i <= n; ++i) {
    const String name = Trim(NthField(typeNames, ";", i));
    if (name.IsEmpty()) continue;
    if (Ref<FileType> t = FolderItemDialog::RegisteredFileType(name)) fileTypes_.push_back(t);
  }
  Changed();
}
void DropTarget::AcceptTextDrop() {
  text_ = true;
  Changed();
}

bool DropTarget::AcceptsFile(const String& fileName) const {
  for (const Ref<FileType>& t : fileTypes_)
    if (t->Matches(fileName)) return true;
  return false;
}

// Does nothing while the control has no widget; ApplyDrops must then be called once there is one.
void DropTarget::Changed() {
  if (auto* c = dynamic_cast<RectControl*>(this))
    if (QWidget* w = c->Internals().widget.data()) detail::ApplyDrops(*c, w);
}

// True means the drag is refused. Without a handler the result is false, so a target that set no
// handler takes what it declared it accepts. Event_DragOver follows the same rule.
bool DropTarget::Event_DragEnter(DragItem& item, int action) {
  auto* c = dynamic_cast<RectControl*>(this);
  return c && DragEnter && DragEnter(*c, item, action);
}
bool DropTarget::Event_DragOver(int x, int y, DragItem& item, int action) {
  auto* c = dynamic_cast<RectControl*>(this);
  return c && DragOver && DragOver(*c, x, y, item, action);
}
void DropTarget::Event_DragExit() {
  auto* c = dynamic_cast<RectControl*>(this);
  if (c && DragExit) DragExit(*c);
}
void DropTarget::Event_DropObject(DragItem& item, int action) {
  auto* c = dynamic_cast<RectControl*>(this);
  if (c && DropObject) DropObject(*c, item, action);
}

namespace {

int ActionOf(Qt::DropAction a) {
  switch (a) {
    case Qt::CopyAction: return DragItem::ActionCopy;
    case Qt::MoveAction: return DragItem::ActionMove;
    case Qt::LinkAction: return DragItem::ActionLink;
    default: return DragItem::ActionNone;
  }
}

// What a drag carries, as Qt's data: files as file URLs, the first picture
// as image data, the first text as plain text.
QMimeData* ToMime(const DragItem& item) {
  // The caller takes ownership: Drag passes the data on to QDrag, DeliverDrop holds it in a
  // unique_ptr.
  auto* mime = new QMimeData;
  QList<QUrl> urls;
  // QMimeData holds one image and one plain text, so later pictures and texts must not overwrite
  // the first.
  bool picture = false, text = false;
  for (const DragItem::Entry& e : item.Entries()) {
    if (e.file) urls.push_back(QUrl::fromLocalFile(detail::ToQ(e.file->NativePath())));
    if (e.picture && !picture) {
      mime->setImageData(detail::ComposedImage(*e.picture));
      picture = true;
    }
    if (e.hasText && !text) {
      mime->setText(detail::ToQ(e.text));
      text = true;
    }
  }
  if (!urls.isEmpty()) mime->setUrls(urls);
  return mime;
}

// The part of a drag that the target takes, nil when it takes nothing. The
// first item holds the picture, the first file and the text; further files
// follow as items of their own.
Ref<DragItem> Accepted(const QMimeData* mime, const DropTarget& target) {
  if (!mime) return nullptr;
  // With a picture, files A and B and a text, all accepted, the first item gets the picture, A and
  // the text, and the second gets B.
  auto item = New<DragItem>();
  bool any = false, firstFile = true;
  if (target.AcceptsPictures() && mime->hasImage()) {
    QImage img = qvariant_cast<QImage>(mime->imageData());
    if (!img.isNull()) {
      item->SetPicture(detail::PictureFromImage(img));
      any = true;
    }
  }
  if (target.AcceptsAnyFile() && mime->hasUrls()) {
    for (const QUrl& url : mime->urls()) {
      // URLs that name no local file have no path to build a FolderItem from.
      if (!url.isLocalFile()) continue;
      auto file = New<FolderItem>(detail::FromQ(url.toLocalFile()));
      if (!target.AcceptsFile(file->Name())) continue;
      // The first accepted file joins the item that may already hold the picture; a new item
      // starts from the second one on.
      if (!firstFile) item->AddItem();
      item->SetFolderItem(file);
      firstFile = false;
      any = true;
    }
    // Back to the first item, so that the text set below lands there and not on the last file's
    // item.
    item->Rewind();
  }
  if (target.AcceptsText() && mime->hasText()) {
    item->SetText(detail::FromQ(mime->text()));
    any = true;
  }
  return any ? item : nullptr;
}

// The drag in progress over a widget of the program.
struct Session {
  // Both references notice destruction: a handler may close the window in the middle of a drag,
  // and RouteDrag then finds a null widget or an expired control.
  QPointer<QWidget> widget;
  std::weak_ptr<Object> control;
  Ref<DragItem> item;
};
Session& Current() {
  static auto* s = new Session();  // never destroyed: outlives the widgets
  return *s;
}

DropTarget* TargetOf(QWidget* w, RectControl** control) {
  RectControl* c = detail::ControlOf(w);
  auto* t = dynamic_cast<DropTarget*>(c);
  // Controls that take no drops give nullptr, which makes RouteDrag return false and leave the
  // event alone. `control` is set only on success.
  if (!t || !t->AcceptsDrops()) return nullptr;
  *control = c;
  return t;
}

// ---- the seam's drags ------------------------------------------------------------------

struct DragAnswer {
  // Checked before the raw `control` is used, since the target may be gone by the time the drag
  // starts.
  std::weak_ptr<Object> target;
  RectControl* control = nullptr;
  int x = 0, y = 0;
  bool cancel = false;
};
std::deque<DragAnswer>& DragAnswers() {
  static auto* q = new std::deque<DragAnswer>();
  return *q;
}
std::vector<testing::RecordedDrag>& DragRecords() {
  static auto* v = new std::vector<testing::RecordedDrag>();
  return *v;
}

}  // namespace

// In test mode the next queued answer decides where the drag ends and no QDrag is made; otherwise
// Qt runs the drag. Both ways return the action the drop ended with.
int DragItem::Drag() {
  RectControl* source = Source();
  if (detail::TestMode()) {
    testing::RecordedDrag rec;
    rec.source = source ? source->Name() : String();
    rec.left = left_;
    rec.top = top_;
    rec.width = width_;
    rec.height = height_;
    rec.dragPicture = static_cast<bool>(dragPicture_);
    // The record gets a DragItem of its own, so later changes to this one do not show in it.
    auto copy = New<DragItem>();
    *copy = *this;
    copy->Rewind();
    rec.item = copy;
    auto& q = DragAnswers();
    if (q.empty()) {
      // Recorded before the throw, so the unexpected drag can still be looked up.
      DragRecords().push_back(rec);
      testing::detail::ThrowUnexpected("Drag", "a drag from " + rec.source + " was not expected");
    }
    // Copied and popped before delivery, because the target's handlers may start a drag of their
    // own that needs the next answer.
    DragAnswer a = q.front();
    q.pop_front();
    // A cancelled drag, or one whose target is gone, delivers nothing and keeps the record's
    // initial action.
    if (!a.cancel && !a.target.expired()) rec.action = detail::DeliverDrop(*a.control, a.x, a.y, *copy);
    DragRecords().push_back(rec);
    return rec.action;
  }
  QWidget* w = source ? source->Internals().widget.data() : nullptr;
  // QDrag needs a widget as its source, so a drag without a live source control ends here with no
  // action.
  if (!w) return ActionNone;
  auto* drag = new QDrag(w);
  drag->setMimeData(ToMime(*this));
  if (dragPicture_) drag->setPixmap(QPixmap::fromImage(detail::ShownImage(dragPicture_)));
  // exec returns when the drag is over. Copy and move are offered, with copy as the default.
  return ActionOf(drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction));
}

namespace detail {

void ApplyDrops(RectControl& c, QWidget* w) {
  if (auto* t = dynamic_cast<DropTarget*>(&c)) w->setAcceptDrops(t->AcceptsDrops());
}

// Returns true when the event was dealt with here, also when the drag was refused, and false when
// the widget is no drop target. The item is built on enter, kept in the session for the moves, and
// handed over by the drop.
bool RouteDrag(QWidget* w, QEvent* e) {
  Session& s = Current();
  switch (e->type()) {
    case QEvent::DragEnter: {
      auto* de = static_cast<QDragEnterEvent*>(e);
      RectControl* c = nullptr;
      DropTarget* t = TargetOf(w, &c);
      if (!t) return false;
      // Clears what an earlier drag left behind, so a refusal below cannot leave an old item in
      // place.
      s = {};
      // A disabled control, or one inside a disabled parent, gets no item and so refuses without
      // its handler being asked.
      Ref<DragItem> item = c->IsEnabledInTree() ? Accepted(de->mimeData(), *t) : nullptr;
      const int action = ActionOf(de->proposedAction());
      bool refused = !item;
      if (item) Guard([&] { refused = t->Event_DragEnter(*item, action); });
      if (refused) {
        de->ignore();
        return true;
      }
      // Stored only after acceptance; a later move or drop on a widget that refused finds no
      // session and is ignored.
      s.widget = w;
      s.control = c->weak_from_this();
      s.item = item;
      de->acceptProposedAction();
      return true;
    }
    case QEvent::DragMove: {
      auto* me = static_cast<QDragMoveEvent*>(e);
      RectControl* c = nullptr;
      DropTarget* t = TargetOf(w, &c);
      if (!t) return false;
      if (s.widget != w || s.control.expired() || !s.item) {
        me->ignore();
        return true;
      }
      const QPoint p = ToControl(*c, w, me->position().toPoint());
      // A handler may have stepped through the items with NextItem, so each call starts at the
      // first again.
      s.item->Rewind();
      bool refused = false;
      Guard([&] { refused = t->Event_DragOver(p.x(), p.y(), *s.item, ActionOf(me->proposedAction())); });
      if (refused) me->ignore();
      else me->acceptProposedAction();
      return true;
    }
    case QEvent::DragLeave: {
      RectControl* c = nullptr;
      DropTarget* t = TargetOf(w, &c);
      if (!t) return false;
      // DragExit is raised only for a control that had accepted the drag on enter.
      if (s.widget == w && !s.control.expired()) Guard([&] { t->Event_DragExit(); });
      s = {};
      return true;
    }
    case QEvent::Drop: {
      auto* de = static_cast<QDropEvent*>(e);
      RectControl* c = nullptr;
      DropTarget* t = TargetOf(w, &c);
      if (!t) return false;
      // Taken out before the session is cleared, so the handler runs with no drag in progress and
      // may begin another.
      Ref<DragItem> item = s.widget == w && !s.control.expired() ? s.item : nullptr;
      s = {};
      if (!item) {
        de->ignore();
        return true;
      }
      item->Rewind();
      const int action = ActionOf(de->proposedAction());
      de->acceptProposedAction();
      Guard([&] { t->Event_DropObject(*item, action); });
      return true;
    }
    default:
      return false;
  }
}

// Plays a whole drag on the target by sending enter, move and drop in turn, each only if the one
// before was accepted. x and y are relative to the control's main widget. Throws logic_error when
// that widget does not exist.
int DeliverDrop(RectControl& target, int x, int y, const DragItem& item) {
  QWidget* top = MadeWidget(target);
  if (!top) throw std::logic_error("Drop: control " + target.Name().Utf8() + " has no widget (window not open)");
  // As the window system finds the receiver: the innermost widget under the
  // point, or the nearest of its parents that takes drops.
  QWidget* w = top->childAt(x, y);
  while (w && w != top && !w->acceptDrops()) w = w->parentWidget();
  // childAt gives null where no child lies under the point, and the widget found may belong to a
  // child control; the drop then goes to the target's main widget.
  if (!w || ControlOf(w) != &target) w = top;
  // Qt expects positions relative to the receiver; RouteDrag turns them back into the control's
  // own.
  const QPoint local = w->mapFrom(top, QPoint(x, y));
  // The events hold a plain pointer to this data, so it must live until the last one has been
  // sent.
  std::unique_ptr<QMimeData> mime(ToMime(item));
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  // A handler may destroy the widget, so this is checked before another event is sent to it.
  QPointer<QWidget> guard = w;
  QDragEnterEvent enter(local, actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
  // Starts as refused, so that acceptance can come only from the receiver. The move and drop
  // events are set up the same way.
  enter.ignore();
  QApplication::sendEvent(w, &enter);
  if (!guard || !enter.isAccepted()) return DragItem::ActionNone;
  QDragMoveEvent move(local, actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
  move.ignore();
  QApplication::sendEvent(w, &move);
  if (!guard) return DragItem::ActionNone;
  if (!move.isAccepted()) {
    // The enter was accepted, so a refused move needs a leave to raise DragExit and clear the
    // session.
    QDragLeaveEvent leave;
    QApplication::sendEvent(w, &leave);
    return DragItem::ActionNone;
  }
  QDropEvent drop(QPointF(local), actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
  drop.ignore();
  QApplication::sendEvent(w, &drop);
  return drop.isAccepted() ? ActionOf(drop.dropAction()) : DragItem::ActionNone;
}

}  // namespace detail

namespace testing {

int Sim::Drop(RectControl& ctrl, int x, int y, const DragItem& item) {
  const int action = fw::detail::DeliverDrop(ctrl, x, y, item);
  RethrowUnhandled();
  return action;
}

// Queued answers are used up in order, one for each DragItem::Drag in test mode. The position is
// relative to the target's main widget.
void Expect::DragTo(RectControl& target, int x, int y) {
  DragAnswers().push_back({target.weak_from_this(), &target, x, y, false});
}
void Expect::DragCancelled() { DragAnswers().push_back({{}, nullptr, 0, 0, true}); }
int Expect::PendingDrags() { return static_cast<int>(DragAnswers().size()); }
// Empties the records as well as the queued answers.
void Expect::ClearDrags() {
  DragAnswers().clear();
  DragRecords().clear();
}

const std::vector<RecordedDrag>& Recorded::Drags() { return DragRecords(); }

}  // namespace testing
}  // namespace fw
