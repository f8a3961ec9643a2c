#include "fw/HTMLViewer.h"

#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <string>

#include "fw/Graphics.h"
#include "fw/Http.h"
#include "fw/PrinterSetup.h"
#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

HTMLViewer::HTMLViewer() : timeoutMs_(HttpClient::kDefaultTimeoutMs) {}
HTMLViewer::~HTMLViewer() = default;

String HTMLViewer::URL() const { return url_; }
Ref<Picture> HTMLViewer::ShownPicture() const { return picture_; }
String HTMLViewer::ErrorMessage() const { return error_; }
int HTMLViewer::TimeoutMs() const { return timeoutMs_; }
void HTMLViewer::SetTimeoutMs(int ms) { timeoutMs_ = ms > 0 ? ms : HttpClient::kDefaultTimeoutMs; }

bool HTMLViewer::LoadURL(const String& url) {
  url_ = url;
  picture_ = nullptr;
  error_ = "";
  HttpClient client;
  client.TimeoutMs = timeoutMs_;
  // Only the address given is loaded: a redirect elsewhere is not followed.
  client.FollowRedirects = false;
  const HttpResponse r = client.Get(url);
  if (!r.ErrorMessage.IsEmpty()) {
    error_ = r.ErrorMessage;
  } else if (!r.OK()) {
    error_ = String(("HTTP status " + std::to_string(r.Status)).c_str());
  } else {
    // Only a picture is ever shown; its bytes are decoded, nothing else.
    picture_ = Picture::FromData(r.Body);
    if (!picture_) error_ = "Not a picture";
  }
  Mirror();
  if (!picture_) return false;
  Event_DocumentComplete(url);
  return true;
}

void HTMLViewer::Event_DocumentComplete(const String& url) {
  DocumentComplete(*this, url);
}

bool HTMLViewer::Print() {
  if (!picture_) return false;
  PrinterSetup setup;
  Ref<Graphics> g = OpenPrinterDialog(setup);
  if (!g) return false;
  const double pw = g->Width(), ph = g->Height();
  const double w = picture_->Width(), h = picture_->Height();
  if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return false;
  const double scale = std::min({1.0, pw / w, ph / h});
  g->DrawPicture(picture_, 0, 0, w * scale, h * scale, 0, 0, w, h);
  return true;
}

void HTMLViewer::Mirror(QWidget* target) {
  auto* w = static_cast<QLabel*>(target ? target : NativeWidget());
  if (!w) return;
  QImage img = detail::ShownImage(picture_);
  if (img.isNull()) {
    w->clear();
    return;
  }
  const QSize box = w->size();
  if (box.width() > 0 && box.height() > 0 && (img.width() > box.width() || img.height() > box.height()))
    img = img.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  w->setPixmap(QPixmap::fromImage(img));
}

QWidget* HTMLViewer::CreateWidget(QWidget* parent) {
  auto* w = new QLabel(parent);
  w->setAlignment(Qt::AlignCenter);
  w->setTextFormat(Qt::PlainText);  // never rich text, never a link
  w->setOpenExternalLinks(false);
  Mirror(w);
  return w;
}

}  // namespace fw
