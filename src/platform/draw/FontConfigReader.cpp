// Reading the font configuration ahead, on a thread of its own.
//
// fontconfig reads its configuration (a few dozen XML files) and the caches
// of every font folder the first time anything asks for a font, and Qt then
// lists every installed font: together the largest single step of a start,
// and one the program only needs when it first lays out text. The program
// starts the thread from a static initializer of its main file
// (Application::ReadFontsAhead), else its application object does as soon
// as it exists, so that it runs while the program's static data, Qt, the
// preferences, the database and the first window's controls are made
// ready. Qt's part waits until Qt's application object exists.
//
// Whoever measures or draws text first waits until fontconfig has read its
// configuration (it would otherwise read everything a second time in
// parallel, each thread its own copy), and no longer: Qt's font database is
// guarded by Qt's own lock and may be used from any thread, so text on the
// main thread meanwhile takes its turn with the thread's Qt part, and what
// one of them has read the other finds done. The thread loads no font of
// its own: Qt keeps the loaded fonts per thread, so a font the thread
// loaded would serve no other thread, and loading it held Qt's lock while
// the first window's text waited. Other reading ahead may be given to the
// thread for after Qt's part (ReadAfterFonts). The thread is joined when the
// application object goes.
#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <QFontDatabase>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "core/Thread_p.h"
#include "draw/Fonts_p.h"

namespace fw::detail {

namespace {

// What the thread does after fontconfig's start.
enum class QtStep { Waiting, Go, Skip };

struct Reader {
  pthread_t thread{};
  pthread_t starter{};
  std::atomic<bool> running{false};  // started and not joined yet
  std::atomic<bool> configRead{false};  // fontconfig's start is done
  std::mutex lock;
  std::condition_variable changed;
  QtStep step = QtStep::Waiting;
  void (*after)() = nullptr;  // done after Qt's part
};

// Never destroyed: a condition variable must not go while the thread may
// still wait on it (a program ending without its application object).
Reader& TheReader() {
  static Reader* r = new Reader;
  return *r;
}

// Qt's part: the list of installed fonts.
void ReadQtFonts() { QFontDatabase::families(); }

void* Read(void*) {
  ::FcInit();
  Reader& r = TheReader();
  std::unique_lock<std::mutex> hold(r.lock);
  r.configRead.store(true);
  r.changed.notify_all();
  r.changed.wait(hold, [&r] { return r.step != QtStep::Waiting; });
  if (r.step != QtStep::Go) return nullptr;
  void (*after)() = std::exchange(r.after, nullptr);
  hold.unlock();
  ReadQtFonts();
  if (after) after();
  return nullptr;
}

}  // namespace

void StartReadingFontConfig() {
  Reader& r = TheReader();
  if (r.running.load()) return;
  {
    std::lock_guard<std::mutex> hold(r.lock);
    r.step = QtStep::Waiting;
    r.after = nullptr;
    r.configRead.store(false);
  }
  pthread_t t{};
  if (!StartThreadElsewhere(&t, &Read, nullptr))
    return;  // no thread to spare: everything is read when first needed
  r.thread = t;
  r.starter = ::pthread_self();
  r.running.store(true);
}

void FontConfigQtReady() {
  Reader& r = TheReader();
  if (!r.running.load() || !::pthread_equal(::pthread_self(), r.starter)) return;
  std::lock_guard<std::mutex> hold(r.lock);
  if (r.step != QtStep::Waiting) return;
  r.step = QtStep::Go;
  r.changed.notify_all();
}

bool ReadAfterFonts(void (*work)()) {
  Reader& r = TheReader();
  if (!r.running.load() || !::pthread_equal(::pthread_self(), r.starter)) return false;
  std::lock_guard<std::mutex> hold(r.lock);
  if (r.step != QtStep::Waiting || r.after) return false;
  r.after = work;
  return true;
}

void AwaitFontConfig() {
  // Only the thread that started the reader waits for it; another thread
  // that lays out text (a picture drawn on a worker) finds fontconfig ready
  // or lets it read on its own.
  Reader& r = TheReader();
  if (!r.running.load() || r.configRead.load() || !::pthread_equal(::pthread_self(), r.starter)) return;
  std::unique_lock<std::mutex> hold(r.lock);
  r.changed.wait(hold, [&r] { return r.configRead.load(); });
}

void EndFontConfigReader() {
  Reader& r = TheReader();
  if (!r.running.load() || !::pthread_equal(::pthread_self(), r.starter)) return;
  {
    std::lock_guard<std::mutex> hold(r.lock);
    if (r.step == QtStep::Waiting) r.step = QtStep::Skip;  // Qt never came: fontconfig only
    r.changed.notify_all();
  }
  ::pthread_join(r.thread, nullptr);
  r.running.store(false);
}

}  // namespace fw::detail
