// zov: the program. Everything happens in the application object.
int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  return 0;
}
