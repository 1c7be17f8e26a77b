/*
 * Tests the shared photo library: saving a written video or an in-memory picture, the permission
 * prompt, and the ways a save is refused. Each save's completion must still be unanswered right
 * after the call and must be answered once the main run loop is pumped. Stored items are then read
 * back from the library and compared with what was saved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/PhotoLibrary.h"
#include "tests/support/TestVideos.h"

namespace {

using services::PhotoLibrary;
using Status = services::PhotoLibraryAuthorizationStatus;

// Writes a small white 8 by 8 test video as take.mp4 in the documents folder and returns the path
// it was written to.
std::filesystem::path writeVideo() {
  return test_videos::write(base::Device::documents() / "take.mp4", {{gfx::Color::whiteColor(), 1}}, 8, 8);
}

// The outer optional tells whether the completion ran at all and the inner one carries its error,
// so an engaged outer holding nullopt means the save succeeded.
std::optional<std::optional<base::Error>> save(const std::filesystem::path& file) {
  std::optional<std::optional<base::Error>> answer;
  PhotoLibrary::shared().saveVideoAtPath(file, [&](std::optional<base::Error> error) { answer = error; });
  // Checking before the pump shows that the completion is deferred rather than called from inside
  // saveVideoAtPath.
  EXPECT_FALSE(answer) << "the answer comes on a later turn";
  base::RunLoop::main().pump();
  return answer;
}

TEST(PhotoLibrary, SavingCopiesTheVideoIntoTheLibraryAfterAsking) {
  auto& library = PhotoLibrary::shared();
  const auto file = writeVideo();
  auto answer = save(file);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
  // No status is preset in this test, so the save prompts exactly once and leaves the library
  // authorized.
  EXPECT_EQ(library.timesAsked(), 1);
  EXPECT_EQ(library.authorizationStatus(), Status::Authorized);
  ASSERT_EQ(library.items().size(), 1u);
  const auto& item = library.items()[0];
  EXPECT_EQ(item.kind, services::PhotoLibraryItem::Kind::Video);
  // The stored copy sits in the library's own folder, holds the same bytes as the source file and
  // has a preview image attached.
  EXPECT_EQ(item.file.parent_path(), PhotoLibrary::folder());
  EXPECT_EQ(base::FileSystem::readBytes(item.file), base::FileSystem::readBytes(file));
  ASSERT_TRUE(item.image);
}

TEST(PhotoLibrary, RefusalsAreReportedAndStoreNothing) {
  auto& library = PhotoLibrary::shared();
  const auto video = writeVideo();
  const auto text = base::Device::documents() / "notes.mp4";
  ASSERT_TRUE(base::FileSystem::writeAtomically(text, "words"));
  struct Case {
    const char* name;
    Status status;
    std::optional<base::Error> failure;
    std::filesystem::path file;
    int64_t code;
  };
  // Each case presets the status, so no prompt is shown and timesAsked stays 0. The full case
  // injects an error whose code 28 must come back unchanged, and both a text file and a path never
  // written map to kErrorNotCompatible.
  const std::vector<Case> cases = {
      {"denied", Status::Denied, std::nullopt, video, PhotoLibrary::kErrorAccessDenied},
      {"restricted", Status::Restricted, std::nullopt, video, PhotoLibrary::kErrorAccessDenied},
      {"not a video", Status::Authorized, std::nullopt, text, PhotoLibrary::kErrorNotCompatible},
      {"missing", Status::Authorized, std::nullopt, base::Device::documents() / "gone.mp4", PhotoLibrary::kErrorNotCompatible},
      {"full", Status::Authorized, base::Error("disk", 28, "no space"), video, 28},
  };
  for (const auto& c : cases) {
    library.setAuthorizationStatus(c.status);
    library.setSaveFailure(c.failure);
    auto answer = save(c.file);
    // An answer arrived and it is an error.
    ASSERT_TRUE(answer && *answer) << c.name;
    EXPECT_EQ((*answer)->code, c.code) << c.name;
  }
  EXPECT_TRUE(library.items().empty());
  EXPECT_EQ(library.timesAsked(), 0);
}

}  // namespace

TEST(PhotoLibrary, SavingAPictureAnswersOnALaterTurnAndStoresItOnlyWhenAllowed) {
  auto& library = PhotoLibrary::shared();
  const auto picture = gfx::Image::filled(8, 8, gfx::Color::whiteColor());
  struct Case {
    const char* name;
    Status status;
    std::optional<base::Error> failure;
    gfx::ImagePtr image;
    std::optional<int64_t> code;  // none: saved
  };
  const std::vector<Case> cases = {
      {"allowed", Status::Authorized, std::nullopt, picture, std::nullopt},
      {"denied", Status::Denied, std::nullopt, picture, PhotoLibrary::kErrorAccessDenied},
      {"disk full", Status::Authorized, base::Error("test", -1, "磁盘已满"), picture, -1},
      {"no picture", Status::Authorized, std::nullopt, nullptr, PhotoLibrary::kErrorWriteFailed},
  };
  for (const Case& c : cases) {
    // Items pile up in the shared library across cases, so each case compares with the count taken
    // just before it.
    const size_t before = library.items().size();
    library.setAuthorizationStatus(c.status);
    library.setSaveFailure(c.failure);
    std::optional<std::optional<base::Error>> answer;
    library.saveImage(c.image, [&](std::optional<base::Error> error) { answer = error; });
    EXPECT_FALSE(answer) << c.name << ": the answer comes on a later turn";
    base::RunLoop::main().pump();
    ASSERT_TRUE(answer) << c.name;
    // A set code means a refusal: the error code must match and nothing is added. Otherwise
    // exactly one item is appended, holding the very picture pointer that was passed in.
    if (c.code) {
      ASSERT_TRUE(*answer) << c.name;
      EXPECT_EQ((*answer)->code, *c.code) << c.name;
      EXPECT_EQ(library.items().size(), before) << c.name;
    } else {
      EXPECT_FALSE(*answer) << c.name;
      ASSERT_EQ(library.items().size(), before + 1) << c.name;
      EXPECT_EQ(library.items().back().image, picture);
    }
  }
}
