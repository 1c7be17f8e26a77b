#include <gtest/gtest.h>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "core/ui/VQProgressHUD.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQActivityDetailAttachments.h"
#include "features/information/VQActivityDetailViewController.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
#include "platform/testing/TestServer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "platform/testing/Wait.h"

using testing_support::Reply;

namespace {

base::Value attachments(int count) {
  base::Value list = base::Value::array();
  for (int n = 0; n < count; ++n) {
    const std::string name = "file" + std::to_string(n) + ".pdf";
    list.push_back({{"name", name}, {"icon", ""}, {"url", "http://127.0.0.1:9/attachments/" + name}, {"size", "1KB"}});
  }
  return list;
}

class ActivityDetailAttachmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VQNetworkConst::setBaseURLs(server.url() + "/v3_1", server.url());
    VQUserHelper::sharedInstance().setToken("tok");
    registerInformationScreens();
    const base::Value item = {{"code", 200}, {"title", "条目"}, {"cmt_num", "0"}, {"praise_list", 0},
                              {"praise_num", "0"}, {"praise_status", "0"}, {"coll_status", "0"}, {"type", "1"},
                              {"imglist", base::Value::array()}};
    server.reply("/v3_1/News/Detail", Reply::json(item));
    server.reply("/v3_1/Activities/Detail", Reply::json(item));
    const std::string body = "<html><body><p>正文</p></body></html>";
    server.reply("/v3_1/News/WebDetail", Reply::text(body, "text/html"));
    server.reply("/v3_1/Activities/WebDetail", Reply::text(body, "text/html"));
    for (const char* list : {"/v3_1/News/CmtList", "/v3_1/Activities/CmtList"}) {
      server.reply(list, Reply::json({{"code", 200}, {"data", base::Value::array()}}));
    }
  }

  void open(int64_t kind, const std::string& affixPath, const base::Value& reply) {
    server.reply(affixPath, Reply::json(reply));
    page = ui::Storyboard::instantiateAs<VQActivityDetailViewController>("Information", "VQActivityDetailViewController");
    page->newsID = "42";
    page->newsOrActivityType = kind;
    navigation = ui::NavigationController::withRoot(page);
    window = ui::Window::make(ui::Screen::main().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    base::RunLoop::main().pump();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !server.requestsTo(affixPath).empty(); }));
    // Let the answer reach the page.
    ASSERT_TRUE(testing::Driver::settle());
  }

  double headerWithoutList() const {
    return page->titleHeader->frame().height() + page->webView->frame().height();
  }

  testing_support::TestServer server;
  std::shared_ptr<VQActivityDetailViewController> page;
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<ui::Window> window;
};

}  // namespace

TEST_F(ActivityDetailAttachmentsTest, AttachmentsAreListedOnceUnderTheBody) {
  open(1, "/v3_1/News/NewsAffix", {{"code", 200}, {"data", attachments(2)}});
  const auto sent = server.requestsTo("/v3_1/News/NewsAffix").back();
  EXPECT_EQ(sent.formValue("nid"), "42");
  EXPECT_EQ(sent.formValue("token"), "tok");

  auto list = std::dynamic_pointer_cast<VQActivityDetailAttachmentView>(page->attachmentView());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->fileDownloadView->dataArray.size(), 2u);
  EXPECT_DOUBLE_EQ(list->frame().height(), VQFileDownloadView::getViewHeightWithNum(2));
  EXPECT_DOUBLE_EQ(list->frame().y(), headerWithoutList());
  EXPECT_DOUBLE_EQ(page->tableHeaderView->frame().height(), headerWithoutList() + list->frame().height());

  // A second finished load asks again; the list is replaced, not stacked.
  page->webViewDidFinishLoad(*page->webView);
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return server.requestsTo("/v3_1/News/NewsAffix").size() == 2 && page->attachmentView() != list; }));
  base::RunLoop::main().pump();
  size_t lists = 0;
  for (const auto& child : page->tableHeaderView->subviews()) {
    if (std::dynamic_pointer_cast<VQActivityDetailAttachmentView>(child)) ++lists;
  }
  EXPECT_EQ(lists, 1u);
  EXPECT_DOUBLE_EQ(page->tableHeaderView->frame().height(), headerWithoutList() + VQFileDownloadView::getViewHeightWithNum(2));
}

