// make_bench_db <file> [documents]: writes a filled ZOV database (see
// make_bench_db.h) for trying the program or a benchmark on a large data set.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "make_bench_db.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <new database file> [documents, default 50000]\n", argv[0]);
    return 2;
  }
  int documents = argc == 3 ? std::atoi(argv[2]) : 50000;
  if (documents < 0) documents = 0;
  std::string error;
  if (!bench::MakeBenchDatabase(argv[1], documents, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
