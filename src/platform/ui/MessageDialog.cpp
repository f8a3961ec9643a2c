/*
 * Builds a modal message box from a title, two texts, an icon and up to three buttons, runs it and
 * returns the button object that ended it. The setters only store into Impl; Show reads that state
 * when it starts, so it must be complete before ShowModal or ShowModalWithin. In test mode the
 * same state goes into a request, and the answer comes from there without a window. Both ways use
 * RolesOf to find the buttons for Return and Escape.
 */
#include "fw/MessageDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/Control_p.h"
#include "ui/DialogSeam_p.h"
#include "ui/Window_p.h"

namespace fw {

struct MessageDialog::Impl {
  int icon = GraphicNote;
  String title, message, explanation;
  // The slot order is fixed: 0 action, 1 alternate, 2 cancel. The getters, RolesOf and
  // BoxDialog::pressed all index by it.
  Ref<MessageDialogButton> buttons[3] = {New<MessageDialogButton>("OK", true),
                                         New<MessageDialogButton>("Don't Save", false),
                                         New<MessageDialogButton>("Cancel", false)};
};

namespace {

// Return presses the Default button, Escape the Cancel one; QDialog's own
// Escape-reject and autoDefault are not used.
class BoxDialog : public QDialog {
 public:
  using QDialog::QDialog;
  // Set by Show while it builds the row; stays null when RolesOf finds no button for the role.
  QPushButton* defaultButton = nullptr;
  QPushButton* cancelButton = nullptr;
  int pressed = 2;  // slot: 0 first, 1 second, 2 cancel (also the frame's close)

 protected:
  // Escape ends here even without a cancel button, because QDialog would otherwise reject and
  // close the box. Return on another focused button arrives here too: with autoDefault off that
  // button ignores the key, so the default one is pressed wherever the focus is.
  void keyPressEvent(QKeyEvent* e) override {
    const bool ret = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (ret && defaultButton) return defaultButton->click();
    if (e->key() == Qt::Key_Escape) {
      if (cancelButton) cancelButton->click();
      return;
    }
    QDialog::keyPressEvent(e);
  }
};

// The slots Return and Escape press: the last visible button marked for
// it, -1 when none is.
struct KeyRoles {
  int defaultSlot = -1, cancelSlot = -1;
};

// Going up through the slots lets a later button overwrite an earlier one: with slots 0 and 1 both
// visible and marked default, defaultSlot ends as 1. One button may hold both roles.
KeyRoles RolesOf(const Ref<MessageDialogButton> (&buttons)[3]) {
  KeyRoles r;
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i]->Visible()) continue;
    if (buttons[i]->Default()) r.defaultSlot = i;
    if (buttons[i]->Cancel()) r.cancelSlot = i;
  }
  return r;
}

QStyle::StandardPixmap PixmapFor(int icon) {
  switch (icon) {
    case MessageDialog::GraphicCaution: return QStyle::SP_MessageBoxWarning;
    case MessageDialog::GraphicStop: return QStyle::SP_MessageBoxCritical;
    case MessageDialog::GraphicQuestion: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
  }
}

}  // namespace

// The code is compared whole, not bit by bit: 48 gives GraphicCaution, but 49 gives GraphicNone.
int MessageDialog::IconForCode(int code) {
  switch (code) {
    case 16: return GraphicStop;
    case 32: return GraphicQuestion;
    case 48: return GraphicCaution;
    case 64: return GraphicNote;
    default: return GraphicNone;
  }
}

MessageDialog::MessageDialog() : d(std::make_unique<Impl>()) {
  d->buttons[0]->SetDefault(true);
  d->buttons[2]->SetCancel(true);
}
MessageDialog::~MessageDialog() = default;

int MessageDialog::Icon() const { return d->icon; }
void MessageDialog::SetIcon(int icon) { d->icon = icon; }
String MessageDialog::Title() const { return d->title; }
void MessageDialog::SetTitle(const String& t) { d->title = t; }
String MessageDialog::Message() const { return d->message; }
void MessageDialog::SetMessage(const String& m) { d->message = m; }
String MessageDialog::Explanation() const { return d->explanation; }
void MessageDialog::SetExplanation(const String& e) { d->explanation = e; }
Ref<MessageDialogButton> MessageDialog::ActionButton() const { return d->buttons[0]; }
Ref<MessageDialogButton> MessageDialog::AlternateActionButton() const { return d->buttons[1]; }
Ref<MessageDialogButton> MessageDialog::CancelButton() const { return d->buttons[2]; }

