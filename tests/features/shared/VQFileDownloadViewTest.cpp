// The attachment list against the demo server's attachments: downloading, pausing and resuming from
// the row button, finished files recognised on a later visit, several rows on one address, and
// leaving the page stopping what is still loading.
#include <gtest/gtest.h>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "demo/DemoServer.h"
#include "features/shared/VQFileDownloadProgressView.h"
#include "features/shared/VQFileDownloadView.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Button.h"
#include "tests/support/BundledDemo.h"
#include "platform/testing/Wait.h"

namespace {

// Records every path the view hands to handleOpenFile, in order, so tests can count opens and
// compare the opened path.
struct OpenRecorder : VQFileDownloadViewDelegate {
  std::vector<std::filesystem::path> opened;
  void handleOpenFile(const std::filesystem::path& path) override { opened.push_back(path); }
};

class VQFileDownloadViewTest : public ::testing::Test {
 protected:
  // Each test gets its own demo server built from the bundled options, and every attachment
  // address is formed from its url().
  testing_support::DemoServer demo{testing_support::bundledDemoOptions()};

  std::string attachmentURL(const std::string& name) const { return demo.url() + "/attachments/" + name; }

  // Builds a row model that points at the demo attachment of that name. The size text is a fixed
  // "1KB", which does not match the 256 KiB that plan.pdf actually serves.
  std::shared_ptr<VQFileDownloadTableViewCellModel> model(const std::string& name) const {
    auto m = std::make_shared<VQFileDownloadTableViewCellModel>();
    m->fileName = name;
    m->fileUrl = attachmentURL(name);
    m->fileSize = "1KB";
    return m;
  }

  // Gives the view exactly the height getViewHeightWithNum returns for this many models, then
  // refreshes and lays it out so the table has its cells before row() asks for them.
  std::shared_ptr<VQFileDownloadView> list(VQFileDownloadView::Models models) {
    auto view = VQFileDownloadView::initWithFrame({0, 0, 375, VQFileDownloadView::getViewHeightWithNum(models.size())});
    view->setDataArray(std::move(models));
    view->refreshView();
    view->layoutIfNeeded();
    return view;
  }

  // Each model appears as row 0 of its own section, so rows are addressed by section. The cast
  // yields null if the cell there is not a file download cell.
  static std::shared_ptr<VQFileDownloadTableViewCell> row(VQFileDownloadView& view, size_t section) {
    return std::dynamic_pointer_cast<VQFileDownloadTableViewCell>(
        view.tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section)));
  }

  // Sends touch-up-inside to the row's button. As the tests show, the same tap starts, pauses,
  // resumes or opens, depending on the model's status.
  static void tap(VQFileDownloadView& view, size_t section) {
    row(view, section)->downloadButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  }
};

}  // namespace

TEST_F(VQFileDownloadViewTest, HeightCountsRowsHeadersAndTheTableEnds) {
  // Three rows give 205 and no rows give 25, so the three rows together with their headers account
  // for 180 of the height.
  EXPECT_DOUBLE_EQ(VQFileDownloadView::getViewHeightWithNum(3), 205);
  EXPECT_DOUBLE_EQ(VQFileDownloadView::getViewHeightWithNum(0), 25);
}

TEST_F(VQFileDownloadViewTest, DownloadsThenOpensAndIsFinishedOnTheNextVisit) {
  // The recorder outlives the first view, so opens from both visits land in one list.
  auto recorder = std::make_shared<OpenRecorder>();
  {
    auto view = list({model("plan.pdf")});
    view->setDelegate(recorder);
    ASSERT_TRUE(row(*view, 0));
    EXPECT_EQ(row(*view, 0)->progressView->viewType, VQFileDownloadProgressView::kNormal);
    tap(*view, 0);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return view->dataArray[0]->fileStatus == VQFileDownloadTableViewCellModel::kFinished; }));
    EXPECT_EQ(row(*view, 0)->progressView->viewType, VQFileDownloadProgressView::kFinished);
    // Once the file is finished, the same button opens it through the delegate instead of
    // downloading again.
    tap(*view, 0);
    ASSERT_EQ(recorder->opened.size(), 1u);
    EXPECT_EQ(recorder->opened[0], *VQFileDownloadView::filePathForURL(attachmentURL("plan.pdf")));
    EXPECT_EQ(std::filesystem::file_size(recorder->opened[0]), 256u * 1024u);
  }
  // The first view is gone by now. A new list on the same address finds the file on disk and
  // starts at kFinished without any tap.
  auto again = list({model("plan.pdf")});
  again->setDelegate(recorder);
  EXPECT_EQ(again->dataArray[0]->fileStatus, VQFileDownloadTableViewCellModel::kFinished);
  EXPECT_EQ(row(*again, 0)->progressView->viewType, VQFileDownloadProgressView::kFinished);
  tap(*again, 0);
  EXPECT_EQ(recorder->opened.size(), 2u);
}

