// Reading the font configuration ahead, on a thread of its own.
//
// fontconfig reads its configuration (a few dozen XML files) and the caches
// of every font folder the first time anything asks for a font: the largest
// single step of a start, and one the program only needs when it first lays
// out text. The program's application object starts it on a thread as soon
// as it exists, so that it runs while Qt, the preferences and the database
// are made ready; whoever measures or draws text first waits for the thread
// (fontconfig would otherwise read everything a second time in parallel,
// each thread its own copy).
#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <atomic>

#include "draw/Fonts_p.h"

namespace fw::detail {

namespace {
pthread_t gReader{};
pthread_t gStarter{};
std::atomic<bool> gRunning{false};
}  // namespace

void StartReadingFontConfig() {
  if (gRunning.load()) return;
  pthread_t t{};
  if (::pthread_create(&t, nullptr, [](void*) -> void* {
        ::FcInit();
        return nullptr;
      }, nullptr) != 0)
    return;  // no thread to spare: the configuration is read when first needed
  gReader = t;
  gStarter = ::pthread_self();
  gRunning.store(true);
}

void AwaitFontConfig() {
  // Only the thread that started the reader joins it; another thread that
  // lays out text (a picture drawn on a worker) finds it done or lets
  // fontconfig read on its own.
  if (!gRunning.load() || !::pthread_equal(::pthread_self(), gStarter)) return;
  ::pthread_join(gReader, nullptr);
  gRunning.store(false);
}

}  // namespace fw::detail
