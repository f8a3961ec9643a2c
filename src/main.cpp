// zov: the program. Everything happens in the application object.
#include "app/ZOV.h"

int main(int argc, char** argv) {
  ZOV app(argc, argv);
  int rc = app.Run();
  return app.StartFailed() ? 1 : rc;
}
