// The post composer against the test server: the local checks, the password, the uploads one at a
// time with the retry, what a second send skips, the video and its thumbnail, and the create request.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "core/net/VQNetworkConst.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQChannelCompactGridCollectionViewCell.h"
#include "features/interaction/VQFriendCirclePublishCells.h"
#include "input/InputRegistration.h"
#include "input/VQExpressionView.h"
#include "input/VQRichTextInputAccessoryView.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Image.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceLocation.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/PlaceSearch.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/testing/Wait.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/PickerTiles.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/TestVideos.h"

namespace {

using Composer = VQFriendCirclePublishPostViewController;

// An 8 × 8 picture filled with one colour and encoded through jpegData(0.25); a different red
// value gives different bytes, which lets tests tell uploaded pictures apart.
std::vector<uint8_t> jpeg(uint8_t red) { return gfx::Image::filled(8, 8, gfx::Color::rgb255(red, 10, 10))->jpegData(0.25); }

// A 32 × 24 clip written under the device's temporary directory; two different green values give
// two different first frames, which the thumbnail comparisons rely on.
std::filesystem::path writeVideo(const std::string& name, uint8_t green) {
  return test_videos::write(base::Device::tmp() / name, {{gfx::Color::rgb255(0, green, 0), 2}}, 32, 24);
}

// A chip model with only id and name set; passing nullopt gives a chip without gridId, like the
// "全部" entry in SetUp.
VQChannelCompactGridModel tag(std::optional<std::string> id, std::string name) {
  VQChannelCompactGridModel m;
  m.gridId = std::move(id);
  m.gridContent = std::move(name);
  return m;
}

// A file server that takes the head of one upload and a first piece of its body, then reads no
// more until released: the upload moves, then stalls part of the way through (the connection's
// buffers hold far less than the file). Released, it reads the rest and stores the file.
class StallingUploadServer {
 public:
  // Binds to loopback with port 0, so the system picks a free port, which getsockname reads back.
  // If bind, listen or getsockname fails, no thread is started and port_ stays 0.
  StallingUploadServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // Releases first so serve() is not left waiting out the hang limit, then shuts the listener down
  // so a pending accept returns, joins the thread, and only then closes the socket.
  ~StallingUploadServer() {
    release();
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // release() is called by tests and again by the destructor; call_once keeps set_value from
  // running twice, which a std::promise refuses with an exception.
  void release() { std::call_once(released_, [this] { release_.set_value(); }); }

 private:
  // Serves a single connection. Reading until the blank line after the head can also take in the
  // first body bytes from the same reads. It then waits for release (or kHangLimit) without
  // reading, so the client's send buffers fill up and the upload stalls. Afterwards it drains the
  // remaining Content-Length bytes and sends a fixed JSON answer.
  void serve() {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    std::string head;
    char buffer[16384];
    size_t headEnd = std::string::npos;
    while ((headEnd = head.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      head.append(buffer, size_t(got));
    }
    release_.get_future().wait_for(std::chrono::duration<double>(testing_support::kHangLimit));
    const auto lengthAt = head.find("Content-Length: ");
    // 16 is the length of "Content-Length: "; stoul stops at the "\r" that follows the digits. A
    // head without the field counts as an empty body.
    size_t left = lengthAt == std::string::npos ? 0 : std::stoul(head.substr(lengthAt + 16));
    // Subtracts the body bytes already read with the head. Example: Content-Length 1000, head of
    // 300 bytes with the blank line ending at 200 gives 100 bytes read, so 900 are left. min keeps
    // left from wrapping below zero, and with no blank line found nothing counts as body.
    left -= std::min(left, head.size() - (headEnd == std::string::npos ? head.size() : headEnd + 4));
    while (left > 0) {
      const ssize_t got = ::recv(client, buffer, std::min(sizeof buffer, left), 0);
      if (got <= 0) break;
      left -= size_t(got);
    }
    // The stored path the composer reads back for the video.
    const std::string body = R"({"code":200,"data":{"value":"/p/video"}})";
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(client);
  }

  // -1 until the socket is made; port_ stays 0 unless binding succeeded.
  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  // serve() waits on this promise's future; released_ ensures it is fulfilled once.
  std::promise<void> release_;
  std::once_flag released_;
};

class PublishPostTest : public ScreenHarness {
 protected:
  // The composer is pushed over a plain controller, so the stack holds 2 controllers while it is
  // open and 1 once it has closed, which many tests check.
  void SetUp() override {
    signIn();
    registerInput();
    registerInteractionScreens();
    answer("User/ValidatePwd", {{"code", 200}, {"msg", "ok"}});
    answer("Moments/Create", {{"code", 200}, {"msg", "发布成功"}});
    // Every upload is stored under a path of its own, in arrival order.
    server.onPrefix("/mobiletools/", [this](const testing_support::RecordedRequest& r) {
      // The lock pairs with uploadLog(), which copies the list from the test side.
      std::lock_guard lock(mutex);
      // The file name of the first multipart part, or empty text when the request has no parts.
      const std::string name = r.parts.empty() ? "" : r.parts[0].filename;
      uploads.push_back(r.path + " " + name);
      // failUploadAt is the zero-based arrival index to refuse: with 1, the second upload gets
      // code 500 and "存储失败"; -1 refuses none.
      if (int(uploads.size()) - 1 == failUploadAt) return testing_support::Reply::json({{"code", 500}, {"msg", "存储失败"}});
      // Each accepted upload answers "/p/<arrival index>", so the first is "/p/0" and the img
      // field of the create request shows which arrivals it used.
      return testing_support::Reply::json({{"code", 200}, {"data", {{"value", "/p/" + std::to_string(uploads.size() - 1)}}}});
    });
    show(std::make_shared<ui::ViewController>());
    composer = ui::Storyboard::instantiateAs<Composer>(Composer::kStoryboard, Composer::kIdentifier);
    ASSERT_TRUE(composer);
    // Four tags, the first without an id; TheFeedsAllTabIsNoTagAndTheLimitHolds shows the composer
    // keeps only the three with ids.
    composer->tagArray = {tag(std::nullopt, "全部"), tag("3", "学习心得"), tag("5", "支部风采"), tag("7", "互帮互助")};
    composer->maxSelectedTagNum = 2;
    // Records each feed refresh with its type argument, so tests can count refreshes and check the
    // type.
    composer->superViewRefreshDataBlock = [this](const std::optional<std::string>& type) { refreshed.push_back(type); };
    push(composer);
  }

  // The composer's place row, then a row of the place picker it opens (by its title), which closes
  // the picker. The phone stands at Tian'anmen, the one place around it.
  void choosePlace(const std::string& placeRow, const std::string& pickerRow) {
    // A single place, at the same coordinates as the device, so the picker lists exactly that
    // place.
    services::PlaceCatalogue::setPlaces({{"天安门", "东长安街", "北京市", {39.908, 116.397}}});
    services::DeviceLocation::setPosition({39.908, 116.397});
    ASSERT_TRUE(driver.tap(placeRow)) << placeRow;
    settle();
    // Tapping the place row must open the location picker on top of the composer.
    ASSERT_TRUE(std::dynamic_pointer_cast<VQFriendCircleLocationViewController>(navigation->topViewController()));
    ASSERT_TRUE(driver.tap(pickerRow)) << pickerRow;
    settle();
    // Picking a row must pop the picker and return to the composer.
    ASSERT_EQ(navigation->topViewController(), composer);
  }
  void selectTags(std::initializer_list<int64_t> indices) {
    // Indices refer to composer->tagArray after the composer's own filtering; each tag is tapped
    // by its visible name, using empty text for a nameless tag.
    for (auto i : indices) ASSERT_TRUE(driver.tap(composer->tagArray.at(size_t(i)).gridContent.value_or(""))) << i;
  }
  // Taps "发送" and, when the password dialog comes, types the password and confirms.
  void sendThroughPassword() {
    ASSERT_TRUE(driver.tap(Composer::kSend));
    settle();
    auto alerts = ui::AlertView::visibleAlertViews();
    // Returns without typing when no password dialog appears, for example for a text-only post or
    // a send refused by the local checks.
    if (alerts.empty() || alerts.back()->title() != "验证用户信息") return;
    alerts.back()->textFieldAtIndex(0)->setText("demo1234");
    ASSERT_TRUE(driver.answerAlert("验证"));
    settle();
  }
  // Photos of the given colours in the album, 400 × 200 pixels each.
  static void fillAlbum(std::initializer_list<uint8_t> blues) {
    // Access is granted before adding photos, so the picker can list them.
    services::PhotoLibrary::shared().setAuthorizationStatus(services::PhotoLibraryAuthorizationStatus::Authorized);
    for (uint8_t blue : blues) services::PhotoLibrary::shared().addPhoto(gfx::Image::filled(400, 200, gfx::Color::rgb255(0, 0, blue)));
  }
  std::shared_ptr<services::ImagePickerController> picker() const {
    // Null when nothing is presented, or when the presented controller is not an image picker.
    return std::dynamic_pointer_cast<services::ImagePickerController>(navigation->presentedViewController());
  }
  // The add square, the sheet's album button, a tap on each photo's tile, "完成".
  void pickFromAlbum(std::initializer_list<size_t> items) {
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("添加图片")));
    // The album button's wording depends on whether any picture is already staged.
    ASSERT_TRUE(driver.answerAlert(composer->imagesArray.empty() ? "从手机相册选择照片" : "从手机相册选择"));
    settle();
    ASSERT_TRUE(picker());
    ASSERT_TRUE(picker_tiles::tap(driver, *picker(), items));
    ASSERT_TRUE(driver.tap("完成"));
    settle();
  }
  std::shared_ptr<VQFriendCirclePublishPostViewCell> textCell() const {
    // Section 0, row 0 is the cell that holds the text editor and the picture grid.
    return std::dynamic_pointer_cast<VQFriendCirclePublishPostViewCell>(composer->tableView()->cellForRowAtIndexPath({0, 0}));
  }
  std::vector<std::string> uploadLog() {
    // Returns a copy taken under the lock, so the caller never reads while the server thread
    // appends.
    std::lock_guard lock(mutex);
    return uploads;
  }
  // Form fields of the latest create request; an empty map when none was sent, and a repeated key
  // keeps its last value.
  std::map<std::string, std::string> lastCreate() const {
    auto requests = server.requestsTo(api("Moments/Create"));
    std::map<std::string, std::string> fields;
    if (!requests.empty())
      for (const auto& [key, value] : requests.back().form) fields[key] = value;
    return fields;
  }
  // The create request's body split at "&", as sent.
  std::vector<std::string> lastCreatePairs() const {
    auto requests = server.requestsTo(api("Moments/Create"));
    std::vector<std::string> pairs;
    if (requests.empty()) return pairs;
    std::string body = requests.back().body;
    size_t start = 0;
    while (start <= body.size()) {
      size_t end = body.find('&', start);
      if (end == std::string::npos) end = body.size();
      pairs.push_back(body.substr(start, end - start));
      start = end + 1;
    }
    return pairs;
  }

