#pragma once
// The process's one source of random numbers. Tests install a deterministic source so that anything
// drawn at random (file names, shuffles, jitter) comes out the same on every run.
#include <cstdint>
#include <functional>
#include <mutex>

namespace base {

class Random {
 public:
  // Gives 32 random bits per call.
  using Source = std::function<uint32_t()>;

  static Random& shared();

  // 32 random bits.
  uint32_t next();
  // Uniform in [0, n), without modulo bias; 0 when n is 0.
  uint32_t uniform(uint32_t n);

  // Replaces the source; an empty source goes back to the system's.
  void setSource(Source source);
  void useSystemSource() { setSource(nullptr); }
  // A deterministic source: the same seed gives the same numbers.
  static Source seeded(uint64_t seed);

 private:
  Random();
  std::mutex mutex_;
  Source source_;
};

}  // namespace base
