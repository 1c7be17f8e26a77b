// The notice detail: nothing loads before the server confirms the login, the body page's address,
// the attachments under the body, the text preview and the way to the reading situation.
#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "features/management/VQReadingSituationV311ViewController.h"
#include "features/shared/VQFileDownloadOpening.h"
#include "features/shared/VQFileDownloadView.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/services/DocumentPreviewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "tests/features/management/NoticeFixture.h"

using namespace notice_test;

namespace {

using Detail = VQNoticeBoardDetailViewController;

class NoticeDetailTest : public NoticeFixture {
 protected:
  void confirmLogin(bool valid) { queue("Login/CheckToken", {{"code", valid ? 200 : 500}, {"msg", ""}}); }
  void servePage(int status) {
    server.on(api(Detail::kBodyPath), [status](const testing_support::RecordedRequest&) {
      return testing_support::Reply::text("<html><body><p>正文</p></body></html>", "text/html; charset=utf-8", status);
    });
  }
  std::shared_ptr<Detail> openDetail(const std::string& id, const std::string& typeName = "") {
    return open<Detail>(Detail::kStoryboard, Detail::kIdentifier, [&](Detail& detail) {
      detail.nId = id;
      detail.typeName = typeName;
      detail.publisherId = "p9";
    });
  }
  // A notice whose attachments (name, file on the test server, its bytes) list under the body.
  struct Attachment {
    std::string name;
    std::string file;
    std::string bytes;
  };
  std::shared_ptr<Detail> openWithAttachments(const std::vector<Attachment>& attachments) {
    confirmLogin(true);
    servePage(200);
    base::Value list = base::Value::array();
    for (const auto& a : attachments) {
      server.reply("/files/" + a.file, testing_support::Reply::text(a.bytes, "application/octet-stream"));
      list.push_back({{"name", a.name}, {"url", server.url() + "/files/" + a.file}});
    }
    queue(Detail::kAttachmentsPath, ok(list));
    auto detail = openDetail("7");
    EXPECT_TRUE(detail->fileDownloadView);
    return detail;
  }
  // The round button of the attachment's row, tapped.
  bool tapAttachment(Detail& detail, size_t index) {
    auto cell = std::dynamic_pointer_cast<VQFileDownloadTableViewCell>(
        detail.fileDownloadView->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, index)));
    return cell && driver.tap(cell->downloadButton);
  }
  // The first tap on the row's button downloads the attachment; the answer is where it landed.
  std::filesystem::path download(Detail& detail, size_t index) {
    EXPECT_TRUE(tapAttachment(detail, index));
    const auto& row = *detail.fileDownloadView->dataArray.at(index);
    EXPECT_TRUE(testing::Driver::waitUntil([&] { return row.fileStatus == VQFileDownloadTableViewCellModel::kFinished; }));
    settle();
    return VQFileDownloadView::filePathForURL(row.fileUrl).value_or("");
  }
};

}  // namespace

TEST_F(NoticeDetailTest, WithoutAConfirmedLoginNothingLoadsAndTheReadingSituationStillOpens) {
  confirmLogin(false);
  servePage(200);
  auto detail = openDetail("7");
  EXPECT_EQ(detail->title(), "通知详情");
  EXPECT_EQ(requestCount(Detail::kBodyPath), 0u);
  EXPECT_EQ(requestCount(Detail::kAttachmentsPath), 0u);

  auto button = detail->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->title(), "阅读情况");
  ASSERT_TRUE(driver.tap("阅读情况"));
  settle();
  auto reading = std::dynamic_pointer_cast<VQReadingSituationV311ViewController>(navigation->topViewController());
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->notifacationId, "7");
  EXPECT_EQ(reading->notifacationPublisherId, "p9");
}

