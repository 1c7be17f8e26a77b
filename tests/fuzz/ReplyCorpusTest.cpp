// The fuzzers' corpora and the replies that once crashed the client, through the same road the
// fuzzers drive, in the normal build: every file through every area, whichever area it was found for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "fuzz/ReplyRoad.h"
#include "platform/testing/TestServer.h"

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(LUMORA_SOURCE_DIR) / "fuzz" / "corpus";

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void feedEveryArea(const std::string& reply) {
  for (fuzz::Area area : fuzz::kAreas) {
    SCOPED_TRACE(std::string(fuzz::areaName(area)));
    fuzz::feedReply(area, reply);
  }
}

}  // namespace

TEST(ReplyCorpus, EveryCorpusFilePassesEveryArea) {
  std::map<std::string, size_t> filesPerFolder;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kCorpus)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().lexically_relative(kCorpus).string());
    feedEveryArea(contents(entry.path()));
    ++filesPerFolder[entry.path().parent_path().filename().string()];
  }
  // Each area has a corpus of its own besides the hostile replies every fuzzer starts from.
  for (fuzz::Area area : fuzz::kAreas) {
    EXPECT_GE(filesPerFolder[std::string(fuzz::areaName(area))], 2u) << fuzz::areaName(area);
  }
  EXPECT_GE(filesPerFolder["hostile"], 5u);
}

TEST(ReplyCorpus, AreasAreNamedAsTheirFuzzersAndFolders) {
  for (fuzz::Area area : fuzz::kAreas) {
    EXPECT_EQ(fuzz::areaNamed(fuzz::areaName(area)), area);
    EXPECT_TRUE(std::filesystem::is_directory(kCorpus / fuzz::areaName(area))) << fuzz::areaName(area);
  }
  EXPECT_EQ(fuzz::areaNamed("nowhere"), std::nullopt);
}

TEST(ReplyCorpus, RepliesThatOnceOverflowedTheStackPass) {
  const std::string deep = testing_support::deeplyNested(testing_support::kDeepNestingLevels);
  for (const std::string& reply : {"{\"code\":200,\"data\":" + deep + "}", deep,
                                   "{\"code\":200,\"data\":" + std::string(100000, '{')}) {
    feedEveryArea(reply);
  }
}
