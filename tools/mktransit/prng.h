#pragma once
// A small seeded random source whose output is the same on every machine and
// library version: splitmix64 for seeding, xoshiro256** for the stream, and
// our own uniform and normal draws (the standard distributions differ between
// library versions, which would break byte-identical datasets).
//
// Sources: S. Vigna, "An experimental exploration of Marsaglia's xorshift
// generators, scrambled", ACM TOMS 42 (2016); D. Blackman & S. Vigna,
// "Scrambled linear pseudorandom number generators", ACM TOMS 47 (2021);
// G. Marsaglia & T. A. Bray, "A convenient method for generating normal
// variables", SIAM Review 6 (1964) 260 (the polar method).

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace ombra::mktransit {

// One step of splitmix64: advances `state` and returns the next output.
inline std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// A seed for one purpose derived from a base seed and a list of keys (station
// number, image number ...), so that every image has a stream of its own that
// does not depend on the order in which images are made.
inline std::uint64_t DeriveSeed(std::uint64_t base, std::initializer_list<std::uint64_t> keys) {
  std::uint64_t state = base;
  std::uint64_t out = SplitMix64(state);
  for (std::uint64_t key : keys) {
    state ^= key + 0x632be59bd9b4e019ULL + (out << 6);
    out = SplitMix64(state);
  }
  return out;
}

class Random {
 public:
  explicit Random(std::uint64_t seed) {
    std::uint64_t state = seed;
    for (auto& word : s_) word = SplitMix64(state);
  }

  // xoshiro256**: 64 random bits.
  std::uint64_t Next() {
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

  // Uniform in [0, 1), 53 random bits.
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
  // Uniform integer in [0, n), n > 0 (the tiny modulo bias does not matter here).
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }

  // Standard normal deviate (mean 0, deviation 1) by the polar method; the
  // second deviate of each pair is kept for the next call.
  double Normal() {
    if (has_spare_) {
      has_spare_ = false;
      return spare_;
    }
    double u, v, s;
    do {
      u = 2.0 * Uniform() - 1.0;
      v = 2.0 * Uniform() - 1.0;
      s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0);
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    spare_ = v * f;
    has_spare_ = true;
    return u * f;
  }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::uint64_t s_[4];
  double spare_ = 0.0;
  bool has_spare_ = false;
};

}  // namespace ombra::mktransit