// On the app's red bar, pushed as the notice list pushes it, "阅读情况" and the back button are drawn
// in the bar's tint (white), not in the default blue.
TEST_F(NoticeDetailTest, TheBarsButtonsAreDrawnInTheBarsTint) {
  confirmLogin(false);
  showOnATab(std::make_shared<ui::ViewController>());
  auto detail = ui::Storyboard::instantiateAs<Detail>(Detail::kStoryboard, Detail::kIdentifier);
  ASSERT_TRUE(detail);
  detail->nId = "7";
  push(detail);
  ui::NavigationBar& bar = navigation->navigationBar();
  EXPECT_EQ(bar.tintColor(), gfx::Color::whiteColor());
  std::vector<std::string> titles;
  for (const auto& view : bar.subviews()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(view);
    if (!button) continue;
    titles.push_back(button->accessibilityLabel());
    EXPECT_EQ(button->titleLabel().textColor(), bar.tintColor()) << button->accessibilityLabel();
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"返回", "阅读情况"}));
}

TEST_F(NoticeDetailTest, TheBodyIsAnEscapedGetAndTheAttachmentsFollowUnderIt) {
  confirmLogin(true);
  servePage(200);
  queue(Detail::kAttachmentsPath, ok(base::Value::array({{{"name", "a.txt"}, {"url", "http://h/a.txt"}},
                                                          {{"name", "b.pdf"}, {"url", "http://h/b.pdf"}}})));
  auto detail = openDetail("7&nid=8", "会议通知");
  EXPECT_EQ(detail->title(), "会议通知");
  const auto pages = server.requestsTo(api(Detail::kBodyPath));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].method, "GET");
  EXPECT_EQ(pages[0].queryValue("nid"), "7&nid=8");
  EXPECT_EQ(pages[0].queryValue("token"), "t0k");
  EXPECT_EQ(form(Detail::kAttachmentsPath, 0, "nid"), "7&nid=8");

  ASSERT_TRUE(detail->fileDownloadView);
  const double body = detail->webView->frame().height();
  EXPECT_EQ(detail->fileDownloadView->frame().y(), body);
  EXPECT_EQ(detail->tableHeaderView->frame().height(), body + 60 * 2 + 25);
  EXPECT_EQ(detail->fileDownloadView->dataArray.size(), 2u);
}

TEST_F(NoticeDetailTest, ABodyThatFailsToLoadStillBringsTheAttachments) {
  confirmLogin(true);
  servePage(404);
  queue(Detail::kAttachmentsPath, ok(base::Value::array()));
  auto detail = openDetail("7");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "网页加载失败");
  EXPECT_EQ(requestCount(Detail::kAttachmentsPath), 1u);
  EXPECT_FALSE(detail->fileDownloadView);
  // The body keeps the height it was made with; nothing of it shows.
  EXPECT_EQ(detail->webView->frame().height(), 0.01);
  EXPECT_EQ(detail->tableHeaderView->frame().height(), 0.01);
}

// A failed body leaves the page as it was made, and the attachments come under it all the same.
TEST_F(NoticeDetailTest, TheAttachmentsOfAFailedBodyListUnderTheBodyAsItWasMade) {
  confirmLogin(true);
  servePage(404);
  queue(Detail::kAttachmentsPath, ok(base::Value::array({{{"name", "a.pdf"}, {"url", "http://h/a.pdf"}}})));
  auto detail = openDetail("7");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "网页加载失败");
  ASSERT_TRUE(detail->fileDownloadView);
  EXPECT_EQ(detail->webView->frame(), (gfx::Rect{0, 0, detail->tableHeaderView->frame().width(), 0.01}));
  EXPECT_NEAR(detail->fileDownloadView->frame().y(), 0.01, 1e-6);
  EXPECT_NEAR(detail->tableHeaderView->frame().height(), 0.01 + VQFileDownloadView::getViewHeightWithNum(1), 1e-6);
  EXPECT_TRUE(driver.hasText("a.pdf"));
}

