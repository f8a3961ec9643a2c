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
  int rc = 0;
  {
    ZOV app(argc, argv);
    rc = app.Run();
    if (app.StartFailed()) rc = 1;
  }
  // Everything is written and closed with the application object: the
  // process ends without first freeing what the system takes back anyway.
  fw::Application::EndProcess(rc);
}
