// fw::Random: pseudo-random numbers, reproducible from a seed.
//
// A new Random is seeded from the system's entropy; Seed(n) makes the
// sequence repeatable (the same seed gives the same numbers on every run and
// machine). Rnd() and SeedRnd() use one process-wide generator (locked, so
// callable from any thread); tests seed it for stable results.
#pragma once

#include <cstdint>

#include "fw/Object.h"

namespace fw {

class Random : public Object {
 public:
  Random();
  explicit Random(std::uint64_t seed);

  void Seed(std::uint64_t seed);
  // In [0, 1).
  double Number();
  // Whole number in [low, high] (both included); low > high swaps them.
  std::int64_t InRange(std::int64_t low, std::int64_t high);
  // Normally distributed with the given mean and standard deviation.
  double Gaussian(double mean = 0, double deviation = 1);

 private:
  std::uint64_t Next();
  std::uint64_t s_[4];
};

// In [0, 1), from the process-wide generator.
double Rnd();
void SeedRnd(std::uint64_t seed);

}  // namespace fw