// Only a name ending in ".txt" goes through the UTF-16 copy; one in capitals is previewed as it is.
TEST_F(NoticeDetailTest, TextAttachmentsArePreviewedAsUtf16AndOnesInCapitalsOrUnreadableAsTheyAre) {
  struct Case {
    Attachment attachment;
    bool copied;       // the preview gets the UTF-16 copy, not the file
    const char* text;  // what it draws
  };
  const std::vector<Case> cases = {
      {{"upper.TXT", "upper.TXT", "ok"}, false, "ok"},
      {{"lower.txt", "lower.txt", "\xBB\xE1\xD2\xE9"}, true, "会议"},
      {{"neither.txt", "neither.txt", "\xFF\xFF\xFF"}, false, "neither.txt"},
      {{"plan.pdf", "plan.pdf", "%PDF"}, false, "plan.pdf"},
  };
  std::vector<Attachment> attachments;
  for (const Case& c : cases) attachments.push_back(c.attachment);
  auto detail = openWithAttachments(attachments);
  ASSERT_TRUE(detail->fileDownloadView);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.attachment.name);
    const auto path = download(*detail, i);
    ASSERT_EQ(base::FileSystem::readBytes(path).value_or("<none>"), c.attachment.bytes);
    ASSERT_TRUE(tapAttachment(*detail, i));
    settle();
    auto preview = detail->preview;
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->shownItem(), c.copied ? VQFileDownloadOpening::convertedTextPath(path) : path);
    EXPECT_EQ(base::FileSystem::exists(VQFileDownloadOpening::convertedTextPath(path)), c.copied);
    EXPECT_TRUE(driver.hasText(c.text));
    ASSERT_TRUE(driver.tap("完成"));
    settle();
    EXPECT_FALSE(preview->presentingViewController());
  }
}

// A downloaded attachment whose file was cleared away since is reported missing; a present one opens
// in the preview.
TEST_F(NoticeDetailTest, AMissingAttachmentIsReportedAndAPresentOneOpensInThePreview) {
  auto detail = openWithAttachments({{"gone.TXT", "gone.TXT", "ok"}, {"shown.TXT", "shown.TXT", "ok"}});
  ASSERT_TRUE(detail->fileDownloadView);
  const auto gone = download(*detail, 0);
  ASSERT_TRUE(base::FileSystem::remove(gone));
  ASSERT_TRUE(tapAttachment(*detail, 0));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "糟糕，文件找不到了");
  EXPECT_FALSE(detail->preview);

  const auto path = download(*detail, 1);
  ASSERT_TRUE(tapAttachment(*detail, 1));
  settle();
  auto preview = detail->preview;
  ASSERT_TRUE(preview);
  EXPECT_TRUE(preview->presentingViewController());
  EXPECT_EQ(detail->currentSelectedFilePath, path);
  // A name in capitals is previewed as it is.
  EXPECT_EQ(preview->currentPreviewItem(), path);
}

// The preview of an attachment is titled with the name of the file it shows, as its address names it.
TEST_F(NoticeDetailTest, ThePreviewIsTitledWithTheNameOfTheFileItShows) {
  auto detail = openWithAttachments({{"会议纪要.txt", "5f3a9c.txt", "第一项：预算"}});
  ASSERT_TRUE(detail->fileDownloadView);
  const auto cached = download(*detail, 0);
  ASSERT_TRUE(tapAttachment(*detail, 0));
  settle();
  ASSERT_TRUE(detail->preview);
  // The text copy's name, formed from the address's last component without the cache's tag.
  auto title = driver.findByText("5f3a9c_ModifiedVersionTXT0802.txt");
  ASSERT_TRUE(title) << driver.dump();
  EXPECT_TRUE(testing::Driver::isVisible(*title));
  EXPECT_FALSE(driver.findContainingText(cached.stem().string())) << "the cached file's name";
  auto listed = driver.findByText("会议纪要.txt");
  EXPECT_TRUE(!listed || !testing::Driver::isVisible(*listed)) << "the list's name for it";
}
