/*
 * Tests the attachment list that the activity detail page puts into its table header under the
 * body. A local test server answers the detail, body, comment and attachment requests; open()
 * builds the page in a window, waits until the attachment request has been seen and settles.
 * Downloads go through the row's round button: tapAttachment scrolls the button into sight and
 * taps it, and download() waits for the row model to reach kFinished, then returns the cached
 * path. The tests check the list's place and height in the header, its replacement when the body
 * finishes loading again, a refused request, a missing or a present file, preview titles, and
 * downloads after a replacement.
 */
#include <gtest/gtest.h>

#include <vector>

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
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "platform/testing/Wait.h"

using testing_support::Reply;

namespace {

// Used only where the listing is checked; these urls are never downloaded.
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
    // API calls go under /v3_1 on the test server, and the second base url is the server's root.
    VQNetworkConst::setBaseURLs(server.url() + "/v3_1", server.url());
    VQUserHelper::sharedInstance().setToken("tok");
    registerInformationScreens();
    // One answer serves both the news and the activity detail: no comments, no images, and the
    // comment lists answer empty, so only the attachment list changes the header.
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

  // kind becomes newsOrActivityType; the tests pair 1 with News/NewsAffix and 2 with
  // Activities/ActAffix, and the reply is set before the page exists so the first request already
  // gets it.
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
    // The page asks for attachments when its body finishes loading, so this waits until that
    // request has been seen.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !server.requestsTo(affixPath).empty(); }));
    // Let the answer reach the page.
    ASSERT_TRUE(testing::Driver::settle());
  }

  // An attachment (its name in the list, its file on the test server, the file's bytes).
  base::Value served(const std::string& name, const std::string& file, const std::string& bytes) {
    server.reply("/files/" + file, Reply::text(bytes, "application/octet-stream"));
    return {{"name", name}, {"icon", ""}, {"url", server.url() + "/files/" + file}, {"size", "1KB"}};
  }
  std::shared_ptr<VQActivityDetailAttachmentView> attachmentList() const {
    // Null when the page shows no attachment list or the view is of another type.
    return std::dynamic_pointer_cast<VQActivityDetailAttachmentView>(page->attachmentView());
  }
  // The round button of the attachment's row, brought into sight and tapped.
  bool tapAttachment(size_t index) {
    auto list = attachmentList();
    if (!list) return false;
    auto cell = std::dynamic_pointer_cast<VQFileDownloadTableViewCell>(
        list->fileDownloadView->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, index)));
    if (!cell) return false;
    // At most 8 scrolls of 200 points bring the button into sight; the tap is made even if it is
    // still hidden, and its result decides the return value.
    for (int stroke = 0; stroke < 8 && !testing::Driver::isVisible(*cell->downloadButton); ++stroke) {
      driver.scrollBy(*page->tableView, 200);
    }
    return driver.tap(cell->downloadButton);
  }
  // The first tap on the row's button downloads the attachment; the answer is where it landed.
  std::filesystem::path download(size_t index) {
    EXPECT_TRUE(tapAttachment(index));
    // The row model is read by index and waited on until its status is kFinished; filePathForURL
    // then gives where the file was cached, or an empty path if it has none.
    const auto& row = *attachmentList()->fileDownloadView->dataArray.at(index);
    EXPECT_TRUE(testing::Driver::waitUntil([&] { return row.fileStatus == VQFileDownloadTableViewCellModel::kFinished; }));
    EXPECT_TRUE(testing::Driver::settle());
    return VQFileDownloadView::filePathForURL(row.fileUrl).value_or("");
  }

  double headerWithoutList() const {
    // The table header's height without the attachment list: the title header plus the web view,
    // which is where the list begins.
    return page->titleHeader->frame().height() + page->webView->frame().height();
  }

  testing_support::TestServer server;
  std::shared_ptr<VQActivityDetailViewController> page;
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<ui::Window> window;
  testing::Driver driver;
};

}  // namespace

TEST_F(ActivityDetailAttachmentsTest, AttachmentsAreListedOnceUnderTheBody) {
  open(1, "/v3_1/News/NewsAffix", {{"code", 200}, {"data", attachments(2)}});
  // The attachment request carries the item's id as nid and the signed-in token.
  const auto sent = server.requestsTo("/v3_1/News/NewsAffix").back();
  EXPECT_EQ(sent.formValue("nid"), "42");
  EXPECT_EQ(sent.formValue("token"), "tok");

  auto list = std::dynamic_pointer_cast<VQActivityDetailAttachmentView>(page->attachmentView());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->fileDownloadView->dataArray.size(), 2u);
  // The list is as tall as the download view's height for two rows and starts where the header
  // without it ends, so the table header grows by exactly that height.
  EXPECT_DOUBLE_EQ(list->frame().height(), VQFileDownloadView::getViewHeightWithNum(2));
  EXPECT_DOUBLE_EQ(list->frame().y(), headerWithoutList());
  EXPECT_DOUBLE_EQ(page->tableHeaderView->frame().height(), headerWithoutList() + list->frame().height());

  // A second finished load asks again; the list is replaced, not stacked.
  page->webViewDidFinishLoad(*page->webView);
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return server.requestsTo("/v3_1/News/NewsAffix").size() == 2 && page->attachmentView() != list; }));
  base::RunLoop::main().pump();
  // Counting attachment views among the header's subviews shows that the old one was removed; the
  // header is again the body plus a single two-row list.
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
  // An empty data array adds no list and leaves the header at the body's height.
  EXPECT_FALSE(page->attachmentView());
  EXPECT_DOUBLE_EQ(page->tableHeaderView->frame().height(), headerWithoutList());
}

