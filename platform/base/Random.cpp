/*
 * Keeps one process-wide generator whose 32-bit source, guarded by a mutex, is a std::mt19937
 * seeded from std::random_device unless setSource installs another; the reset registered at the
 * Loop stage puts a fresh system source back.
 */
#include "platform/base/Random.h"

#include <memory>
#include <random>

#include "platform/base/ProcessReset.h"

namespace base {

namespace {

Random::Source systemSource() {
  // Held by shared_ptr so every copy of the returned std::function advances the same engine state.
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  return [engine] { return static_cast<uint32_t>((*engine)()); };
}

}  // namespace

Random& Random::shared() {
  static Random* random = [] {
    auto* made = new Random;  // lives for the process
    registerReset(ResetStage::Loop, [made] { made->useSystemSource(); });
    return made;
  }();
  return *random;
}

Random::Random() : source_(systemSource()) {}

uint32_t Random::next() {
  std::lock_guard lock(mutex_);
  return source_();
}

uint32_t Random::uniform(uint32_t n) {
  if (n < 2) return 0;
  // Draws below 2^32 mod n would favour small results; reject them.
  const uint32_t threshold = static_cast<uint32_t>(-n) % n;
  std::lock_guard lock(mutex_);
  while (true) {
    const uint32_t r = source_();
    if (r >= threshold) return r % n;
  }
}

void Random::setSource(Source source) {
  std::lock_guard lock(mutex_);
  source_ = source ? std::move(source) : systemSource();
}

Random::Source Random::seeded(uint64_t seed) {
  // splitmix64: tiny, and good enough for reproducible test data.
  auto state = std::make_shared<uint64_t>(seed);
  return [state] {
    uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  };
}

}  // namespace base
