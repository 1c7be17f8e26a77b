/*
 * Tests the analytics singleton's record log. Every call appends one JSON line to logFile(), which
 * fileLines reads back, and it also keeps an in-memory record that can be queried by event name.
 * Record times come from the test clock, which advances through the main run loop. The exact line
 * counts rely on each test starting with an empty log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestClock.h"

namespace {

// Each line is parsed as its own JSON value, so the vector's size is the number of records
// written.
std::vector<base::Value> fileLines() {
  std::vector<base::Value> lines;
  std::ifstream in(services::Analytics::logFile());
  for (std::string line; std::getline(in, line);) lines.push_back(base::Value::parse(line));
  return lines;
}

}  // namespace

TEST(Analytics, AppendsEveryRecordAsOneJsonLineInTheSandbox) {
  auto& analytics = services::Analytics::shared();
  auto& configuration = analytics.sharedConfiguration();
  configuration.appKey = "a13c3f231e31b7f2f02e4de3";
  configuration.secret = "channel01";
  analytics.start(configuration);
  analytics.beginLogPageView("VQLoginViewController");
  // Advancing 2.5 seconds puts the following event at kTestEpoch + 2.5.
  base::RunLoop::main().advance(2.5);
  analytics.event("Experience_Study", {{"title", "学习资料"}});
  analytics.event("Experience_Information_BannerClick");
  analytics.endLogPageView("VQLoginViewController");

  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["kind"], "start");
  EXPECT_EQ(lines[0]["channel"], "channel01");
  // The start line carries the channel taken from secret, but never the appKey, which remains
  // readable only through startedConfiguration.
  EXPECT_FALSE(lines[0].contains("appKey"));
  EXPECT_EQ(lines[1]["kind"], "beginPageView");
  EXPECT_EQ(lines[1]["name"], "VQLoginViewController");
  EXPECT_DOUBLE_EQ(lines[1]["time"].get<double>(), testing_support::kTestEpoch);
  EXPECT_EQ(lines[2]["kind"], "event");
  EXPECT_EQ(lines[2]["name"], "Experience_Study");
  EXPECT_EQ(lines[2]["attributes"], base::Value({{"title", "学习资料"}}));
  EXPECT_DOUBLE_EQ(lines[2]["time"].get<double>(), testing_support::kTestEpoch + 2.5);
  // An event logged without attributes is written with an empty object.
  EXPECT_EQ(lines[3]["attributes"], base::Value::object());
  EXPECT_EQ(lines[4]["kind"], "endPageView");

  ASSERT_EQ(analytics.records().size(), 5u);
  EXPECT_EQ(analytics.startedConfiguration()->appKey, "a13c3f231e31b7f2f02e4de3");
  ASSERT_EQ(analytics.events("Experience_Study").size(), 1u);
  EXPECT_EQ(analytics.events("Experience_Study")[0].attributes["title"], "学习资料");
}

TEST(Analytics, TextCutInsideACharacterStillLeavesOneReadableLine) {
  auto& analytics = services::Analytics::shared();
  // 学 takes 3 bytes, so a 4-byte cut holds it plus the first byte of 习. The line must still parse,
  // and the title must still begin with 学.
  const std::string cut = std::string("学习").substr(0, 4);  // one whole character and one byte
  analytics.event("Experience_Study", {{"title", cut}});
  // Attributes that are not a dictionary are written as an empty object.
  analytics.event("Experience_Study", base::Value::array({1, 2}));  // not a dictionary

  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["attributes"]["title"].get<std::string>().rfind("学", 0), 0u);
  EXPECT_EQ(lines[1]["attributes"], base::Value::object());
}

TEST(Analytics, PageViewsPairByName) {
  auto& analytics = services::Analytics::shared();
  analytics.beginLogPageView("A");
  analytics.beginLogPageView("B");
  analytics.beginLogPageView("A");
  analytics.endLogPageView("A");
  analytics.endLogPageView("B");
  // Counts are kept per name: A was begun twice and ended once, leaving 1. B's extra end leaves it
  // at 0.
  analytics.endLogPageView("B");  // an extra end does not go below zero
  EXPECT_EQ(analytics.openPageViews("A"), 1);
  EXPECT_EQ(analytics.openPageViews("B"), 0);
}
