// The channel list over a store it cannot write: the rows still show and open, the failure is
// logged, and nothing ends the program.
#include <gtest/gtest.h>

#include "core/store/VQRealmManager.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQNewsCellRealm.h"
#include "features/information/VQNewsListViewController.h"
#include "platform/base/FileSystem.h"
#include "platform/db/Configuration.h"
#include "tests/support/ScreenHarness.h"

class NewsListStoreFailureTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn();
    VQNewsCellRealm::registerSchema();
    registerInformationScreens();
    // A damaged file kept in place: the launch set-up could not move it aside.
    db::Configuration configuration = db::Configuration::defaultConfiguration();
    configuration.schemaVersion = VQRealmManager::schemaVersion();
    db::Configuration::setDefaultConfiguration(configuration);
    ASSERT_TRUE(base::FileSystem::writeAtomically(configuration.path, std::string(8192, '\x5a')));
  }
};

TEST_F(NewsListStoreFailureTest, RowsShowAndOpenWhenTheReadMarksCannotBeStored) {
  answer("News/List", {{"code", 200},
                       {"data", base::Value::array({{{"id", "1"}, {"title", "一"}, {"type", 1}},
                                                    {{"id", "2"}, {"title", "二"}, {"type", 1}}})}});
  ::testing::internal::CaptureStderr();
  auto list = open<VQNewsListViewController>("Information", "VQNewsListViewController", [](auto& screen) {
    screen.model.ca = "News/List";
    screen.model.type = "3";
    screen.model.title = "要闻";
  });
  ASSERT_EQ(list->listArray().size(), 2u);
  EXPECT_TRUE(driver.tapRow(*list->tableView(), {0, 1}));
  settle();
  const std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_TRUE(list->listArray()[1].isRead);
  EXPECT_NE(navigation->topViewController(), list);  // the detail page opened
  EXPECT_NE(log.find("object store: storing a page of the news list failed"), std::string::npos) << log;
  EXPECT_NE(log.find("object store: storing a read mark failed"), std::string::npos) << log;
}
