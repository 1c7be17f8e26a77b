#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/base/Random.h"

using base::Random;

TEST(Random, SeededSourcesRepeatAndUniformStaysInRange) {
  auto draw = [](uint64_t seed) {
    Random::shared().setSource(Random::seeded(seed));
    std::vector<uint32_t> values;
    for (int i = 0; i < 50; ++i) values.push_back(Random::shared().uniform(6));
    return values;
  };
  const auto first = draw(7);
  EXPECT_EQ(draw(7), first);
  EXPECT_NE(draw(8), first);
  const std::set<uint32_t> seen(first.begin(), first.end());
  EXPECT_EQ(seen.size(), 6u);  // every face of the die, none outside
  EXPECT_EQ(*seen.rbegin(), 5u);
  EXPECT_EQ(Random::shared().uniform(0), 0u);
  EXPECT_EQ(Random::shared().uniform(1), 0u);
}

TEST(Random, UniformRejectsTheBiasedTailOfTheSource) {
  // 2^32 mod 3 = 1, so a draw of 0 is in the biased tail and must be skipped.
  std::vector<uint32_t> script = {0, 7, 5};
  size_t at = 0;
  Random::shared().setSource([&] { return script[at++]; });
  EXPECT_EQ(Random::shared().uniform(3), 1u);  // 7 % 3
  EXPECT_EQ(at, 2u);
  Random::shared().useSystemSource();
  EXPECT_LT(Random::shared().uniform(10), 10u);
}