  std::shared_ptr<Composer> composer;
  std::vector<std::optional<std::string>> refreshed;
  std::mutex mutex;
  std::vector<std::string> uploads;
  // Atomic because tests assign it without the mutex while the server thread reads it.
  std::atomic<int> failUploadAt{-1};
};

// parameters() always yields 12 keys, with unset fields as nulls: 4 set plus the 8 listed.
// tagsText joins ids with commas in order, so 3, 7, 12 give "3,7,12", one tag gives its id alone,
// and no tags give empty text.
TEST(PublishModelTest, EveryFieldGoesOutUnderItsWireNameAndUnsetOnesAsNull) {
  VQFriendCirclePublishModel model;
  model.token = "tok";
  model.anon = "0";
  model.videoThumb = "/t";
  model.tagArray = {tag("3", "a"), tag("7", "b"), tag("12", "c")};
  const base::Value body = model.parameters();
  EXPECT_EQ(body.size(), 12u);
  EXPECT_EQ(base::stringValue(body, "token"), "tok");
  EXPECT_EQ(base::stringValue(body, "anon"), "0");
  EXPECT_EQ(base::stringValue(body, "video_thumb"), "/t");
  EXPECT_EQ(base::stringValue(body, "tags"), "3,7,12");
  for (const char* unset : {"type", "content", "img_type", "img", "video", "location", "longitude", "latitude"}) {
    ASSERT_TRUE(body.contains(unset)) << unset;
    EXPECT_TRUE(body[unset].is_null()) << unset;
  }
  EXPECT_EQ(VQFriendCirclePublishModel::tagsText({}), "");
  EXPECT_EQ(VQFriendCirclePublishModel::tagsText({tag("12", "x")}), "12");
}

// Each refusal must show its alert, leave the editor focused, and send nothing at all.
TEST_F(PublishPostTest, LocalChecksStopBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    bool tagged;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"nothing typed", std::nullopt, true, "请添加发布内容"},
      {"only white space", std::string(" \n "), true, "请添加发布内容"},
      {"no tag", std::string("正文"), false, "请选择标签"},
  };
  auto editor = textCell()->cellTextView;
  ASSERT_TRUE(driver.tap(editor));
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  for (const auto& c : cases) {
    // Text and tag selection are set directly on the composer; white space alone counts as nothing
    // typed.
    composer->publishContent = c.text;
    // With tagged false, every tag ends up unselected; otherwise only the tag with id "3" is
    // selected.
    for (auto& t : composer->tagArray) t.isSelected = c.tagged && t.gridId == "3";
    ASSERT_TRUE(driver.tap(Composer::kSend));
    settle();
    auto alert = driver.currentAlert();
    ASSERT_TRUE(alert) << c.name;
    EXPECT_EQ(alert->message, c.message) << c.name;
    ASSERT_TRUE(driver.answerAlert("知道了"));
    settle();
    EXPECT_TRUE(editor->isFirstResponder()) << c.name << ": a refused send leaves the text being edited";
    EXPECT_TRUE(ui::Keyboard::shared().isVisible()) << c.name;
  }
  // Neither the password check, the create request nor any upload was reached.
  EXPECT_EQ(requestCount("User/ValidatePwd"), 0u);
  EXPECT_EQ(requestCount("Moments/Create"), 0u);
  EXPECT_TRUE(uploadLog().empty());

  // A send that goes ahead puts the keyboard away.
  composer->publishContent = "正文";
  for (auto& t : composer->tagArray) t.isSelected = t.gridId == "3";
  ASSERT_TRUE(driver.tap(Composer::kSend));
  settle();
  // Text only, with no pictures or video, goes out without the password step.
  EXPECT_EQ(requestCount("Moments/Create"), 1u);
  EXPECT_FALSE(editor->isFirstResponder());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

