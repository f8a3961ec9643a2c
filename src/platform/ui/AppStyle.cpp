// The application's style: the platform's own, except that the standard icons
// of the toolbar extension buttons are read from their files when first
// drawn. Every QMenuBar asks for one when it is made, and reading it loads
// every image plugin of the system; most runs never show the button.
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include "ui/AppStyle_p.h"

namespace fw::detail {

namespace {

// A standard icon of `style` made on its first use.
class LateStandardIcon : public QIconEngine {
 public:
  LateStandardIcon(QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
      : style_(style), which_(which), direction_(direction) {}

  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(p, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  QString key() const override { return QStringLiteral("fw-late-standard-icon"); }
  QIconEngine* clone() const override {
    auto* c = new LateStandardIcon(style_, which_, direction_);
    c->real_ = real_;
    c->made_ = made_;
    return c;
  }
  // The extension icons are always there (in Qt's resources).
  bool isNull() override { return false; }

 private:
  QIcon& Real() {
    if (!made_) {
      made_ = true;
      QStyle* s = style_ ? style_.data() : QApplication::style();
      QStyleOption option;
      option.direction = direction_;
      if (auto* proxy = qobject_cast<QProxyStyle*>(s)) s = proxy->baseStyle();
      real_ = s->standardIcon(which_, &option, nullptr);
    }
    return real_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  Qt::LayoutDirection direction_;
  QIcon real_;
  bool made_ = false;
};

class AppStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
      Qt::LayoutDirection direction = option ? option->direction
                                             : widget ? widget->layoutDirection()
                                                      : QGuiApplication::layoutDirection();
      return QIcon(new LateStandardIcon(const_cast<AppStyle*>(this), which, direction));
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

void InstallAppStyle() { QApplication::setStyle(new AppStyle); }

}  // namespace fw::detail
