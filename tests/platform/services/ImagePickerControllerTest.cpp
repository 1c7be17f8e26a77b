// The album picker: one pick hands over at once; the multi-photo picker marks photos up to its
// maximum and hands the marked assets over together on "完成", in the order they were marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/base/Device.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/TestVideos.h"

namespace {

using services::ImagePickerController;
using services::PhotoLibrary;
using services::PhotoLibraryItem;

// Records each handover in call order: single picks in singles, and multi-photo handovers in
// picks.
class Recorder : public services::ImagePickerControllerDelegate {
 public:
  void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                          const services::ImagePickerMediaInfo& info) override {
    singles.push_back(info);
  }
  void imagePickerControllerDidFinishPickingAssets(ImagePickerController&, const std::vector<PhotoLibraryItem>& assets) override {
    picks.push_back(assets);
  }
  std::vector<services::ImagePickerMediaInfo> singles;
  std::vector<std::vector<PhotoLibraryItem>> picks;
};

// Authorizes the shared library and adds three 60 by 30 photos that differ only in red (20, 120,
// 220), keeping them so tests can compare by identity.
struct Album {
  std::vector<gfx::ImagePtr> photos;
  Album() {
    PhotoLibrary::shared().setAuthorizationStatus(services::PhotoLibraryAuthorizationStatus::Authorized);
    for (uint8_t red : {20, 120, 220}) {
      photos.push_back(gfx::Image::filled(60, 30, gfx::Color::rgb255(red, 0, 0)));
      PhotoLibrary::shared().addPhoto(photos.back());
    }
  }
};

// Builds a picker on the saved-photos album with the given mode and maximum, reporting to
// recorder.
std::shared_ptr<ImagePickerController> picker(const std::shared_ptr<Recorder>& recorder, bool multiple, size_t maximum) {
  auto made = ImagePickerController::make();
  made->sourceType = services::ImagePickerSourceType::SavedPhotosAlbum;
  made->allowsMultipleSelection = multiple;
  made->maximumNumberOfSelection = maximum;
  made->delegate = recorder;
  return made;
}

// The marks shown on the tiles, by tile.
std::vector<bool> shownMarks(ImagePickerController& picker) {
  std::vector<bool> marks;
  for (const auto& tile : picker.view()->subviews()) {
    // Tiles are the subviews with a positive tag, and other subviews are skipped. A tile's mark is
    // its last subview, visible when the tile is marked.
    if (tile->tag() <= 0) continue;
    marks.push_back(!tile->subviews().back()->isHidden());
  }
  return marks;
}

TEST(ImagePickerController, ASinglePickHandsThePhotoOverAtOnce) {
  Album album;
  auto recorder = std::make_shared<Recorder>();
  auto single = picker(recorder, false, 1);
  // In single mode, chooseItem hands the photo at that index over at once.
  ASSERT_TRUE(single->chooseItem(1));
  ASSERT_EQ(recorder->singles.size(), 1u);
  EXPECT_EQ(recorder->singles[0].originalImage, album.photos[1]);
  EXPECT_TRUE(recorder->picks.empty());
}

TEST(ImagePickerController, TheMultiPhotoPickerMarksUpToItsMaximumAndHandsThemOverInMarkedOrder) {
  Album album;
  auto recorder = std::make_shared<Recorder>();
  auto multi = picker(recorder, true, 2);
  auto window = showInKeyWindow(multi);
  testing::Driver driver;

  EXPECT_FALSE(multi->finishPicking()) << "nothing marked";
  // Choosing a tile marks it; the third mark is refused at a maximum of two; a second choice unmarks.
  ASSERT_TRUE(multi->chooseItem(2));
  ASSERT_TRUE(multi->chooseItem(0));
  EXPECT_FALSE(multi->chooseItem(1));
  EXPECT_EQ(shownMarks(*multi), (std::vector<bool>{true, false, true}));
  // Unmarking 0 frees a slot, so 1 can be marked, and the marked order becomes 2 then 1.
  ASSERT_TRUE(multi->chooseItem(0));
  ASSERT_TRUE(multi->chooseItem(1));
  EXPECT_EQ(multi->markedItems(), (std::vector<size_t>{2, 1}));
  EXPECT_TRUE(recorder->singles.empty()) << "marking hands nothing over";

  // Tapping 完成 hands the marked assets over in one call, in marked order, and clears the marks.
  ASSERT_TRUE(driver.tap("完成"));
  ASSERT_EQ(recorder->picks.size(), 1u);
  const auto& assets = recorder->picks[0];
  ASSERT_EQ(assets.size(), 2u);
  EXPECT_EQ(assets[0].image, album.photos[2]);
  EXPECT_EQ(assets[1].image, album.photos[1]);
  // Each asset carries its own URL.
  EXPECT_NE(assets[0].url, assets[1].url);
  EXPECT_TRUE(multi->markedItems().empty());
}