Ref<MessageDialogButton> MessageDialog::ShowModal() { return Show(nullptr); }
Ref<MessageDialogButton> MessageDialog::ShowModalWithin(Window& parent) { return Show(&parent); }

Ref<MessageDialogButton> MessageDialog::Show(Window* parent) {
  if (detail::TestMode()) {
    detail::MessageRequest rq;
    rq.icon = d->icon;
    rq.title = d->title;
    rq.message = d->message;
    rq.explanation = d->explanation;
    for (int i = 0; i < 3; ++i) {
      rq.captions[i] = d->buttons[i]->Caption();
      rq.visible[i] = d->buttons[i]->Visible();
    }
    const KeyRoles roles = RolesOf(d->buttons);
    rq.defaultSlot = roles.defaultSlot;
    rq.cancelSlot = roles.cancelSlot;
    const int answer = detail::SeamAnswerMessage(rq);
    // Answers count from 1: 1 gives slot 0, 2 gives slot 1, and anything else, 0 included, gives
    // the cancel slot.
    return d->buttons[answer == 1 ? 0 : answer == 2 ? 1 : 2];
  }

  detail::EnsureQtApp();
  QWidget* owner = parent ? detail::NativeWindow(*parent) : nullptr;
  BoxDialog box(owner);
  // Without a title of its own the box is titled with the program's name.
  box.setWindowTitle(detail::ToQ(d->title.IsEmpty() ? detail::ProgramDisplayName() : d->title));
  // With an owner only its window and that window's ancestors are blocked; without a native owner
  // the whole application is.
  box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  auto* outer = new QVBoxLayout(&box);
  auto* top = new QHBoxLayout;
  outer->addLayout(top);
  if (d->icon != GraphicNone) {
    auto* ic = new QLabel(&box);
    ic->setPixmap(box.style()->standardIcon(PixmapFor(d->icon)).pixmap(48, 48));
    ic->setAlignment(Qt::AlignTop);
    top->addWidget(ic);
  }
  auto* texts = new QVBoxLayout;
  top->addLayout(texts, 1);
  auto* msg = new QLabel(detail::ToQLines(d->message), &box);
  // Keeps QLabel from detecting markup, so a text with tags shows as typed.
  msg->setTextFormat(Qt::PlainText);
  msg->setWordWrap(true);
  QFont bold = msg->font();
  bold.setBold(true);
  msg->setFont(bold);
  texts->addWidget(msg);
  if (!d->explanation.IsEmpty()) {
    auto* ex = new QLabel(detail::ToQLines(d->explanation), &box);
    ex->setTextFormat(Qt::PlainText);
    ex->setWordWrap(true);
    texts->addWidget(ex);
  }
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  outer->addLayout(row);
  const KeyRoles roles = RolesOf(d->buttons);
  for (int i = 0; i < 3; ++i) {
    const MessageDialogButton& b = *d->buttons[i];
    if (!b.Visible()) continue;
    auto* pb = new QPushButton(detail::ToQ(b.Caption()), &box);
    pb->setAutoDefault(false);
    if (i == roles.defaultSlot) {
      pb->setDefault(true);
      box.defaultButton = pb;
    }
    if (i == roles.cancelSlot) box.cancelButton = pb;
    // Every button ends the box with accept(), since the choice is read from pressed and not from
    // the result of exec(). The reference to box holds because exec() returns before box leaves
    // scope.
    QObject::connect(pb, &QPushButton::clicked, &box, [&box, i] {
      box.pressed = i;
      box.accept();
    });
    row->addWidget(pb);
  }
  box.exec();
  // Closing by the frame leaves pressed at 2, so the cancel button is returned even when it was
  // not shown.
  return d->buttons[box.pressed];
}

void MsgBox(const String& text) {
  MessageDialog m;
  m.SetIcon(MessageDialog::GraphicNone);
  m.SetMessage(text);
  // The one button is also what Escape presses.
  m.ActionButton()->SetCancel(true);
  m.ShowModal();
}

}  // namespace fw
