// Application: the program object, the event loop and posting to it.
//
// There is one Application. The program subclasses it (or uses it as is),
// constructs it in main before any window, binds its events and calls Run:
//   int main(int argc, char** argv) { ZovApp app(argc, argv); return app.Run(); }
// Start order: file types -> app object -> menu handlers -> Open (in Run).
// App() gives the instance; without one a plain Application is made on first
// use (tests).
//
// Exceptions: every callback the event loop makes into program code runs in
// one guard. An escaping exception is handed to UnhandledException; when that
// returns false (or is unbound) a report goes to stderr and the program quits
// (under the test seam the exception is kept for the test instead).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "fw/Event.h"
#include "fw/Exceptions.h"
#include "fw/MouseCursor.h"
#include "fw/Object.h"
#include "fw/String.h"

namespace fw {

class Window;


class Application : public Object {
 public:
  Application();
  Application(int& argc, char** argv);  // argv must outlive the application
  ~Application() override;

  // Starts reading the font configuration on a thread of its own before the
  // application object exists (the program's application object starts it
  // otherwise): called from a static initializer of the program's main file,
  // the reading runs while the program's static data are made and Qt starts.
  // A second call, and the application object's own start, do nothing.
  static void ReadFontsAhead();

  // Runs Open, then the event loop until Quit (or, with AutoQuit, until the
  // last window closes), then Close. Returns the exit code.
  int Run();
  // Ends the process with the exit code, for main once its application object
  // is gone: whatever the program writes has been written and closed by then
  // (Close has run; the font and image readers are joined), so only memory is
  // left, and the system takes it back without the libraries' static
  // destructors running first. The standard streams are flushed. A build
  // with a sanitizer ends the usual way, so that its leak check runs.
  [[noreturn]] static void EndProcess(int code);
  // Asks every open window CancelClose(true) (front to back; true stops the
  // quit), closes them and ends Run. Outside Run it only closes the windows.
  void Quit();
  // Processes pending events once (timers, posted calls, repaints).
  static void DoEvents();
  void Beep();

  bool AutoQuit() const;
  void SetAutoQuit(bool v);
  // Overrides every window's and control's cursor while not Nil.
  MouseCursor Cursor() const;
  void SetMouseCursor(MouseCursor c);

  // Versions, set by the program at start.
  int MajorVersion() const;
  int MinorVersion() const;
  int BugVersion() const;
  int NonReleaseVersion() const;
  int StageCode() const;  // 0 development, 1 alpha, 2 beta, 3 final
  String ShortVersion() const;
  String LongVersion() const;
  String BuildDate() const;
  void SetVersion(int major, int minor, int bug, int stage = 3, int nonRelease = 0);
  void SetShortVersion(const String& v);
  void SetLongVersion(const String& v);
  void SetBuildDate(const String& v);
  // Absolute path of the running program.
  String ExecutablePath() const;
  // Ties the program's windows to its desktop entry <id>.desktop, so that task
  // bars and window switchers show the entry's name and icon: the desktop
  // file name (the app id on Wayland), the window class `windowClass` (the
  // class of X11's WM_CLASS: the entry's StartupWMClass), the window icon
  // <id>.png at 48, 128 and 256 pixels, from the program's own
  // <prefix>/share/icons/hicolor or, for a program run from its build tree,
  // the source tree's icons, and the entry's Name `displayName`, the title of
  // a message box without a title of its own. Before the first window is
  // made.
  void SetDesktopEntry(const String& id, const String& windowClass, const String& displayName);

  void AddMenuHandler(const String& itemName, std::function<bool()> handler);
  bool HasMenuHandler(const String& itemName) const;
  bool InvokeMenuHandler(const String& itemName);

  Event<void(Application&)> Open;
  Event<void(Application&)> Close;
  // True = handled, the program goes on.
  Event<bool(Application&, RuntimeException& e)> UnhandledException;
  Event<void(Application&)> EnableMenuItems;

  virtual void Event_Open();
  virtual void Event_Close();
  virtual bool Event_UnhandledException(RuntimeException& e);
  virtual void Event_EnableMenuItems();

  struct Impl;
  Impl& Internals() const { return *d; }

 private:
  std::unique_ptr<Impl> d;
};

// The application object (made on first use when the program made none).
Application& App();

// Runs fn on the main thread's event loop, inside the guard. Thread-safe.
void PostToMain(std::function<void()> fn);
// True on the thread that runs the event loop.
bool IsMainThread();

}  // namespace fw
