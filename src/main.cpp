// zov: the program. Everything happens in the application object.
#include "app/ZOV.h"
#include "fw/Application.h"

namespace {

// The font configuration, the longest single step of a start, is read from
// the program's first moment on: the reading runs on a thread of its own
// while the program's static data are made and Qt starts.
__attribute__((constructor(101))) void ReadFontsFromTheStart() { fw::Application::ReadFontsAhead(); }

}  // namespace

int main(int argc, char** argv) {
  ZOV app(argc, argv);
  int rc = app.Run();
  return app.StartFailed() ? 1 : rc;
}