TEST_F(PublishPostTest, TheFeedsAllTabIsNoTagAndTheLimitHolds) {
  // The id-less "全部" tag from SetUp is gone, leaving the three tags with ids.
  ASSERT_EQ(composer->tagArray.size(), 3u);
  EXPECT_EQ(composer->tagArray[0].gridContent, "学习心得");
  // With the limit at 2, the third tap raises the alert and leaves that tag unselected.
  selectTags({0, 1, 2});
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "最多选择2个标签");
  EXPECT_FALSE(composer->tagArray[2].isSelected);
  ASSERT_TRUE(driver.answerAlert("确定"));
  ASSERT_TRUE(driver.tap("学习心得"));  // deselecting is always allowed
  EXPECT_FALSE(composer->tagArray[0].isSelected);
}

// A tag is drawn as the feed and the post draw theirs, in the shared compact chip: a five-character
// tag fits its chip whole, glyph by glyph, and a tap on it still selects it.
TEST_F(PublishPostTest, ATagChipIsTheSharedCompactChipAndAFiveCharacterTagFitsIt) {
  const gfx::Color red = gfx::Color::rgb255(233, 43, 47);
  VQChannelCompactGridModel chip = tag("9", "党员先锋岗");
  chip.backgroundColor = red;
  chip.textColor = gfx::Color::whiteColor();
  chip.backgroundSelectedColor = gfx::Color::rgb255(20, 90, 200);
  chip.textSelectedColor = gfx::Color::whiteColor();
  composer->tagArray = {chip};
  composer->tableView()->reloadData();
  settle();
  auto row = std::dynamic_pointer_cast<VQFriendCirclePublishTagCell>(driver.showRow(*composer->tableView(), {1, 0}));
  ASSERT_TRUE(row);
  testing::Driver::layout();
  auto drawnChip = std::dynamic_pointer_cast<VQChannelCompactGridCollectionViewCell>(
      row->collectionView()->cellForItemAtIndexPath({0, 0}));
  ASSERT_TRUE(drawnChip);
  // Four chips per row on the screen width less 75 points. On a 375-point screen, w = 75 and the
  // height is 75 / 2.333 ≈ 32.15, with the first chip at x = 15.
  const double w = (ui::Screen::main().bounds().width() - 75) / 4;
  EXPECT_NEAR(drawnChip->frame().width(), w, 0.01);
  EXPECT_NEAR(drawnChip->frame().height(), w / 2.333, 0.01);
  EXPECT_NEAR(drawnChip->frame().x(), 15, 0.01);

  // The same chip made alone from the shared cell.
  auto reference = std::make_shared<VQChannelCompactGridCollectionViewCell>();
  reference->setFrame({0, 0, drawnChip->frame().width(), drawnChip->frame().height()});
  reference->setBackgroundColor(red);
  reference->contentLabel()->setText("党员先锋岗");
  reference->contentLabel()->setTextColor(gfx::Color::whiteColor());
  reference->layoutIfNeeded();
  const auto shot = drawn::picture(*drawnChip);
  const auto alone = drawn::picture(*reference);
  const gfx::Rect whole{0, 0, drawnChip->frame().width(), drawnChip->frame().height()};
  // White text pixels within the tolerance given to drawn::near.
  const auto ink = drawn::near(gfx::Color::whiteColor(), 90);
  const size_t drawnInk = drawn::count(*shot, whole, ink);
  EXPECT_GT(drawnInk, 100u);
  // Equal white counts show the tag cell draws exactly what the shared cell draws by itself.
  EXPECT_EQ(drawnInk, drawn::count(*alone, whole, ink)) << "drawn as the shared chip draws it";
  // More red than white shows the chip sits on the tag's own background colour.
  EXPECT_GT(drawn::count(*shot, whole, drawn::near(red)), drawnInk) << "on the tag's own colour";
  // Five glyphs of 13 points centred in the chip: each has its own ink, none is cut or replaced.
  const double start = (whole.width() - 5 * 13) / 2;
  for (int k = 0; k < 5; ++k) {
    EXPECT_GT(drawn::count(*shot, {start + 13 * k + 1, 0, 11, whole.height()}, ink), 15u) << "glyph " << k;
  }
  // The strip left of the first glyph must carry no text pixels.
  EXPECT_EQ(drawn::count(*shot, {0, 0, start - 1, whole.height()}, ink), 0u) << "nothing spills to the edge";

  ASSERT_TRUE(driver.tap("党员先锋岗"));
  EXPECT_TRUE(composer->tagArray[0].isSelected);
}

