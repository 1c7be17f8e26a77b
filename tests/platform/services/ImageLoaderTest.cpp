/*
 * Exercises the shared ImageLoader. It takes a file URL, a plain path, a bundle name or an HTTP
 * address, and either sets the picture on an image view or answers a callback. Answers come on a
 * later turn, so tests wait or pump the main run loop. A replaceable decoder lets tests see which
 * thread decodes and how often. The memory is budgeted by kMemoryBytes and evicts the least
 * recently used picture first. The shared loader keeps this state across tests, so tests clear
 * memory and reset the decoder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/ImageLoader.h"
#include "platform/services/FileURL.h"
#include "platform/testing/TestServer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/testing/Wait.h"

using testing_support::Reply;
using testing_support::TestServer;

namespace {

// Writes a solid square PNG under documents, 4 pixels on a side by default; a failed write fails
// the test.
std::filesystem::path writePicture(const std::string& name, const gfx::Color& colour, int side = 4) {
  const auto path = base::Device::documents() / name;
  const auto png = gfx::Image::filled(side, side, colour)->pngData();
  EXPECT_TRUE(base::FileSystem::writeAtomically(path, std::string(png.begin(), png.end())));
  return path;
}

TEST(ImageLoader, LoadsFilesAndBundleNamesAndOnlyTheLatestRequestLands) {
  auto& loader = services::ImageLoader::shared();
  auto view = std::make_shared<ui::ImageView>();
  const auto red = writePicture("red.png", gfx::Color::rgb255(255, 0, 0));
  const auto blue = writePicture("blue.png", gfx::Color::rgb255(0, 0, 255));

  // Two asks for one view, first the file URL of red and then the plain path of blue; only the
  // later one may land.
  loader.setImage(view, services::fileURL(red));
  loader.setImage(view, blue.string());
  EXPECT_FALSE(view->image()) << "pictures arrive later";
  ASSERT_TRUE(testing_support::waitUntil([&] { return view->image() != nullptr; }));
  // The pump runs any completion still queued, so the pixel check sees the final picture.
  base::RunLoop::main().pump();
  EXPECT_EQ(view->image()->pixelAt(0, 0), (gfx::Pixel{0, 0, 255, 255}));

  gfx::ImagePtr heard;
  bool answered = false;
  // A bundle name is resolved like Image::named, and the view shows that same image object.
  loader.setImage(view, "noImg.png", [&](gfx::ImagePtr image) {
    heard = image;
    answered = true;
  });
  base::RunLoop::main().pump();
  EXPECT_TRUE(answered);
  EXPECT_EQ(heard, gfx::Image::named("noImg.png"));
  EXPECT_EQ(view->image(), heard);

  // Nothing there: the view keeps what it shows and hears none.
  answered = false;
  loader.setImage(view, "no such picture", [&](gfx::ImagePtr image) {
    heard = image;
    answered = true;
  });
  base::RunLoop::main().pump();
  EXPECT_TRUE(answered);
  // On failure the callback still fires, with a null image.
  EXPECT_FALSE(heard);
  EXPECT_EQ(view->image(), gfx::Image::named("noImg.png"));
}

TEST(ImageLoader, AViewThatIsGoneGetsNothing) {
  bool answered = false;
  {
    auto view = std::make_shared<ui::ImageView>();
    services::ImageLoader::shared().setImage(view, "noImg.png", [&](gfx::ImagePtr) { answered = true; });
  }
  // The view was destroyed before the pump, so its queued answer must not reach the callback.
  base::RunLoop::main().pump();
  EXPECT_FALSE(answered);
}

// PNG bytes of a 4 by 4 solid picture, as a string the test server can reply with.
std::string pngBytes(const gfx::Color& colour) {
  const auto png = gfx::Image::filled(4, 4, colour)->pngData();
  return {png.begin(), png.end()};
}

TEST(ImageLoader, FetchedPicturesAreDecodedOffTheMainThreadAndLandOnTheMainQueue) {
  TestServer server;
  server.reply("/p/red.png", Reply::text(pngBytes(gfx::Color::rgb255(255, 0, 0)), "image/png"));
  auto& loader = services::ImageLoader::shared();
  std::vector<bool> decodedOnMain;
  // The decoder records whether each call ran on the main thread; exactly one call, off the main
  // thread, is expected.
  loader.setDecoder([&decodedOnMain](std::span<const uint8_t> bytes) {
    decodedOnMain.push_back(base::RunLoop::main().isMainThread());  // read on main after the wait
    return gfx::Image::decode(bytes);
  });
  auto view = std::make_shared<ui::ImageView>();
  std::optional<bool> heardOnMain;
  loader.setImage(view, server.url() + "/p/red.png",
                  [&](gfx::ImagePtr) { heardOnMain = base::RunLoop::main().isMainThread(); });
  ASSERT_TRUE(testing_support::waitUntil([&] { return heardOnMain.has_value(); }));
  EXPECT_EQ(decodedOnMain, std::vector<bool>{false});
  EXPECT_TRUE(*heardOnMain);
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->pixelAt(0, 0), (gfx::Pixel{255, 0, 0, 255}));
  // An empty decoder restores the default for later tests.
  loader.setDecoder({});
}

// Several asks for one address while it is on its way (cells showing the same avatar) share one
// fetch and one decode; a picture is kept, a failure is not, so a later ask fetches again.
TEST(ImageLoader, AsksForAnAddressOnItsWayShareOneFetch) {
  struct Case {
    const char* name;
    Reply reply;
    bool picture;
  };
  const std::vector<Case> cases{
      {"a picture", Reply::text(pngBytes(gfx::Color::rgb255(0, 255, 0)), "image/png"), true},
      {"a server error", Reply::text("gone", "text/plain", 404), false},
      {"bytes that are no picture", Reply::text("not a picture", "image/png"), false},
  };
  auto& loader = services::ImageLoader::shared();
  size_t decodes = 0;
  loader.setDecoder([&decodes](std::span<const uint8_t> bytes) {
    ++decodes;  // read on main after the wait
    return gfx::Image::decode(bytes);
  });
  TestServer server;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string path = "/p/" + std::to_string(i);
    server.reply(path, c.reply);
    const std::string address = server.url() + path;
    // A 1 by 1 white picture is set on each view first, so a failure can be seen to leave it in
    // place.
    const auto before = gfx::Image::filled(1, 1, gfx::Color::whiteColor());
    std::vector<std::shared_ptr<ui::ImageView>> views{std::make_shared<ui::ImageView>(),
                                                      std::make_shared<ui::ImageView>()};
    std::vector<gfx::ImagePtr> heard;
    size_t answers = 0;
    auto hear = [&](gfx::ImagePtr image) {
      heard.push_back(image);
      ++answers;
    };
    decodes = 0;
    for (auto& view : views) {
      view->setImage(before);
      loader.setImage(view, address, hear);
    }
    // The two views and this load make three asks for the address while it is still on its way.
    loader.loadImage(address, hear);
    ASSERT_TRUE(testing_support::waitUntil([&] { return answers == 3; }));
    // All three asks share one request.
    EXPECT_EQ(server.requestsTo(path).size(), 1u);
    // A 404 is never decoded, while a 200 reply is decoded once even when its bytes are no
    // picture.
    EXPECT_EQ(decodes, c.reply.status == 200 ? 1u : 0u);
    for (const auto& image : heard) EXPECT_EQ(image != nullptr, c.picture);
    for (const auto& view : views) {
      if (c.picture) {
        ASSERT_TRUE(view->image());
        EXPECT_EQ(view->image()->pixelAt(0, 0), (gfx::Pixel{0, 255, 0, 255}));
      } else {
        EXPECT_EQ(view->image(), before) << "a failure leaves the view as it was";
      }
    }

    // A fourth ask comes after the first three finished. A kept picture answers from memory with
    // no new request, while a failure fetches again, making two requests.
    loader.loadImage(address, hear);
    ASSERT_TRUE(testing_support::waitUntil([&] { return answers == 4; }));
    EXPECT_EQ(server.requestsTo(path).size(), c.picture ? 1u : 2u);
    EXPECT_EQ(heard.back() != nullptr, c.picture);
  }
  loader.setDecoder({});
}

}  // namespace

namespace {

// The picture at the path as the loader answers it; none when it answers none.
gfx::ImagePtr loadPicture(services::ImageLoader& loader, const std::filesystem::path& path) {
  // The optional tells "answered" apart from the image, which can be null.
  std::optional<gfx::ImagePtr> heard;
  loader.loadImage(path.string(), [&](gfx::ImagePtr image) { heard = image; });
  EXPECT_TRUE(testing_support::waitUntil([&] { return heard.has_value(); }));
  // A timeout gives null, the same as a failed load.
  return heard.value_or(nullptr);
}

}  // namespace

// The pictures kept in memory stay within their budget, the least recently used going first, and a
// picture too big for it is read again each time. A file removed after its first load shows what
// was kept: only a kept picture still arrives.
TEST(ImageLoader, MemoryKeepsTheRecentlyUsedPicturesWithinItsBudget) {
  auto& loader = services::ImageLoader::shared();
  // Clearing memory keeps pictures from earlier tests out of the budget.
  loader.clearMemory();
  // Two fit in the budget, three do not.
  const int side = int(std::sqrt(services::ImageLoader::kMemoryBytes * 0.4 / 4));
  ASSERT_LE(size_t{2} * side * side * 4, services::ImageLoader::kMemoryBytes);
  ASSERT_GT(size_t{3} * side * side * 4, services::ImageLoader::kMemoryBytes);
  // About 0.6 of the budget once squared and multiplied by 4 bytes.
  const int tooBig = int(std::sqrt(services::ImageLoader::kMemoryBytes * 0.6 / 4));  // over half the budget
  ASSERT_GT(size_t{tooBig} * tooBig * 4, services::ImageLoader::kMemoryBytes / 2);

  auto load = [&](const std::filesystem::path& path) { return loadPicture(loader, path); };
  const auto a = writePicture("a.png", gfx::Color::rgb255(255, 0, 0), side);
  const auto b = writePicture("b.png", gfx::Color::rgb255(0, 255, 0), side);
  const auto c = writePicture("c.png", gfx::Color::rgb255(0, 0, 255), side);
  const auto big = writePicture("big.png", gfx::Color::rgb255(9, 9, 9), tooBig);
  ASSERT_TRUE(load(a));
  ASSERT_TRUE(load(b));
  ASSERT_TRUE(load(a));  // a is now the more recently used
  ASSERT_TRUE(load(c));  // b goes
  ASSERT_TRUE(load(big));
  EXPECT_LE(loader.memoryBytes(), services::ImageLoader::kMemoryBytes);
  // With the files gone, a later load can only succeed from memory.
  for (const auto& path : {a, b, c, big}) std::filesystem::remove(path);

  EXPECT_TRUE(load(a));
  EXPECT_TRUE(load(c));
  EXPECT_FALSE(load(b)) << "the least recently used picture was let go";
  EXPECT_FALSE(load(big)) << "a picture over half the budget is not kept";
  // Only a and c are kept.
  EXPECT_EQ(loader.memoryBytes(), size_t{2} * side * side * 4);
}

// A picture someone still holds (a view showing it) is found again by its address when the budget
// has let it go, without a second load; once nobody holds it, it is gone from memory too.
TEST(ImageLoader, APictureStillHeldIsFoundAgainBeyondTheBudget) {
  auto& loader = services::ImageLoader::shared();
  loader.clearMemory();
  const int side = int(std::sqrt(services::ImageLoader::kMemoryBytes * 0.4 / 4));
  const auto shown = writePicture("shown.png", gfx::Color::rgb255(1, 2, 3), side);
  const auto dropped = writePicture("dropped.png", gfx::Color::rgb255(4, 5, 6), side);
  // held keeps a reference to the picture, as a view showing it would.
  gfx::ImagePtr held = loadPicture(loader, shown);
  ASSERT_TRUE(held);
  ASSERT_TRUE(loadPicture(loader, dropped));
  for (int i = 0; i < 3; ++i) {  // later pictures push both out of the budget
    const auto other = writePicture("other" + std::to_string(i) + ".png", gfx::Color::rgb255(9, 9, i), side);
    ASSERT_TRUE(loadPicture(loader, other));
    std::filesystem::remove(other);
  }
  EXPECT_LE(loader.memoryBytes(), services::ImageLoader::kMemoryBytes);
  std::filesystem::remove(shown);
  std::filesystem::remove(dropped);

  // It is found by address after leaving the budget, and it is the same object.
  EXPECT_EQ(loadPicture(loader, shown), held) << "the picture shown is the one found";
  EXPECT_FALSE(loadPicture(loader, dropped)) << "a picture nobody holds is not kept beyond the budget";
  EXPECT_LE(loader.memoryBytes(), services::ImageLoader::kMemoryBytes);
}

TEST(ImageLoader, AViewThatScalesItsPictureGetsNoMorePixelsThanItShows) {
  auto& loader = services::ImageLoader::shared();
  loader.clearMemory();
  const auto path = writePicture("large.png", gfx::Color::rgb255(40, 80, 120), 400);
  const double scale = ui::Screen::main().scale();

  auto thumbnail = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, 50, 25});
  thumbnail->setContentMode(ui::ContentMode::ScaleAspectFill);
  auto centred = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, 50, 25});
  centred->setContentMode(ui::ContentMode::Center);  // shows the picture's own pixels
  auto unsized = std::make_shared<ui::ImageView>();
  unsized->setContentMode(ui::ContentMode::ScaleAspectFit);
  for (const auto& view : {thumbnail, centred, unsized}) loader.setImage(view, path.string());
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return thumbnail->image() && centred->image() && unsized->image(); }));

  // Filling 50 by 25 points with a square picture needs 50 points on each side; times the screen
  // scale, rounded up, this gives the pixel side.
  const int side = int(std::ceil(50 * scale));
  EXPECT_EQ(thumbnail->image()->pixelWidth(), side);
  EXPECT_EQ(thumbnail->image()->pixelHeight(), side);
  EXPECT_DOUBLE_EQ(thumbnail->image()->size().width, 400) << "its size in points is the picture's";
  EXPECT_EQ(thumbnail->image()->pixelAt(3, 3), (gfx::Pixel{40, 80, 120, 255}));
  EXPECT_EQ(centred->image()->pixelWidth(), 400);
  EXPECT_EQ(unsized->image()->pixelWidth(), 400);
  EXPECT_EQ(centred->image(), unsized->image()) << "the full picture is one, kept apart from the small one";
  // Memory holds the full 400 by 400 picture and the small one, each at 4 bytes per pixel.
  EXPECT_EQ(loader.memoryBytes(), size_t{400} * 400 * 4 + size_t(side) * side * 4);
  std::filesystem::remove(path);
}
