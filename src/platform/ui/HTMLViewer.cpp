/*
 * Shows one of two things: a picture fetched over HTTP by LoadURL, or HTML text handed to
 * LoadPage. Each load first resets what the other left, so picture_ and page_ are never both set,
 * and then calls Mirror to copy the state into the native widgets. The fields are the source of
 * truth: without a widget a load still works, and CreateWidget mirrors the state later. PageText
 * and Print lay out a fresh document from html_ instead of reading the widget. Images and style
 * sheets of a page are looked up through ResolveIn, against baseFolder_.
 */
#include "fw/HTMLViewer.h"

#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <string>

#include "fw/Graphics.h"
#include "fw/Http.h"
#include "fw/PrintCommand.h"
#include "fw/PrinterSetup.h"
#include "fw/System.h"
#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {
namespace detail {
QPainter* PainterOf(Graphics& g);
}

namespace {

// The one rule of what a page may load: a regular file (no link) directly
// inside the page's folder, named relatively or by a file: address.
String ResolveIn(const String& folder, const String& reference) {
  if (folder.IsEmpty() || reference.IsEmpty()) return "";
  const QUrl url(detail::ToQ(reference));
  std::string name;
  if (url.isRelative() && !url.hasFragment() && !url.hasQuery()) {
    name = url.path().toStdString();
    if (!name.empty() && name[0] == '/') return "";
  } else if (url.isLocalFile()) {
    name = url.toLocalFile().toStdString();
  } else {
    return "";  // http:, https:, data:, cid: left over, anything else
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  // Links in the folder's own path are resolved here, so the parent comparison below works on the
  // real folder.
  const fs::path base = fs::weakly_canonical(fs::path(folder.Utf8()), ec);
  if (ec) return "";
  fs::path target = fs::path(name).is_absolute() ? fs::path(name) : base / name;
  // Dots are folded before the parent is compared: "sub/../a.png" becomes a.png in the folder and
  // passes, while "../a.png" or "sub/a.png" ends up with another parent and is refused.
  target = target.lexically_normal();
  if (target.parent_path() != base) return "";
  struct stat st {};
  // lstat looks at the name itself; stat would follow a link and report its target as a regular
  // file.
  if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  return String(target.string());
}

// A document that loads its resources only by that rule.
class PageDocument : public QTextDocument {
 public:
  explicit PageDocument(String folder, QObject* parent = nullptr) : QTextDocument(parent), folder_(std::move(folder)) {}

 protected:
  QVariant loadResource(int type, const QUrl& name) override { return Load(folder_, type, name); }

 public:
  // Shared by PageDocument and PageBrowser, so printing, text extraction and the screen obey the
  // same rule. A refused or unreadable resource gives an empty QVariant, with no fallback to Qt's
  // own loading.
  static QVariant Load(const String& folder, int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource) return {};
    const String path = ResolveIn(folder, detail::FromQ(name.toString()));
    if (path.IsEmpty()) return {};
    QFile f(detail::ToQ(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Reads at most 64 MiB (64 << 20 = 67108864 bytes); whatever lies beyond that is ignored.
    const QByteArray bytes = f.read(64 << 20);
    if (type == QTextDocument::ImageResource) {
      QImage img;
      if (!img.loadFromData(bytes)) return {};
      return img;
    }
    return QString::fromUtf8(bytes);
  }

 private:
  String folder_;
};

// The page view: links are reported, never followed; resources by the rule.
class PageBrowser : public QTextBrowser {
 public:
  explicit PageBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
  }
  String folder;

 protected:
  QVariant loadResource(int type, const QUrl& name) override { return PageDocument::Load(folder, type, name); }
};

// Index 0 is the label and index 1 the browser, in the order CreateWidget adds them. The casts are
// unchecked, so that order must stay the same in all three places.
QLabel* LabelOf(QWidget* w) { return w ? static_cast<QLabel*>(static_cast<QStackedWidget*>(w)->widget(0)) : nullptr; }
PageBrowser* BrowserOf(QWidget* w) {
  return w ? static_cast<PageBrowser*>(static_cast<QStackedWidget*>(w)->widget(1)) : nullptr;
}

}  // namespace

HTMLViewer::HTMLViewer() : timeoutMs_(HttpClient::kDefaultTimeoutMs) {}
HTMLViewer::~HTMLViewer() = default;

String HTMLViewer::URL() const { return url_; }
Ref<Picture> HTMLViewer::ShownPicture() const { return picture_; }
String HTMLViewer::ErrorMessage() const { return error_; }
int HTMLViewer::TimeoutMs() const { return timeoutMs_; }
void HTMLViewer::SetTimeoutMs(int ms) { timeoutMs_ = ms > 0 ? ms : HttpClient::kDefaultTimeoutMs; }
bool HTMLViewer::ShowsPage() const { return page_; }
String HTMLViewer::PageHTML() const { return page_ ? html_ : String(); }

// Needs no native widget, because the text is laid out from html_.
String HTMLViewer::PageText() const {
  if (!page_) return "";
  PageDocument doc(baseFolder_);
  doc.setHtml(detail::ToQ(html_));
  return detail::FromQ(doc.toPlainText());
}

String HTMLViewer::ResolveResource(const String& reference) const {
  return page_ ? ResolveIn(baseFolder_, reference) : String();
}

// Blocks until the request ends and returns true only if a picture was decoded. On failure url_
// keeps the address, error_ tells the reason, and Mirror still runs so that the earlier content
// disappears.
bool HTMLViewer::LoadURL(const String& url) {
  url_ = url;
  picture_ = nullptr;
  error_ = "";
  page_ = false;
  html_ = "";
  baseFolder_ = "";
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

void HTMLViewer::LoadPage(const String& html, const Ref<FolderItem>& file) {
  picture_ = nullptr;
  error_ = "";
  page_ = true;
  html_ = html;
  // Stays empty when no file or no parent is given; ResolveIn then refuses every reference, so
  // such a page loads no images or style sheets.
  baseFolder_ = "";
  url_ = "";
  if (file) {
    url_ = String(QUrl::fromLocalFile(detail::ToQ(String(file->PosixPath()))).toString().toStdString());
    const Ref<FolderItem> parent = file->Parent();
    if (parent) baseFolder_ = String(parent->PosixPath());
  }
  Event_DocumentBegin(url_);
  Mirror();
  Event_DocumentComplete(url_);
}

// Passes only http, https and mailto on to ShowURL; the scheme is lowercased before comparing, and
// a relative link, having no scheme, returns false.
bool HTMLViewer::FollowLink(const String& url) {
  const QUrl u(detail::ToQ(url));
  const QString scheme = u.scheme().toLower();
  if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
  return ShowURL(url);
}

void HTMLViewer::SelectAll() {
  if (PageBrowser* b = BrowserOf(NativeWidget())) b->selectAll();
}

String HTMLViewer::SelectedText() const {
  PageBrowser* b = BrowserOf(NativeWidget());
  if (!b || !page_) return "";
  QString t = b->textCursor().selectedText();
  // Qt marks line ends in a selection with U+2029 and U+2028 instead of newlines.
  t.replace(QChar::ParagraphSeparator, '\n');
  t.replace(QChar::LineSeparator, '\n');
  return detail::FromQ(t);
}

void HTMLViewer::Copy() {
  if (PageBrowser* b = BrowserOf(NativeWidget())) b->copy();
}

void HTMLViewer::Event_DocumentBegin(const String& url) { DocumentBegin(*this, url); }

void HTMLViewer::Event_DocumentComplete(const String& url) {
  DocumentComplete(*this, url);
}

bool HTMLViewer::Print() {
  if (!picture_ && !page_) return false;
  PrinterSetup setup;
  Ref<Graphics> g = OpenPrintCommandJob(setup, true);
  if (!g) return false;
  const double pw = g->Width(), ph = g->Height();
  if (pw <= 0 || ph <= 0) return false;
  if (page_) {
    QPainter* p = detail::PainterOf(*g);
    if (!p) return false;
    PageDocument doc(baseFolder_);
    doc.setHtml(detail::ToQ(html_));
    // Makes each document page exactly one sheet high, which the offsets in the loop below depend
    // on.
    doc.setPageSize(QSizeF(pw, ph));
    const int pages = std::max(1, doc.pageCount());
    for (int i = 0; i < pages; ++i) {
      if (i > 0) {
        g->NextPage();
        // The painter is fetched anew after the page change instead of reusing the earlier
        // pointer.
        p = detail::PainterOf(*g);
        if (!p) return false;
      }
      p->save();
      // Moves page i to the top of the sheet. With ph = 800 and i = 2, the document is shifted up
      // by 1600 and clipped to 1600..2400, so only the third page is drawn.
      p->translate(0, -i * ph);
      QAbstractTextDocumentLayout::PaintContext ctx;
      ctx.clip = QRectF(0, i * ph, pw, ph);
      p->setClipRect(ctx.clip);
      doc.documentLayout()->draw(p, ctx);
      p->restore();
    }
    return true;
  }
  const double w = picture_->Width(), h = picture_->Height();
  if (w <= 0 || h <= 0) return false;
  // The 1.0 keeps small pictures at their size. A 2000 x 1000 picture on a 1000 x 1400 sheet gets
  // min(1, 0.5, 1.4) = 0.5 and prints as 1000 x 500.
  const double scale = std::min({1.0, pw / w, ph / h});
  g->DrawPicture(picture_, 0, 0, w * scale, h * scale, 0, 0, w, h);
  return true;
}

// CreateWidget passes its new stack as target because it has not yet returned it; other callers
// use the native widget, and without one nothing happens.
void HTMLViewer::Mirror(QWidget* target) {
  QWidget* host = target ? target : NativeWidget();
  if (!host) return;
  auto* stack = static_cast<QStackedWidget*>(host);
  QLabel* w = LabelOf(host);
  PageBrowser* b = BrowserOf(host);
  if (page_) {
    // Must be set before setHtml, since the browser's loadResource resolves the page's references
    // against it.
    b->folder = baseFolder_;
    b->document()->clear();
    b->setHtml(detail::ToQ(html_));
    stack->setCurrentIndex(1);
    w->clear();
    return;
  }
  b->folder = "";
  b->clear();
  stack->setCurrentIndex(0);
  QImage img = detail::ShownImage(picture_);
  if (img.isNull()) {
    w->clear();
    return;
  }
  const QSize box = host->size();
  // Only shrinks: an 800 x 400 picture in a 400 x 300 box becomes 400 x 200, while a smaller one
  // keeps its size.
  if (box.width() > 0 && box.height() > 0 && (img.width() > box.width() || img.height() > box.height()))
    img = img.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  w->setPixmap(QPixmap::fromImage(img));
}

QWidget* HTMLViewer::CreateWidget(QWidget* parent) {
  auto* stack = new QStackedWidget(parent);
  auto* w = new QLabel(stack);
  w->setAlignment(Qt::AlignCenter);
  w->setTextFormat(Qt::PlainText);  // never rich text, never a link
  w->setOpenExternalLinks(false);
  stack->addWidget(w);
  auto* b = new PageBrowser(stack);
  stack->addWidget(b);
  // With setOpenLinks(false) the browser still emits anchorClicked, so each click goes through the
  // scheme check in FollowLink.
  QObject::connect(b, &QTextBrowser::anchorClicked, b, [this](const QUrl& url) {
    detail::Guard([&] { FollowLink(detail::FromQ(url.toString())); });
  });
  Mirror(stack);
  return stack;
}

}  // namespace fw