TEST_F(PublishPostTest, TextAloneGoesWithoutThePasswordOnceThoughTappedTwiceAndTheComposerCloses) {
  // Surrounding spaces and the trailing newline are trimmed away in the content field sent.
  composer->publishContent = "  今天的学习  \n";
  selectTags({0, 1});
  choosePlace(Composer::kPlacePrompt, "天安门");
  // A second tap before the first send is answered.
  ASSERT_TRUE(driver.tap(Composer::kSend));
  // The second tap's result is ignored; only one create request may come of the two taps.
  driver.tap(Composer::kSend);
  settle();

  EXPECT_EQ(requestCount("User/ValidatePwd"), 0u);
  ASSERT_EQ(requestCount("Moments/Create"), 1u);
  auto sent = lastCreate();
  EXPECT_EQ(sent["content"], "今天的学习");
  // Tag indices 0 and 1 of the filtered list carry ids 3 and 5.
  EXPECT_EQ(sent["tags"], "3,5");
  EXPECT_EQ(sent["anon"], "0");
  EXPECT_EQ(sent["token"], "tok");
  EXPECT_EQ(sent["location"], "北京市-天安门");
  // Coordinates go out with six decimals.
  EXPECT_EQ(sent["longitude"], "116.397000");
  // The fields without a value go as their bare names.
  const auto pairs = lastCreatePairs();
  for (const char* bare : {"type", "img_type", "img", "video", "video_thumb"}) {
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), bare), pairs.end()) << bare;
  }
  EXPECT_EQ(VQProgressHUD::lastMessage(), "发布成功");
  // Right after the success message the composer is still on the stack; 1.1 seconds later it has
  // closed and the feed has refreshed once, with no type.
  EXPECT_EQ(navigation->viewControllers().size(), 2u) << "the success shows before the close";
  testing::Driver::advance(1.1);
  settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  ASSERT_EQ(refreshed.size(), 1u);
  EXPECT_FALSE(refreshed[0]);
}

TEST_F(PublishPostTest, APostTakenAfterTheComposerWasLeftIsCountedCleanedUpAndRefreshesTheFeed) {
  // Stages one picture at index 0, so sending asks for the password.
  ASSERT_TRUE(composer->saveTmpImage(jpeg(10), 0));
  const std::string staged = composer->imagesArray[0]->path;
  selectTags({1});
  // Holds the create request unanswered until releaseHeld().
  hold("Moments/Create", {{"code", 200}, {"msg", "发布成功"}});
  const size_t counted = services::Analytics::shared().events("Statistics_Interaction_PartyMemberView_PublishPost").size();
  ASSERT_TRUE(driver.tap(Composer::kSend));
  settle();
  ui::AlertView::visibleAlertViews().back()->textFieldAtIndex(0)->setText("demo1234");
  ASSERT_TRUE(driver.answerAlert("验证"));
  // Waits until the create request has reached the server, so the post is in flight when the
  // composer leaves.
  ASSERT_TRUE(waitForRequests("Moments/Create", 1));

  // The composer is taken off the screen by other means than its back button.
  auto opener = navigation->viewControllers().front();
  // A pop without animation; stopMoving waits for the transition to end.
  navigation->popViewController(false);
  ASSERT_TRUE(testing::Driver::stopMoving());
  std::weak_ptr<Composer> gone = composer;
  // The test drops its own reference, so only in-flight work could keep the composer alive; gone
  // must have expired by the end.
  composer.reset();
  // Leaving this way does not remove the staged picture; only the answered post does.
  EXPECT_TRUE(base::FileSystem::exists(staged));
  releaseHeld();
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "发布成功");
  EXPECT_EQ(services::Analytics::shared().events("Statistics_Interaction_PartyMemberView_PublishPost").size(), counted + 1);
  EXPECT_FALSE(base::FileSystem::exists(staged)) << "the staged picture goes once the post is published";
  testing::Driver::advance(1.1);
  settle();
  EXPECT_EQ(refreshed.size(), 1u) << "the feed refreshes";
  EXPECT_EQ(navigation->topViewController(), opener) << "nothing else closes";
  EXPECT_TRUE(gone.expired());
}

TEST_F(PublishPostTest, PicturesGoOneByOneAndASecondSendStartsAtTheRefusedOne) {
  const std::vector<std::vector<uint8_t>> pictures = {jpeg(10), jpeg(90), jpeg(170)};
  for (size_t i = 0; i < pictures.size(); ++i) ASSERT_TRUE(composer->saveTmpImage(pictures[i], int64_t(i)));
  selectTags({1});
  // The second of the three uploads (index 1) is refused.
  failUploadAt = 1;

  // The first upload succeeds and the second is refused, which raises the question; "取消" then
  // sends no create request and keeps one picture recorded as uploaded.
  sendThroughPassword();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "存储失败");
  EXPECT_EQ(alert->message, "是否继续上传?");
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  EXPECT_EQ(requestCount("Moments/Create"), 0u);
  EXPECT_EQ(composer->uploadImagesArray.size(), 1u);
  // An uploaded picture cannot be removed.
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("图片1")));
  EXPECT_EQ(VQProgressHUD::lastMessage(), "已上传的图片不能修改");

  // The second send asks for the password again and starts at the refused picture. The log reads
  // p0, p1 refused, p1 again, p2, giving arrival paths 0, 2 and 3.
  sendThroughPassword();
  EXPECT_EQ(requestCount("User/ValidatePwd"), 2u);
  const auto log = uploadLog();
  ASSERT_EQ(log.size(), 4u);
  // Every picture goes to UploadImg under a file name beginning with "Friend_Circle_Image_".
  for (const auto& line : log) EXPECT_EQ(line.rfind("/mobiletools/UploadImg Friend_Circle_Image_", 0), 0u) << line;
  EXPECT_EQ(log[1], log[2]) << "the refused picture is sent again, the first is not";
  ASSERT_EQ(requestCount("Moments/Create"), 1u);
  // img_type "1" marks a post with pictures.
  EXPECT_EQ(lastCreate()["img_type"], "1");
  EXPECT_EQ(lastCreate()["img"], "/p/0;/p/2;/p/3");
  // The server got the staged bytes.
  auto requests = server.requestsTo("/mobiletools/UploadImg");
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].parts[0].content, std::string(pictures[0].begin(), pictures[0].end()));
  // The fourth arrival carries the third picture's bytes, sent as the "file" part with the token
  // in the query.
  EXPECT_EQ(requests[3].parts[0].content, std::string(pictures[2].begin(), pictures[2].end()));
  EXPECT_EQ(requests[0].parts[0].name, "file");
  EXPECT_EQ(requests[0].queryValue("token"), "tok");
}

