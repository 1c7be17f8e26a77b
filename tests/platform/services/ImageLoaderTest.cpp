#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/ImageLoader.h"
#include "platform/services/FileURL.h"
#include "platform/ui/ImageView.h"

namespace {

std::filesystem::path writePicture(const std::string& name, const gfx::Color& colour) {
  const auto path = base::Device::documents() / name;
  const auto png = gfx::Image::filled(4, 4, colour)->pngData();
  EXPECT_TRUE(base::FileSystem::writeAtomically(path, std::string(png.begin(), png.end())));
  return path;
}

TEST(ImageLoader, LoadsFilesAndBundleNamesAndOnlyTheLatestRequestLands) {
  auto& loader = services::ImageLoader::shared();
  auto view = std::make_shared<ui::ImageView>();
  const auto red = writePicture("red.png", gfx::Color::rgb255(255, 0, 0));
  const auto blue = writePicture("blue.png", gfx::Color::rgb255(0, 0, 255));

  loader.setImage(view, services::fileURL(red));
  loader.setImage(view, blue.string());
  EXPECT_FALSE(view->image()) << "pictures arrive later";
  ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return view->image() != nullptr; }));
  base::RunLoop::main().pump();
  EXPECT_EQ(view->image()->pixelAt(0, 0), (gfx::Pixel{0, 0, 255, 255}));

  gfx::ImagePtr heard;
  bool answered = false;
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
  EXPECT_FALSE(heard);
  EXPECT_EQ(view->image(), gfx::Image::named("noImg.png"));
}

TEST(ImageLoader, AViewThatIsGoneGetsNothing) {
  bool answered = false;
  {
    auto view = std::make_shared<ui::ImageView>();
    services::ImageLoader::shared().setImage(view, "noImg.png", [&](gfx::ImagePtr) { answered = true; });
  }
  base::RunLoop::main().pump();
  EXPECT_FALSE(answered);
}

}  // namespace
