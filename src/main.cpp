// zov: the program. Everything happens in the application object.
#include "app/ZOV.h"

int main(int argc, char** argv) {
  ZOV app(argc, argv);
  return app.Run();
}