TEST_F(VQFileDownloadViewTest, PauseShowsTheBarsAndResumeFinishesTheWholeFile) {
  auto view = list({model("plan.pdf")});
  tap(*view, 0);
  // This single pump must come before the second tap so that the tap acts as a pause rather than a
  // second start.
  base::RunLoop::main().pump();  // the manager's answer: downloading
  ASSERT_EQ(view->dataArray[0]->fileStatus, VQFileDownloadTableViewCellModel::kDownloading);
  tap(*view, 0);
  // Two pumps are given for the pause to reach both the model and the progress view before either
  // is checked.
  base::RunLoop::main().pump();
  base::RunLoop::main().pump();
  EXPECT_EQ(view->dataArray[0]->fileStatus, VQFileDownloadTableViewCellModel::kPaused);
  EXPECT_EQ(row(*view, 0)->progressView->viewType, VQFileDownloadProgressView::kPaused);
  // The third tap resumes, and the finished file must still be the full 256 × 1024 = 262144 bytes.
  tap(*view, 0);
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return view->dataArray[0]->fileStatus == VQFileDownloadTableViewCellModel::kFinished; }));
  EXPECT_EQ(std::filesystem::file_size(*VQFileDownloadView::filePathForURL(attachmentURL("plan.pdf"))), 256u * 1024u);
}

TEST_F(VQFileDownloadViewTest, TwoRowsOnOneAddressShowTheDownloadOnTheLaterOne) {
  // Both rows share one URL. After a tap on the first row, the download is followed on the second
  // row while the first stays at kNotDownloaded.
  auto view = list({model("notes.txt"), model("notes.txt")});
  tap(*view, 0);
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return view->dataArray[1]->fileStatus == VQFileDownloadTableViewCellModel::kFinished; }));
  EXPECT_EQ(view->dataArray[0]->fileStatus, VQFileDownloadTableViewCellModel::kNotDownloaded);
  EXPECT_EQ(row(*view, 0)->progressView->viewType, VQFileDownloadProgressView::kNormal);
  EXPECT_EQ(row(*view, 1)->progressView->viewType, VQFileDownloadProgressView::kFinished);
}

TEST_F(VQFileDownloadViewTest, LeavingThePageStopsTheDownloadAndItStartsOverNextTime) {
  {
    auto view = list({model("plan.pdf")});
    tap(*view, 0);
    // The tap has started exactly one running download in the shared manager.
    EXPECT_EQ(services::ResumableDownloadManager::shared().runningURLs().size(), 1u);
  }
  // Destroying the view at the end of the scope has already emptied the manager's running list,
  // before any pump.
  EXPECT_TRUE(services::ResumableDownloadManager::shared().runningURLs().empty());
  // The pump lets whatever the cancel left queued run before the second visit, so the checks below
  // see its end state.
  base::RunLoop::main().pump();
  auto again = list({model("plan.pdf")});
  EXPECT_EQ(again->dataArray[0]->fileStatus, VQFileDownloadTableViewCellModel::kNotDownloaded);
  // No finished file is left behind, so the next visit starts from kNotDownloaded.
  EXPECT_FALSE(std::filesystem::exists(*VQFileDownloadView::filePathForURL(attachmentURL("plan.pdf"))));
}

// A page opened over another has the newer list; the older one going away leaves the newer list
// following its own downloads.
TEST_F(VQFileDownloadViewTest, AnOlderListGoingAwayLeavesTheNewerOneFollowingItsDownloads) {
  auto older = list({model("notes.txt")});
  auto newer = list({model("plan.pdf")});
  // The older list is dropped before the newer one starts downloading, so the newer list's updates
  // must not depend on the older one still existing.
  older.reset();
  tap(*newer, 0);
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return newer->dataArray[0]->fileStatus == VQFileDownloadTableViewCellModel::kFinished; }));
  EXPECT_EQ(row(*newer, 0)->progressView->viewType, VQFileDownloadProgressView::kFinished);
}

