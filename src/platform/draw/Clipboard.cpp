/*
 * Moves text and pictures between the fw types and the system clipboard through Qt. Every access
 * goes through Board(), so without a GUI application object reads come back empty and writes do
 * nothing.
 */
#include "fw/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "draw/Picture_p.h"
#include "fw/Picture.h"

namespace fw {
namespace {

QClipboard* Board() {
  // The cast fails both for a missing application object and for a plain QCoreApplication, neither
  // of which has a clipboard.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::clipboard();
}

}  // namespace

String Clipboard::Text() const {
  QClipboard* cb = Board();
  if (!cb) return {};
  const QMimeData* m = cb->mimeData();
  if (!m || !m->hasText()) return {};
  return String(m->text().toStdString());
}

void Clipboard::SetText(const String& text) {
  if (QClipboard* cb = Board()) {
    auto* m = new QMimeData;
    m->setText(QString::fromStdString(text.Utf8()));
    // The clipboard takes ownership of m, so it must not be deleted here.
    cb->setMimeData(m);
  }
}

bool Clipboard::TextAvailable() const {
  try {
    QClipboard* cb = Board();
    const QMimeData* m = cb ? cb->mimeData() : nullptr;
    return m && m->hasText();
  } catch (...) {
    return false;
  }
}

Ref<Picture> Clipboard::Picture() const {
  QClipboard* cb = Board();
  if (!cb) return nullptr;
  QImage img = cb->image();
  if (img.isNull()) return nullptr;
  return detail::PictureFromImage(img);
}

void Clipboard::SetPicture(const Ref<fw::Picture>& p) {
  QClipboard* cb = Board();
  if (!cb) return;
  // A null picture empties the clipboard, text included.
  if (!p) {
    cb->clear();
    return;
  }
  cb->setImage(detail::ComposedImage(*p));
}

bool Clipboard::PictureAvailable() const {
  QClipboard* cb = Board();
  const QMimeData* m = cb ? cb->mimeData() : nullptr;
  return m && m->hasImage();
}

}  // namespace fw
