/*
 * A xoshiro256** generator with uniform and normal draws, plus one shared instance behind Rnd and
 * SeedRnd. Equal seeds give equal sequences. Random itself takes no lock; only the shared instance
 * is guarded, by its own mutex.
 */
#include "fw/Random.h"

#include <sys/random.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <utility>

namespace fw {

namespace {

// splitmix64 spreads a seed over the xoshiro state.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t EntropySeed() {
  std::uint64_t seed = 0;
  // If the system gives no full set of random bytes, the clock serves as the seed.
  if (getrandom(&seed, sizeof seed, 0) != static_cast<ssize_t>(sizeof seed))
    seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return seed;
}

// k must be 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Global {
  std::mutex mutex;
  Random random;
};

Global& TheGlobal() {
  static auto* g = new Global;  // usable during static destruction
  return *g;
}

}  // namespace

Random::Random() { Seed(EntropySeed()); }
Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances the local seed at each call, so the state words differ.
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

// The top 53 bits fill a double exactly, giving 0 up to but not including 1.
double Random::Number() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

std::int64_t Random::InRange(std::int64_t low, std::int64_t high) {
  if (low > high) std::swap(low, high);
  // Unsigned arithmetic cannot overflow: -5 to 5 gives 11, and the full range wraps to 0.
  const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
  if (span == 0) return static_cast<std::int64_t>(Next());  // the whole 64-bit range
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // limit is a multiple of span, so below it each remainder occurs equally often.
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + r % span);
}

double Random::Gaussian(double mean, double deviation) {
  // Box-Muller; 1 - Number() is in (0, 1], so the log is finite.
  const double u1 = 1.0 - Number(), u2 = Number();
  return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

double Rnd() {
  Global& g = TheGlobal();
  std::lock_guard lock(g.mutex);
  return g.random.Number();
}

void SeedRnd(std::uint64_t seed) {
  Global& g = TheGlobal();
  std::lock_guard lock(g.mutex);
  g.random.Seed(seed);
}

}  // namespace fw