TEST_F(PublishPostTest, AFailedCreateKeepsEverythingAndTheNextSendUploadsNothingAgain) {
  // Every create request fails until the answer is replaced below.
  answer("Moments/Create", {{"code", 400}, {"msg", "稍后再试"}});
  ASSERT_TRUE(composer->saveTmpImage(jpeg(1), 0));
  composer->publishContent = "正文";
  selectTags({2});
  sendThroughPassword();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "稍后再试");
  // After the failure the composer is no longer sending and stays open, keeping its text and its
  // upload.
  EXPECT_FALSE(composer->isSending());
  EXPECT_EQ(navigation->viewControllers().size(), 2u);

  answer("Moments/Create", {{"code", 200}, {"msg", "发布成功"}});
  sendThroughPassword();
  // The second send reuses "/p/0" from the first and uploads nothing new.
  EXPECT_EQ(uploadLog().size(), 1u);
  ASSERT_EQ(requestCount("Moments/Create"), 2u);
  EXPECT_EQ(lastCreate()["img"], "/p/0");
  EXPECT_EQ(lastCreate()["content"], "正文");
  testing::Driver::advance(1.1);
  settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(PublishPostTest, ARemovedVideoIsNeverPublishedAndANewVideoGoesWithItsOwnThumbnail) {
  answer("Moments/Create", {{"code", 400}, {"msg", "稍后再试"}});
  selectTags({0});
  composer->setShortVideo(writeVideo("first.mp4", 100));
  // The thumbnail file exists as soon as the video is set, before any send.
  const auto firstThumb = base::FileSystem::readBytes(Composer::thumbPath());
  ASSERT_TRUE(firstThumb);
  sendThroughPassword();
  // The video goes first, then its thumbnail; the create request fails, so the composer stays
  // open.
  EXPECT_EQ(uploadLog(), (std::vector<std::string>{"/mobiletools/UploadSmallVideo shortVideo.mp4",
                                                   "/mobiletools/UploadSmallVideoImg shortVideoThumb.jpg"}));
  // img_type "2" marks this short video.
  EXPECT_EQ(lastCreate()["img_type"], "2");
  EXPECT_EQ(lastCreate()["video"], "/p/0");
  EXPECT_EQ(lastCreate()["video_thumb"], "/p/1");

  // The video goes and another comes: both its uploads are new, with the new first frame.
  composer->removeShortVideo();
  // A different green gives a different first frame, and so a different thumbnail.
  composer->setShortVideo(writeVideo("second.mp4", 250));
  answer("Moments/Create", {{"code", 200}, {"msg", "发布成功"}});
  sendThroughPassword();
  // Both uploads happen again for the new video, at arrival paths 2 and 3.
  ASSERT_EQ(uploadLog().size(), 4u);
  EXPECT_EQ(lastCreate()["video"], "/p/2");
  EXPECT_EQ(lastCreate()["video_thumb"], "/p/3");
  auto thumbs = server.requestsTo("/mobiletools/UploadSmallVideoImg");
  ASSERT_EQ(thumbs.size(), 2u);
  EXPECT_NE(thumbs[1].parts[0].content, *firstThumb);
}

// The password check's "验证成功" stays until the video upload first reports progress: an upload
// that cannot even start asks to go on over it, with no empty ring.
TEST_F(PublishPostTest, AVideoUploadFailingBeforeItMovesAsksOverThePasswordChecksWordWithoutARing) {
  selectTags({0});
  composer->setShortVideo(writeVideo("clip.mp4", 100));
  // A file server that is not listening: the upload fails before a byte goes.
  std::string fileServer;
  {
    // Starting and stopping a server yields an address with nobody listening on it.
    testing_support::TestServer closed;
    fileServer = closed.url();
    closed.stop();
  }
  // Only file uploads are routed to the closed address; API calls still reach the test server.
  VQNetworkConst::setBaseURLs(server.url() + VQNetworkConst::kAPIPath, fileServer);
  sendThroughPassword();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "是否继续上传?");
  // The HUD still shows the password check's word behind the question.
  EXPECT_EQ(VQProgressHUD::currentStatus(), "验证成功") << "behind the question, no empty ring";
  // The upload never reached the recording server.
  EXPECT_TRUE(uploadLog().empty());
  EXPECT_EQ(requestCount("Moments/Create"), 0u);
}

// The password check's word stays until the video upload first moves; from then on the ring shows
// how far it got, here held part of the way through by a server that stopped reading.
TEST_F(PublishPostTest, TheRingComesWithTheVideoUploadsFirstMoveAndShowsHowFarItGot) {
  selectTags({0});
  const auto video = writeVideo("clip.mp4", 100);
  {
    // Larger than what the connection's buffers take in before the server reads on.
    std::ofstream padded(video, std::ios::binary | std::ios::app);
    // Appends 48 MiB of zeros (48 << 20 bytes).
    padded << std::string(48u << 20, '\0');
  }
  composer->setShortVideo(video);
  StallingUploadServer fileServer;
  VQNetworkConst::setBaseURLs(server.url() + VQNetworkConst::kAPIPath, fileServer.url());
  // The password as sendThroughPassword gives it, but without settling after it: the upload that
  // follows does not end until the server reads on.
  ASSERT_TRUE(driver.tap(Composer::kSend));
  settle();
  auto alerts = ui::AlertView::visibleAlertViews();
  ASSERT_FALSE(alerts.empty());
  alerts.back()->textFieldAtIndex(0)->setText("demo1234");
  ASSERT_TRUE(driver.answerAlert("验证"));
  auto& overlay = VQProgressOverlay::shared();
  // The progress kind appears with the upload's first move.
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay.kind() == VQProgressOverlay::Kind::Progress; }));
  EXPECT_EQ(overlay.status(), "上传视频中");
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay.progress() > 0; }));
  EXPECT_TRUE(overlay.isVisible());
  EXPECT_EQ(overlay.kind(), VQProgressOverlay::Kind::Progress);
  EXPECT_EQ(overlay.status(), "上传视频中");
  // Below 1 because the server stopped reading part of the way through, and no question is raised
  // while the upload goes on.
  EXPECT_LT(overlay.progress(), 1.0f);
  EXPECT_TRUE(ui::AlertView::visibleAlertViews().empty()) << "the upload goes on";

  // Read on, the server takes the whole video: the ring is full, and says so.
  fileServer.release();
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay.lastMessage() == "上传视频成功"; }));
}

