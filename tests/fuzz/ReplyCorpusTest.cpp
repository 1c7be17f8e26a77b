// The fuzzer's corpus and the replies that once crashed the client, through the same road the fuzzer
// drives, in the normal build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/ReplyRoad.h"
#include "platform/testing/TestServer.h"

TEST(ReplyCorpus, EveryCorpusFilePassesTheReplyRoad) {
  const std::filesystem::path corpus = std::filesystem::path(LUMORA_SOURCE_DIR) / "fuzz" / "corpus";
  size_t fed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    SCOPED_TRACE(entry.path().filename().string());
    fuzz::feedReply(bytes.str());
    ++fed;
  }
  EXPECT_GE(fed, 5u);
}

TEST(ReplyCorpus, RepliesThatOnceOverflowedTheStackPass) {
  const std::string deep = testing_support::deeplyNested(testing_support::kDeepNestingLevels);
  for (const std::string& reply : {"{\"code\":200,\"data\":" + deep + "}", deep,
                                   "{\"code\":200,\"data\":" + std::string(100000, '{')}) {
    fuzz::feedReply(reply);
  }
}