// The centre of the view on the screen, horizontally.
static double onScreenX(const ui::View& view) { return view.convertPoint(view.bounds().center(), nullptr).x; }

// Where the bar's buttons stand on screen: "取消" on the left and "完成" on the right of the
// multi-photo picker; a single pick has "取消" alone, on the right.
TEST(ImagePickerController, CancelStandsLeftOfDone) {
  Album album;
  auto recorder = std::make_shared<Recorder>();
  auto multi = picker(recorder, true, 2);
  auto window = showInKeyWindow(multi);
  testing::Driver driver;
  const auto cancel = driver.findByText("取消"), done = driver.findByText("完成");
  ASSERT_TRUE(cancel && done);
  const double width = multi->view()->bounds().size.width;
  // Measured against half the width of the picker's view.
  EXPECT_LT(onScreenX(*cancel), width / 2);
  EXPECT_GT(onScreenX(*done), width / 2);
  EXPECT_TRUE(testing::Driver::isVisible(*cancel) && testing::Driver::isVisible(*done));

  auto single = picker(recorder, false, 1);
  // The single picker is shown in a second window, so its 取消 is picked out by window rather than
  // taking the multi picker's.
  auto singleWindow = showInKeyWindow(single);
  std::shared_ptr<ui::View> alone;
  for (const auto& found : driver.findAllByText("取消")) {
    if (found->window() == singleWindow) alone = found;
  }
  ASSERT_TRUE(alone);
  EXPECT_GT(onScreenX(*alone), width / 2);
  const auto texts = testing::Driver::textsOf(*single->view());
  // The single picker's view has no 完成 text at all.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "完成"), 0);
}

TEST(PhotoLibrary, AnAssetIsFoundByItsURLUntilItLeavesTheAlbum) {
  Album album;
  auto& library = PhotoLibrary::shared();
  // The second item's URL, which uses the assets-library scheme.
  const std::string url = library.items()[1].url;
  EXPECT_EQ(url.rfind("assets-library://", 0), 0u);

  auto lookUp = [&](const std::string& address) {
    std::optional<std::optional<PhotoLibraryItem>> found;
    std::optional<base::Error> failed;
    library.assetForURL(address, [&](std::optional<PhotoLibraryItem> asset) { found = asset; },
                        [&](base::Error error) { failed = error; });
    EXPECT_FALSE(found || failed) << "answered on a later turn";
    base::RunLoop::main().pump();
    // found is set only by the result callback and failed only by the failure callback; an inner
    // nullopt in found means the library has no such asset.
    return std::make_pair(found, failed);
  };
  auto [found, failed] = lookUp(url);
  ASSERT_TRUE(found && *found);
  EXPECT_EQ((*found)->image, album.photos[1]);
  EXPECT_FALSE(failed);

  // removeItem reports true because the URL was in the library.
  ASSERT_TRUE(library.removeItem(url));
  std::tie(found, failed) = lookUp(url);
  ASSERT_TRUE(found);
  EXPECT_FALSE(*found) << "a deleted asset is none";

  // With access denied, the lookup answers through the failure callback with kErrorAccessDenied,
  // and the result callback is not called.
  library.setAuthorizationStatus(services::PhotoLibraryAuthorizationStatus::Denied);
  std::tie(found, failed) = lookUp(library.items()[0].url);
  EXPECT_FALSE(found);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->code, PhotoLibrary::kErrorAccessDenied);
}

TEST(PhotoLibrary, TheThumbnailIsTheCentredSquareOfTheUprightPicture) {
  // Left third red, middle blue, right third green: the square is the blue middle.
  std::vector<uint8_t> rgba;
  // Builds a 300 by 100 picture row by row as RGBA bytes, with the colour chosen by x.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x) {
      const gfx::Color c = x < 100 ? gfx::Color::rgb255(255, 0, 0) : x < 200 ? gfx::Color::rgb255(0, 0, 255) : gfx::Color::rgb255(0, 255, 0);
      rgba.insert(rgba.end(), {uint8_t(c.red8()), uint8_t(c.green8()), uint8_t(c.blue8()), 255});
    }
  PhotoLibraryItem item;
  item.image = gfx::Image::make(300, 100, std::move(rgba));
  auto thumbnail = item.thumbnail();
  ASSERT_TRUE(thumbnail);
  // The centred square spans x 100 to 200 of the 100-pixel-high picture, and it comes out at 150
  // by 150 pixels.
  EXPECT_EQ(thumbnail->pixelWidth(), 150);
  EXPECT_EQ(thumbnail->pixelHeight(), 150);
  // Points near two corners and the centre must stay blue, so no red or green edge is pulled in;
  // the margins allow for smoothing.
  for (auto [x, y] : {std::pair{2, 2}, std::pair{75, 75}, std::pair{147, 147}}) {
    const auto p = thumbnail->pixelAt(x, y);
    EXPECT_GT(p.b, 200) << x;
    EXPECT_LT(p.r + p.g, 60) << x;
  }
}

}  // namespace