TEST_F(PublishPostTest, ADeletedVideoLeavesAPostOfTextAlone) {
  // The create request fails, so the composer stays open with its uploads.
  answer("Moments/Create", {{"code", 400}, {"msg", "稍后再试"}});
  selectTags({0});
  composer->publishContent = "正文";
  composer->setShortVideo(writeVideo("clip.mp4", 100));
  sendThroughPassword();
  // Video and thumbnail were uploaded once.
  ASSERT_EQ(uploadLog().size(), 2u);
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("视频")));
  ASSERT_TRUE(driver.answerAlert("删除视频"));
  settle();
  // Deleting the video through its square's sheet also removes the thumbnail file.
  EXPECT_FALSE(base::FileSystem::exists(Composer::thumbPath()));
  sendThroughPassword();
  // The second send uploads nothing, and the create request carries the video fields as bare
  // names.
  EXPECT_EQ(uploadLog().size(), 2u);
  auto pairs = lastCreatePairs();
  for (const char* bare : {"img_type", "video", "video_thumb"}) {
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), bare), pairs.end()) << bare;
  }
}

TEST_F(PublishPostTest, PicturesStagedInOneSecondGetTheirOwnFilesAndLeavingRemovesOnlyThem) {
  // A file with the composer's name prefix that the composer did not stage; it must survive
  // leaving.
  const auto foreign = base::Device::caches() / "Friend_Circle_Image_other.jpeg";
  ASSERT_TRUE(base::FileSystem::writeAtomically(foreign, "not mine"));
  ASSERT_TRUE(composer->saveTmpImage(jpeg(10), 0));
  // Two pictures staged at the same index in quick succession still get distinct names and files.
  ASSERT_TRUE(composer->saveTmpImage(jpeg(250), 0));
  ASSERT_EQ(composer->imagesArray.size(), 2u);
  EXPECT_NE(composer->imagesArray[0]->name, composer->imagesArray[1]->name);
  const auto first = composer->imagesArray[0]->path;
  const auto second = composer->imagesArray[1]->path;
  EXPECT_NE(base::FileSystem::readBytes(first), base::FileSystem::readBytes(second));

  // The back button removes the composer's staged files and closes it.
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  settle();
  EXPECT_FALSE(base::FileSystem::exists(first));
  EXPECT_FALSE(base::FileSystem::exists(second));
  EXPECT_TRUE(base::FileSystem::exists(foreign));
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// Yields nullopt when the bytes do not decode, so a comparison fails rather than dereferencing
// nothing.
std::optional<std::pair<int, int>> jpegSize(const std::string& bytes) {
  auto decoded = gfx::Image::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!decoded) return std::nullopt;
  return std::pair{decoded->pixelWidth(), decoded->pixelHeight()};
}

TEST_F(PublishPostTest, AnAlbumPictureIsStagedAsAJpegAndTheSheetThenOffersNoVideo) {
  fillAlbum({200});
  pickFromAlbum({0});
  ASSERT_EQ(composer->imagesArray.size(), 1u);
  const auto& picture = *composer->imagesArray[0];
  EXPECT_EQ(picture.mimeType, "image/JPEG");
  EXPECT_EQ(picture.paramName, "file");
  // The grid's copy is the album's square thumbnail; the picture itself is named by its asset.
  auto bytes = base::FileSystem::readBytes(base::Device::caches() / picture.name);
  ASSERT_TRUE(bytes);
  // The grid file is the album's 150 × 150 thumbnail.
  EXPECT_EQ(jpegSize(*bytes), (std::pair{150, 150}));
  // Until sending converts it, the path carries the "prefix11111_" marker followed by the asset's
  // url.
  EXPECT_EQ(picture.path, "prefix11111_" + services::PhotoLibrary::shared().items()[0].url);

  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("添加图片")));
  auto sheet = driver.currentAlert();
  ASSERT_TRUE(sheet);
  // Once a picture is staged, the sheet offers no "小视频".
  EXPECT_EQ(std::find(sheet->buttons.begin(), sheet->buttons.end(), "小视频"), sheet->buttons.end());
  ASSERT_TRUE(driver.answerAlert("取消"));
}

TEST_F(PublishPostTest, ThePlacePickerSetsAndClearsThePlace) {
  choosePlace(Composer::kPlacePrompt, "天安门");
  EXPECT_EQ(composer->placeTitle, "北京市-天安门");
  EXPECT_TRUE(driver.hasText("北京市-天安门"));
  // Latitude and longitude are formatted with six decimals.
  EXPECT_EQ(composer->publishModel.latitude, "39.908000");
  EXPECT_EQ(composer->publishModel.longitude, "116.397000");
  // Choosing the no-place row restores the prompt text and clears location and coordinates.
  choosePlace("北京市-天安门", VQFriendCircleLocationViewController::kNoPlaceTitle);
  EXPECT_EQ(composer->placeTitle, "所在位置");
  EXPECT_FALSE(composer->publishModel.location);
  EXPECT_FALSE(composer->publishModel.longitude);
}

TEST_F(PublishPostTest, ThreeAlbumPicturesArePickedTogetherAndTheLimitIsNineLessThoseStaged) {
  fillAlbum({40, 120, 200, 250});
  // Items are tapped in the order 2, 0, 1, and the staged pictures keep that order.
  pickFromAlbum({2, 0, 1});
  EXPECT_FALSE(picker()) << "the picker went";
  ASSERT_EQ(composer->imagesArray.size(), 3u);
  // In the order they were marked, each the thumbnail of its own asset.
  const auto& album = services::PhotoLibrary::shared().items();
  const std::vector<size_t> marked = {2, 0, 1};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(composer->imagesArray[i]->path, "prefix11111_" + album[marked[i]].url) << i;
  std::set<std::string> names;
  for (const auto& p : composer->imagesArray) names.insert(p->name);
  EXPECT_EQ(names.size(), 3u);
  // Three pictures and the add square in one row.
  EXPECT_EQ(textCell()->numberOfItems(), 4u);
  EXPECT_TRUE(driver.findByAccessibilityLabel("图片3"));

  // Four more staged pictures make seven, so the picker must allow 9 − 7 = 2.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(composer->saveTmpImage(jpeg(uint8_t(i)), i));
  composer->tableView()->reloadData();
  settle();
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("添加图片")));
  ASSERT_TRUE(driver.answerAlert("从手机相册选择"));
  settle();
  ASSERT_TRUE(picker());
  EXPECT_TRUE(picker()->allowsMultipleSelection);
  EXPECT_EQ(picker()->maximumNumberOfSelection, 2u);
  // No tile shows a mark before it is tapped.
  for (size_t item : {0, 1, 2}) EXPECT_EQ(picker_tiles::markPixels(*picker(), item), 0u) << item;
  ASSERT_TRUE(picker_tiles::tap(driver, *picker(), {0, 1, 2}));
  settle();
  // The third tap is past the limit: two marks, drawn on the tiles tapped first.
  EXPECT_EQ(picker()->markedItems(), (std::vector<size_t>{0, 1}));
  EXPECT_GT(picker_tiles::markPixels(*picker(), 0), 200u);
  EXPECT_GT(picker_tiles::markPixels(*picker(), 1), 200u);
  EXPECT_EQ(picker_tiles::markPixels(*picker(), 2), 0u);
  ASSERT_TRUE(driver.tap("完成"));
  settle();
  // Nine pictures in all: the limit reached, the add square goes.
  EXPECT_EQ(composer->imagesArray.size(), 9u);
  EXPECT_FALSE(driver.findByAccessibilityLabel("添加图片")) << "nine pictures: no add square";
}