TEST_F(ActivityDetailAttachmentsTest, RefusedRequestShowsTheServersMessage) {
  open(1, "/v3_1/News/NewsAffix", {{"code", 500}, {"msg", "附件暂不可用"}});
  EXPECT_FALSE(page->attachmentView());
  // With code 500 the page shows the answer's msg in the HUD and adds no list.
  EXPECT_EQ(VQProgressHUD::lastMessage(), "附件暂不可用");
}

// A downloaded file cleared away since is reported missing; a present one opens in the preview.
TEST_F(ActivityDetailAttachmentsTest, TappedFileOpensInThePreviewOrReportsItMissing) {
  base::Value list = base::Value::array({served("gone.pdf", "gone.pdf", "%PDF"), served("plan.pdf", "plan.pdf", "%PDF")});
  open(1, "/v3_1/News/NewsAffix", {{"code", 200}, {"data", list}});
  ASSERT_TRUE(attachmentList());

  // The first file is downloaded and then deleted from disk; the next tap reports it missing and
  // presents nothing.
  ASSERT_TRUE(base::FileSystem::remove(download(0)));
  ASSERT_TRUE(tapAttachment(0));
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_EQ(VQProgressHUD::lastMessage(), "糟糕，文件找不到了");
  EXPECT_FALSE(navigation->presentedViewController());

  download(1);
  ASSERT_TRUE(tapAttachment(1));
  ASSERT_TRUE(testing::Driver::settle());
  // The preview may be presented from either the navigation controller or the page.
  EXPECT_TRUE(navigation->presentedViewController() || page->presentedViewController());
}

// The preview is titled with the name of the file it shows, as the address names it: the address's
// last component, or the name of the text copy made beside it; neither the list's name for the
// attachment nor the tag the cache adds to the file's name.
TEST_F(ActivityDetailAttachmentsTest, ThePreviewIsTitledWithTheNameOfTheFileItShows) {
  struct Case {
    const char* name;
    const char* file;
    const char* bytes;
    const char* title;
  };
  // Each case gives the list's name, the served file's name, its bytes, and the title the preview
  // must show.
  const std::vector<Case> cases = {
      {"会议纪要.txt", "5f3a9c.txt", "第一项：预算", "5f3a9c_ModifiedVersionTXT0802.txt"},
      {"年度计划", "plan.TXT", "第二项：人员", "plan.TXT"},
  };
  base::Value list = base::Value::array();
  for (const Case& c : cases) list.push_back(served(c.name, c.file, c.bytes));
  open(1, "/v3_1/News/NewsAffix", {{"code", 200}, {"data", list}});
  ASSERT_TRUE(attachmentList());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.file);
    const auto cached = download(i);
    ASSERT_TRUE(tapAttachment(i));
    ASSERT_TRUE(testing::Driver::settle());
    testing::Driver::layout();
    ASSERT_TRUE(navigation->presentedViewController() || page->presentedViewController());
    auto title = driver.findByText(c.title);
    // driver.dump() prints the view tree when the title is not found.
    ASSERT_TRUE(title) << driver.dump();
    EXPECT_TRUE(testing::Driver::isVisible(*title));
    // A prefix of the file's bytes must appear on screen, so the preview shows the content and not
    // only a title.
    EXPECT_TRUE(driver.findContainingText(std::string(c.bytes).substr(0, 9)));
    // The cached file's name differs from the served one, and neither its stem nor the list's name
    // for the attachment may be what the user sees.
    EXPECT_NE(cached.filename().string(), c.file) << "the cache tags the file's name";
    EXPECT_FALSE(driver.findContainingText(cached.stem().string())) << "the cached file's name";
    auto listed = driver.findByText(c.name);
    EXPECT_TRUE(!listed || !testing::Driver::isVisible(*listed)) << "the list's name for it";
    // "完成" closes the preview before the next case.
    ASSERT_TRUE(driver.tap("完成"));
    ASSERT_TRUE(testing::Driver::settle());
  }
}

// The body may report its end again and the newest list replaces the one before; once the replaced
// list is gone, the list on screen still follows its downloads to the end.
TEST_F(ActivityDetailAttachmentsTest, TheListThatReplacedAnotherFollowsItsDownloads) {
  base::Value list = base::Value::array({served("年度报告.pdf", "annual-7c1e.pdf", "%PDF-1.4 annual")});
  open(1, "/v3_1/News/NewsAffix", {{"code", 200}, {"data", list}});
  // Held weakly, so the test can see the list freed once it is replaced.
  std::weak_ptr<VQActivityDetailAttachmentView> replaced = attachmentList();
  ASSERT_TRUE(replaced.lock());
  page->webViewDidFinishLoad(*page->webView);
  ASSERT_TRUE(testing_support::waitUntil([&] { return attachmentList() && attachmentList() != replaced.lock(); }));
  ASSERT_TRUE(testing::Driver::settle());
  // With the old list gone, the download that follows is tracked by the list on screen: its row
  // reaches kFinished and the file exists on disk.
  ASSERT_TRUE(replaced.expired()) << "the list replaced is gone";

  const auto file = download(0);
  EXPECT_EQ(attachmentList()->fileDownloadView->dataArray.at(0)->fileStatus, VQFileDownloadTableViewCellModel::kFinished);
  EXPECT_TRUE(base::FileSystem::exists(file));
}
