// Application, the guard around every callback, and posting to the main thread.
#include "fw/Application.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QLocale>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <vector>
#include <unistd.h>

#ifndef ZOV_ICON_DIR
#define ZOV_ICON_DIR ""
#endif

#include "fw/FolderItem.h"
#include "fw/PostAfterPending.h"
#include "fw/SpecialFolder.h"
#include "fw/System.h"
#include "draw/Fonts_p.h"
#include "draw/Picture_p.h"
#include "ui/Translations_p.h"
#include "ui/Window_p.h"

namespace fw {

namespace detail {
QApplication* MakeQtApp(int& argc, char** argv);
void KeepUnhandled(std::exception_ptr e);  // Testing.cpp
}  // namespace detail

namespace {
Application* g_app = nullptr;

// The native windows of the windows a quit closed (see KeepNativeForTheEnd).
std::vector<QPointer<QWidget>>& KeptForTheEnd() {
  static auto* v = new std::vector<QPointer<QWidget>>();
  return *v;
}

}  // namespace

struct Application::Impl {
  bool autoQuit = false;
  bool running = false;
  bool quitRequested = false;
  int exitCode = 0;
  MouseCursor cursor = MouseCursor::Nil;
  bool cursorPushed = false;
  int major = 0, minor = 0, bug = 0, stage = 3, nonRelease = 0;
  String shortVersion, longVersion, buildDate;
  std::map<String, std::function<bool()>> menuHandlers;
};

Application::Application() : d(std::make_unique<Impl>()) {
  detail::EnsureQtApp();
  if (!g_app) g_app = this;
}

Application::Application(int& argc, char** argv) : d(std::make_unique<Impl>()) {
  if (!testing::IsEnabled()) {
    // The font configuration is read while Qt, the preferences and the
    // database are made ready (draw/FontConfigReader.cpp).
    detail::StartReadingFontConfig();
  }
  detail::MakeQtApp(argc, argv);
  if (!testing::IsEnabled()) {
    detail::StartReadingImageFormats();
    detail::FontConfigQtReady();
    // Qt's own dialogs and buttons speak the user's language.
    detail::LoadQtTranslations(QLocale::system());
  }
  g_app = this;
  if (!testing::IsEnabled()) SetBeepHandler([] { QApplication::beep(); });
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZOV_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZOV_SANITIZED 1
#endif
#endif

void Application::EndProcess(int code) {
#ifdef ZOV_SANITIZED
  std::exit(code);
#else
  std::fflush(nullptr);
  ::_exit(code);
#endif
}

void Application::ReadFontsAhead() {
  if (!testing::IsEnabled()) detail::StartReadingFontConfig();
}

namespace detail {
String& ProgramDisplayName() {
  static auto* name = new String();
  return *name;
}
}  // namespace detail

namespace {

// The window icon's pictures: for each size the first of its places that
// reads. Read as pictures are (a PNG by the PNG reader named): a file name
// given to the icon has Qt guess its format, which loads every image plugin
// of the system. Any thread.
using IconPlaces = std::vector<std::vector<std::string>>;
std::vector<QImage> ReadIcon(const IconPlaces& places) {
  std::vector<QImage> images;
  for (const std::vector<std::string>& size : places)
    for (const std::string& path : size)
      if (Ref<Picture> picture = Picture::Open(String(path))) {
        images.push_back(detail::ImageOf(*picture));
        break;
      }
  return images;
}

// Every window without an icon of its own takes it, those shown already too.
void SetIcon(const std::vector<QImage>& images) {
  QIcon icon;
  for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace

void Application::SetDesktopEntry(const String& id, const String& windowClass, const String& displayName) {
  detail::ProgramDisplayName() = displayName;
  QGuiApplication::setDesktopFileName(QString::fromUtf8(id.c_str()));
  // Qt's X11 windows take WM_CLASS's class from the application name (the
  // executable's name when none is set, so a renamed copy got another one).
  QCoreApplication::setApplicationName(QString::fromUtf8(windowClass.c_str()));
  std::string prefix;
  if (Ref<FolderItem> p = SpecialFolder::Applications()) prefix = p->NativePath().Utf8();
  const std::string built = ZOV_ICON_DIR;
  const std::string file = id.Utf8() + ".png";
  IconPlaces places;
  for (int size : {48, 128, 256}) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    places.push_back({prefix + "/share/icons/hicolor/" + dim + "/apps/" + file});
    if (!built.empty()) places.back().push_back(built + "/" + dim + "/" + file);
  }
  // The first picture read in a process has Qt list the image formats: the
  // icon is read once the program's reading ahead has listed them, off the
  // way to the first window, and set on the main thread then (the windows
  // shown by then take it too). Read now when nothing reads ahead.
  if (!detail::AfterImageFormats([places] { PostToMain([images = ReadIcon(places)] { SetIcon(images); }); }))
    SetIcon(ReadIcon(places));
}

Application::~Application() {
  detail::EndFontConfigReader();
  detail::EndReadingImageFormats();
  if (g_app == this) g_app = nullptr;
}

Application& App() {
  if (!g_app) g_app = new Application();  // lives for the process
  return *g_app;
}

namespace {

// SIGTERM, SIGINT and SIGHUP (logout, kill, Ctrl-C in a terminal) end the
// program the way its Quit command does, so windows save their state. The
// handler only writes to a pipe; the event loop does the work.
int g_signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

void InstallTerminationHandler(Application& app) {
  if (g_signalPipe[0] >= 0) return;
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [&app] {
    char buf[16];
    while (::read(g_signalPipe[0], buf, sizeof buf) > 0) {
    }
    detail::Guard([&] { app.Quit(); });
  });
  struct sigaction sa {};
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

}  // namespace

int Application::Run() {
  detail::EnsureQtApp();
  if (!testing::IsEnabled()) InstallTerminationHandler(*this);
  d->running = true;
  detail::Guard([&] { Event_Open(); });
  if (!d->quitRequested) {
    int rc = QApplication::exec();
    if (rc != 0 && d->exitCode == 0) d->exitCode = rc;
  }
  d->running = false;
  detail::Guard([&] { Event_Close(); });
  d->quitRequested = false;
  // Deleted by the next round of events, if there is one: the program's
  // process ends without (EndProcess).
  detail::ReleaseNativesKeptForTheEnd();
  return d->exitCode;
}

namespace detail {

bool KeepNativeForTheEnd(QWidget* native) {
  if (!g_app || !g_app->Internals().running) return false;
  KeptForTheEnd().emplace_back(native);
  return true;
}

void ReleaseNativesKeptForTheEnd() {
  std::vector<QPointer<QWidget>> kept;
  kept.swap(KeptForTheEnd());
  for (const QPointer<QWidget>& n : kept)
    if (n) n->deleteLater();
}

}  // namespace detail

void Application::Quit() {
  // Front to back; a window refusing stops the quit (and the program goes on
  // without the windows closed so far).
  std::vector<Window*> open;
  for (int i = 0; i < WindowCount(); ++i) open.push_back(WindowAt(i));
  for (Window* w : open) {
    if (!w->IsClosed() && !detail::DoClose(*w, true)) {
      detail::ReleaseNativesKeptForTheEnd();
      return;
    }
  }
  d->quitRequested = true;
  if (d->running) QCoreApplication::exit(d->exitCode);
}

void Application::DoEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::Beep() {
  if (IsMainThread()) fw::Beep();
  else PostToMain([] { fw::Beep(); });
}

bool Application::AutoQuit() const { return d->autoQuit; }
void Application::SetAutoQuit(bool v) { d->autoQuit = v; }
MouseCursor Application::Cursor() const { return d->cursor; }

void Application::SetMouseCursor(MouseCursor c) {
  if (c == d->cursor) return;
  d->cursor = c;
  if (d->cursorPushed) {
    QApplication::restoreOverrideCursor();
    d->cursorPushed = false;
  }
  if (c == MouseCursor::Nil) return;
  QApplication::setOverrideCursor(detail::CursorOf(c));
  d->cursorPushed = true;
}

int Application::MajorVersion() const { return d->major; }
int Application::MinorVersion() const { return d->minor; }
int Application::BugVersion() const { return d->bug; }
int Application::NonReleaseVersion() const { return d->nonRelease; }
int Application::StageCode() const { return d->stage; }
String Application::ShortVersion() const {
  if (!d->shortVersion.IsEmpty()) return d->shortVersion;
  return String(std::to_string(d->major) + "." + std::to_string(d->minor) + "." + std::to_string(d->bug));
}
String Application::LongVersion() const { return d->longVersion.IsEmpty() ? ShortVersion() : d->longVersion; }
String Application::BuildDate() const { return d->buildDate; }
void Application::SetVersion(int major, int minor, int bug, int stage, int nonRelease) {
  d->major = major;
  d->minor = minor;
  d->bug = bug;
  d->stage = stage;
  d->nonRelease = nonRelease;
}
void Application::SetShortVersion(const String& v) { d->shortVersion = v; }
void Application::SetLongVersion(const String& v) { d->longVersion = v; }
void Application::SetBuildDate(const String& v) { d->buildDate = v; }
String Application::ExecutablePath() const {
  return detail::FromQ(QCoreApplication::applicationFilePath());
}

void Application::AddMenuHandler(const String& itemName, std::function<bool()> handler) {
  d->menuHandlers[itemName] = std::move(handler);
}
bool Application::HasMenuHandler(const String& itemName) const { return d->menuHandlers.count(itemName) > 0; }
bool Application::InvokeMenuHandler(const String& itemName) {
  auto it = d->menuHandlers.find(itemName);
  if (it == d->menuHandlers.end() || !it->second) return false;
  auto fn = it->second;
  return fn();
}

void Application::Event_Open() { Open(*this); }
void Application::Event_Close() { Close(*this); }
bool Application::Event_UnhandledException(RuntimeException& e) { return UnhandledException(*this, e); }
void Application::Event_EnableMenuItems() { EnableMenuItems(*this); }

void PostToMain(std::function<void()> fn) {
  QApplication* app = detail::EnsureQtApp();
  if (!app) return;
  QMetaObject::invokeMethod(
      app, [fn = std::move(fn)] { detail::Guard(fn); }, Qt::QueuedConnection);
}

namespace {

// A call posted at low priority: sorted behind what is already posted.
class PendingCall : public QEvent {
 public:
  explicit PendingCall(std::function<void()> fn) : QEvent(Type()), fn_(std::move(fn)) {}
  static QEvent::Type Type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  void Run() { detail::Guard(fn_); }

 private:
  std::function<void()> fn_;
};

class PendingCalls : public QObject {
 public:
  using QObject::QObject;
  bool event(QEvent* e) override {
    if (e->type() != PendingCall::Type()) return QObject::event(e);
    static_cast<PendingCall*>(e)->Run();
    return true;
  }
};

}  // namespace

void PostToMainAfterPending(std::function<void()> fn) {
  QApplication* app = detail::EnsureQtApp();
  if (!app) return;
  static QPointer<PendingCalls> receiver;
  if (!receiver) receiver = new PendingCalls(app);  // lives with the Qt application
  QCoreApplication::postEvent(receiver, new PendingCall(std::move(fn)), Qt::LowEventPriority);
}

bool IsMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

namespace detail {

void Guard(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    HandleUnhandled(std::current_exception());
  }
}

void HandleUnhandled(std::exception_ptr e) {
  static int depth = 0;
  // A failing test expectation is never the program's to swallow.
  try {
    std::rethrow_exception(e);
  } catch (const testing::UnexpectedModal&) {
    KeepUnhandled(e);
    return;
  } catch (...) {
  }
  bool handled = false;
  String report;
  if (depth == 0) {
    ++depth;
    auto ask = [&](RuntimeException& r) {
      report = String(r.ClassName()) + ": " + r.Message() + "\n" + r.Stack();
      try {
        handled = App().Event_UnhandledException(r);
      } catch (...) {
        handled = false;
      }
    };
    try {
      std::rethrow_exception(e);
    } catch (RuntimeException& r) {
      ask(r);
    } catch (const std::exception& x) {
      RuntimeException r(String(x.what()));
      ask(r);
    } catch (...) {
      RuntimeException r(String("unknown exception"));
      ask(r);
    }
    --depth;
  }
  if (handled) return;
  if (testing::IsEnabled()) {
    KeepUnhandled(e);
    return;
  }
  std::fprintf(stderr, "Unhandled exception: %s\n", report.c_str());
  std::fflush(stderr);
  if (g_app) {
    g_app->Internals().exitCode = 1;
    g_app->Internals().quitRequested = true;
    if (g_app->Internals().running) {
      QCoreApplication::exit(1);
      return;
    }
  }
  std::exit(1);
}

}  // namespace detail
}  // namespace fw