TEST_F(PublishPostTest, SendingConvertsAlbumPicturesToFullSizeJpegsBeforeThePasswordIsAsked) {
  fillAlbum({90, 180});
  ASSERT_TRUE(composer->saveTmpImage(jpeg(10), 0));  // a camera photo, staged whole
  composer->tableView()->reloadData();
  settle();
  pickFromAlbum({1, 0});
  // Album pictures take grid positions 1 and 2, after the camera photo.
  const auto gridCopies = std::vector{composer->imagesArray[1]->name, composer->imagesArray[2]->name};
  selectTags({0});
  // Held at the password: the conversion is over by then.
  ASSERT_TRUE(driver.tap(Composer::kSend));
  settle();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "验证用户信息");
  EXPECT_TRUE(uploadLog().empty());
  for (const auto& picture : composer->imagesArray) {
    // After conversion each path is its file in caches, with the marker gone.
    EXPECT_EQ(picture->path, (base::Device::caches() / picture->name).string()) << "no marker left";
    auto bytes = base::FileSystem::readBytes(picture->path);
    ASSERT_TRUE(bytes) << picture->name;
  }
  // The grid's thumbnail files stay alongside the converted pictures.
  for (const auto& copy : gridCopies) EXPECT_TRUE(base::FileSystem::exists(base::Device::caches() / copy)) << copy << " stays";
  ui::AlertView::visibleAlertViews().back()->textFieldAtIndex(0)->setText("demo1234");
  ASSERT_TRUE(driver.answerAlert("验证"));
  settle();

  // The server gets the full-size pictures, in the grid's order.
  auto requests = server.requestsTo("/mobiletools/UploadImg");
  ASSERT_EQ(requests.size(), 3u);
  // The first upload is the 8 × 8 camera photo; the others are full-size 400 × 200 album pictures.
  EXPECT_EQ(jpegSize(requests[0].parts[0].content), (std::pair{8, 8}));
  for (size_t i : {1, 2}) {
    EXPECT_EQ(jpegSize(requests[i].parts[0].content), (std::pair{400, 200})) << i;
    auto decoded = gfx::Image::decode(std::span(reinterpret_cast<const uint8_t*>(requests[i].parts[0].content.data()),
                                                requests[i].parts[0].content.size()));
    // Album item 1 (blue 180) was marked first, so it is the second upload; 12 allows for JPEG
    // loss.
    EXPECT_NEAR(decoded->pixelAt(200, 100).b, i == 1 ? 180 : 90, 12) << i;
  }
  EXPECT_EQ(lastCreate()["img"], "/p/0;/p/1;/p/2");
}

TEST_F(PublishPostTest, APictureGoneFromTheAlbumFailsTheConversionBeforeAnythingIsAsked) {
  fillAlbum({90, 180});
  pickFromAlbum({0, 1});
  selectTags({0});
  // The second picked asset is removed from the album after picking, so its conversion has nothing
  // to read.
  ASSERT_TRUE(services::PhotoLibrary::shared().removeItem(services::PhotoLibrary::shared().items()[1].url));
  // Two attempts show that a failed conversion leaves nothing half-done: each fails the same way,
  // with no password asked and modifyImageIndex back at 0.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ASSERT_TRUE(driver.tap(Composer::kSend));
    settle();
    EXPECT_EQ(VQProgressHUD::lastMessage(), "图片转换失败") << attempt;
    EXPECT_FALSE(driver.currentAlert()) << "no password asked";
    EXPECT_FALSE(composer->isSending());
    EXPECT_EQ(composer->modifyImageIndex, 0);
  }
  // The first stays converted; without the lost one the post goes.
  EXPECT_EQ(composer->imagesArray[0]->path.rfind("prefix11111_", 0), std::string::npos);
  // Removing the lost picture (the second square) lets the post go with a single upload.
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("图片2")));
  ASSERT_TRUE(driver.answerAlert("删除"));
  ASSERT_TRUE(driver.answerAlert("确定"));
  settle();
  sendThroughPassword();
  EXPECT_EQ(uploadLog().size(), 1u);
  EXPECT_EQ(requestCount("Moments/Create"), 1u);
}

TEST_F(PublishPostTest, TheGridShowsThumbnailsKeptInMemoryAndBecomingActiveReloadsIt) {
  ASSERT_TRUE(composer->saveTmpImage(gfx::Image::filled(64, 64, gfx::Color::rgb255(230, 20, 20))->jpegData(0.9), 0));
  composer->tableView()->reloadData();
  settle();
  // The staged file goes away; the grid still shows the picture after the app becomes active.
  ASSERT_TRUE(base::FileSystem::remove(composer->imagesArray[0]->path));
  auto before = driver.findByAccessibilityLabel("图片1");
  // The become-active notification rebuilds the grid, so the square found afterwards is a new
  // view.
  base::NotificationCenter::defaultCenter().post(ui::Application::kDidBecomeActiveNotification, nullptr);
  settle();
  auto square = driver.findByAccessibilityLabel("图片1");
  ASSERT_TRUE(square);
  EXPECT_NE(square, before) << "the grid was built again";
  auto picture = drawn::picture(*square->superview());
  EXPECT_GT(drawn::count(*picture, square->superview()->bounds(), drawn::near(gfx::Color::rgb255(230, 20, 20))), 100u);
}