TEST_F(ActivityDetailAttachmentsTest, ActivityWithoutAttachmentsKeepsItsHeader) {
  open(2, "/v3_1/Activities/ActAffix", {{"code", 200}, {"data", base::Value::array()}});
  EXPECT_EQ(server.requestsTo("/v3_1/Activities/ActAffix").back().formValue("nid"), "42");
  EXPECT_FALSE(page->attachmentView());
  EXPECT_DOUBLE_EQ(page->tableHeaderView->frame().height(), headerWithoutList());
}

TEST_F(ActivityDetailAttachmentsTest, RefusedRequestShowsTheServersMessage) {
  open(1, "/v3_1/News/NewsAffix", {{"code", 500}, {"msg", "附件暂不可用"}});
  EXPECT_FALSE(page->attachmentView());
  EXPECT_EQ(VQProgressHUD::lastMessage(), "附件暂不可用");
}

TEST_F(ActivityDetailAttachmentsTest, TappedFileOpensInThePreviewOrReportsItMissing) {
  open(1, "/v3_1/News/NewsAffix", {{"code", 200}, {"data", attachments(1)}});
  auto list = std::dynamic_pointer_cast<VQActivityDetailAttachmentView>(page->attachmentView());
  ASSERT_TRUE(list);
  auto opener = list->fileDownloadView->delegate.lock();
  ASSERT_TRUE(opener);

  opener->handleOpenFile(base::Device::caches() / "gone.pdf");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "糟糕，文件找不到了");
  EXPECT_FALSE(navigation->presentedViewController());

  std::filesystem::create_directories(base::Device::caches());
  const auto path = base::Device::caches() / "plan.pdf";
  ASSERT_TRUE(base::FileSystem::writeAtomically(path, "%PDF"));
  opener->handleOpenFile(path);
  base::RunLoop::main().advance(1);
  EXPECT_TRUE(navigation->presentedViewController() || page->presentedViewController());
}

TEST_F(ActivityDetailAttachmentsTest, ThePreviewIsTitledWithTheAttachmentsNameNotItsFilesName) {
  base::Value list = base::Value::array();
  list.push_back({{"name", "会议纪要.txt"}, {"icon", ""}, {"url", "http://127.0.0.1:9/attachments/5f3a9c.txt"}, {"size", "1KB"}});
  open(1, "/v3_1/News/NewsAffix", {{"code", 200}, {"data", list}});
  auto attachmentList = std::dynamic_pointer_cast<VQActivityDetailAttachmentView>(page->attachmentView());
  ASSERT_TRUE(attachmentList);
  const auto path = VQFileDownloadView::filePathForURL("http://127.0.0.1:9/attachments/5f3a9c.txt");
  ASSERT_TRUE(path);
  std::filesystem::create_directories(path->parent_path());
  ASSERT_TRUE(base::FileSystem::writeAtomically(*path, "第一项：预算"));

  attachmentList->handleOpenFile(*path);
  ASSERT_TRUE(testing::Driver::settle());
  testing::Driver::layout();
  ASSERT_TRUE(navigation->presentedViewController() || page->presentedViewController());
  testing::Driver driver;
  auto title = driver.findByText("会议纪要.txt");
  ASSERT_TRUE(title) << driver.dump();
  EXPECT_TRUE(testing::Driver::isVisible(*title));
  EXPECT_TRUE(driver.findContainingText("第一项"));
  for (const char* cacheName : {"5f3a9c.txt", "5f3a9c_ModifiedVersionTXT0802.txt"}) {
    EXPECT_FALSE(driver.hasText(cacheName)) << cacheName;
  }
}