namespace {

// What a pause at `kept` bytes leaves of the address's file: its first bytes, kept for a resume.
void keepFirstBytes(const std::string& url, const std::string& whole, size_t kept) {
  // The partial file sits at the finished file's path with ".partial" appended. Its directory is
  // created first because nothing may have been downloaded there yet.
  auto partial = *VQFileDownloadView::filePathForURL(url);
  partial += ".partial";
  ASSERT_TRUE(base::FileSystem::createDirectories(partial.parent_path()));
  ASSERT_TRUE(base::FileSystem::writeAtomically(partial, whole.substr(0, kept)));
}

}  // namespace

// A download paused part-way continues where it stopped: the demo server answers the rest as
// partial content, and the file comes whole.
TEST_F(VQFileDownloadViewTest, APausedDownloadResumesToTheWholeFileFromTheDemo) {
  const std::string url = attachmentURL("plan.pdf");
  std::string whole;
  {
    auto view = list({model("plan.pdf")});
    tap(*view, 0);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return view->dataArray[0]->fileStatus == VQFileDownloadTableViewCellModel::kFinished; }));
    // value_or("") turns a failed read into an empty string, which the size check below then
    // rejects.
    whole = base::FileSystem::readBytes(*VQFileDownloadView::filePathForURL(url)).value_or("");
    ASSERT_EQ(whole.size(), 256u * 1024u);
  }
  // Removing the finished file leaves only the partial one. The next list therefore does not start
  // at kFinished, and its tap resumes.
  std::filesystem::remove(*VQFileDownloadView::filePathForURL(url));
  // Keeps 77824 of the 262144 bytes, leaving 184320 to fetch.
  keepFirstBytes(url, whole, 77824);

  auto view = list({model("plan.pdf")});
  tap(*view, 0);
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return view->dataArray[0]->fileStatus == VQFileDownloadTableViewCellModel::kFinished; }));
  EXPECT_EQ(row(*view, 0)->progressView->viewType, VQFileDownloadProgressView::kFinished);
  // The last request for the attachment must ask for everything from the kept byte count onward.
  EXPECT_EQ(demo.server().requestsTo("/attachments/plan.pdf").back().header("range"), "bytes=77824-");
  // Compares the whole content with the first download's bytes, not just the size.
  EXPECT_TRUE(base::FileSystem::readBytes(*VQFileDownloadView::filePathForURL(url)) == whole);
}

// A server that answers the resume with a damaged body (the rest of the file, but under 200 and so
// too short for a whole file) fails that tap; the next tap starts over and finishes the file.
TEST_F(VQFileDownloadViewTest, AfterADamagedResumeTheNextTapStartsOverAndFinishes) {
  std::string whole(128 * 1024, '\0');
  // Fills the 131072 bytes from a fixed formula, so the final comparison checks every byte in its
  // place.
  for (size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
  testing_support::TestServer server;
  server.on("/files/report.pdf", [whole](const testing_support::RecordedRequest& r) {
    auto reply = testing_support::Reply::text(whole, "application/pdf");
    // Without a range header the whole file goes out normally. This is the reply the second tap
    // gets.
    if (r.header("range").empty()) return reply;
    // With honourRange off, the server does not shape the reply itself. The Content-Range names
    // bytes 77824-131071, but the body is only 131072 − 77824 = 53248 bytes, sent under 200.
    reply.honourRange = false;
    reply.headers.emplace_back("Content-Range", "bytes 77824-131071/131072");
    reply.body = whole.substr(77824);
    return reply;
  });
  auto m = model("report.pdf");
  m->fileUrl = server.url() + "/files/report.pdf";
  // A partial file holding the first 77824 bytes is in place before the view exists, so the first
  // tap resumes.
  keepFirstBytes(m->fileUrl, whole, 77824);

  auto view = list({m});
  tap(*view, 0);
  // Waits until the single resume request has been made and the manager has nothing running,
  // meaning that attempt is over.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount() == 1 && services::ResumableDownloadManager::shared().runningURLs().empty(); }));
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return view->dataArray[0]->fileStatus == VQFileDownloadTableViewCellModel::kNotDownloaded; }));
  EXPECT_EQ(row(*view, 0)->progressView->viewType, VQFileDownloadProgressView::kNormal);
  EXPECT_EQ(server.lastRequest()->header("range"), "bytes=77824-");

  tap(*view, 0);
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return view->dataArray[0]->fileStatus == VQFileDownloadTableViewCellModel::kFinished; }));
  // The second request carries no range header, so it did not resume from the kept bytes. The file
  // must still come out byte for byte whole.
  EXPECT_EQ(server.lastRequest()->header("range"), "");
  EXPECT_TRUE(base::FileSystem::readBytes(*VQFileDownloadView::filePathForURL(m->fileUrl)) == whole);
}