TEST_F(PublishPostTest, TheEditorShowsAnEmoticonAsItsPictureAndKeepsItsText) {
  auto editor = textCell()->cellTextView;
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel(VQFriendCirclePublishPostViewCell::kPlaceholder)));
  ASSERT_TRUE(editor->isFirstResponder());
  // Colourful ink: the emoticon's picture, never the grey text.
  auto colourful = [](gfx::Pixel p) { return p.a > 128 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80; };
  auto inkOfEditor = [&] {
    auto picture = drawn::picture(*editor);
    return drawn::count(*picture, editor->bounds(), colourful);
  };
  ASSERT_TRUE(driver.typeText("今天[微笑"));
  // An unclosed bracket is still plain text.
  EXPECT_EQ(inkOfEditor(), 0u);
  ASSERT_TRUE(driver.typeText("]"));
  EXPECT_GT(inkOfEditor(), 40u) << "the emoticon shows as its picture";
  EXPECT_EQ(composer->publishContent, "今天[微笑]");
  EXPECT_TRUE(textCell()->placeholderLabel->isHidden());

  // One backspace takes the picture whole.
  ASSERT_TRUE(driver.deleteBackward());
  EXPECT_EQ(composer->publishContent, "今天");
  EXPECT_EQ(inkOfEditor(), 0u);
}

TEST_F(PublishPostTest, TheKeyboardBarTypesEmoticonsAndItsDoneKeyOrADragEndsEditing) {
  auto editor = textCell()->cellTextView;
  auto bar = std::dynamic_pointer_cast<VQRichTextInputAccessoryView>(editor->inputAccessoryView());
  ASSERT_TRUE(bar);
  ASSERT_TRUE(driver.tap(editor));
  // Switches the bar to the expression keyboard.
  ASSERT_TRUE(driver.tap(bar->changeExpressionTypeBtn()));
  settle();
  // The emoji keys are found by their view tag.
  auto key = driver.findAllVisible([](const ui::View& v) { return v.tag() == VQExpressionView::kEmojiKeyTagBase; });
  ASSERT_FALSE(key.empty());
  ASSERT_TRUE(driver.tap(key.front()));
  ASSERT_TRUE(composer->publishContent);
  // The key inserts the emoticon's bracketed text.
  EXPECT_EQ(composer->publishContent->front(), '[') << *composer->publishContent;
  ASSERT_TRUE(driver.tap(bar->expressionView()->sendButton()));
  settle();
  EXPECT_FALSE(editor->isFirstResponder()) << "完成 ends editing";

  ASSERT_TRUE(driver.tap(editor));
  ASSERT_TRUE(editor->isFirstResponder());
  // Dragging the table 40 points up ends editing as well.
  driver.drag(*composer->tableView(), 0, -40);
  settle();
  EXPECT_FALSE(editor->isFirstResponder()) << "dragging the table ends editing";
}

TEST_F(PublishPostTest, AnAlbumVideoGoesAsALongVideo) {
  services::PhotoLibrary::shared().setAuthorizationStatus(services::PhotoLibraryAuthorizationStatus::Authorized);
  ASSERT_TRUE(services::PhotoLibrary::shared().addVideo(writeVideo("album.mp4", 200)));
  selectTags({0});
  composer->takeVideoFromAlbum();
  settle();
  ASSERT_TRUE(picker());
  ASSERT_TRUE(picker_tiles::tap(driver, *picker(), {0}));
  settle();
  // An album video sets videoType 1 with a file URL path and writes its thumbnail.
  EXPECT_EQ(composer->videoType, 1u);
  EXPECT_EQ(composer->shortVideoPath.rfind("file:///", 0), 0u);
  EXPECT_TRUE(base::FileSystem::exists(Composer::thumbPath()));
  EXPECT_TRUE(driver.findByAccessibilityLabel("视频"));
  sendThroughPassword();
  // It uploads to UploadLongVideo, and the create request carries img_type "3".
  EXPECT_EQ(uploadLog(), (std::vector<std::string>{"/mobiletools/UploadLongVideo shortVideo.mp4",
                                                   "/mobiletools/UploadSmallVideoImg shortVideoThumb.jpg"}));
  EXPECT_EQ(lastCreate()["img_type"], "3");
}

TEST_F(PublishPostTest, LeavingAfterTheQuestionOnlyClosesTheComposer) {
  ASSERT_TRUE(composer->saveTmpImage(jpeg(10), 0));
  const auto staged = composer->imagesArray[0]->path;
  // Asks "退出此次编辑？" first; "取消" keeps the composer open and the staged file in place.
  composer->cancelPublishBtnClick();
  settle();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "退出此次编辑？");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "确定"}));
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_TRUE(base::FileSystem::exists(staged));

  composer->cancelPublishBtnClick();
  settle();
  // "确定" closes the composer, but the staged file stays.
  ASSERT_TRUE(driver.answerAlert("确定"));
  settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_TRUE(base::FileSystem::exists(staged)) << "only the back button cleans up";
}

}  // namespace

// An upload answered 200 without a stored path is no upload: the composer asks "是否继续上传?",
// keeps the picture to send again, and posts nothing and says no "发布成功"; once stored, the next
// send posts the stored path.
TEST_F(PublishPostTest, AnUploadAnsweredWithoutAStoredPathCountsAsFailed) {
  ASSERT_TRUE(composer->saveTmpImage(jpeg(10), 0));
  selectTags({1});
  struct Case {
    const char* name;
    base::Value reply;
  };
  // Each reply is code 200 but yields no usable stored path.
  const Case cases[] = {
      {"no data", {{"code", 200}, {"msg", "ok"}}},
      {"data without a value", {{"code", 200}, {"data", base::Value::object()}}},
      {"an empty value", {{"code", 200}, {"data", {{"value", ""}}}}},
      {"data that is a text", {{"code", 200}, {"data", "/p/x"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the upload handler for this case only.
    server.onPrefix("/mobiletools/", [reply = c.reply](const testing_support::RecordedRequest&) {
      return testing_support::Reply::json(reply);
    });
    const size_t uploaded = server.requestsTo("/mobiletools/UploadImg").size();
    sendThroughPassword();
    // Exactly one upload per send, refused on its content.
    EXPECT_EQ(server.requestsTo("/mobiletools/UploadImg").size(), uploaded + 1);
    auto alert = driver.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "是否继续上传?");
    ASSERT_TRUE(driver.answerAlert("取消"));
    settle();
    EXPECT_EQ(requestCount("Moments/Create"), 0u);
    // The picture is not recorded as uploaded, so the next send uploads it again.
    EXPECT_TRUE(composer->uploadImagesArray.empty());
    EXPECT_NE(VQProgressHUD::lastMessage(), "发布成功");
    EXPECT_EQ(navigation->topViewController(), composer);
  }

  // Now uploads are stored, and the following send posts that path.
  server.onPrefix("/mobiletools/", [](const testing_support::RecordedRequest&) {
    return testing_support::Reply::json({{"code", 200}, {"data", {{"value", "/p/kept"}}}});
  });
  sendThroughPassword();
  ASSERT_EQ(requestCount("Moments/Create"), 1u);
  EXPECT_EQ(lastCreate()["img"], "/p/kept");
}
