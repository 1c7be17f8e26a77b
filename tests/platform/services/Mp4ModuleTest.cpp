#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/services/Mp4ModuleLoader.h"
#include "platform/services/Mp4Reader.h"
#include "platform/services/Mp4Writer.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoTranscode.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestVideos.h"

namespace {

// A shared library that is no video module: the C library, wherever this system keeps it.
std::string someOtherLibrary() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&::getpid), &info) || !info.dli_fname) return "/nonexistent";
  return info.dli_fname;
}

// Without a usable video module every road to a video fails with the module's error, says what it
// was doing, and leaves the files it was given as they were.
TEST(Mp4Module, AMissingOrBrokenModuleIsAClearErrorAndLosesNothing) {
  // Made with the real module, before the variable points elsewhere.
  const auto video = test_videos::write(base::Device::documents() / "kept.mp4", {{gfx::Color::whiteColor(), 0.2}});
  const std::string videoBytes = *base::FileSystem::readBytes(video);
  const auto existing = base::Device::documents() / "existing.mp4";
  ASSERT_TRUE(base::FileSystem::writeAtomically(existing, "an earlier export"));
  const auto notALibrary = base::Device::documents() / "text.so";
  ASSERT_TRUE(base::FileSystem::writeAtomically(notALibrary, "not a shared library"));

  struct Case {
    const char* name;
    std::string module;
  };
  for (const Case& c : {Case{"missing", (base::Device::documents() / "absent.so").string()},
                        Case{"not a library", notALibrary.string()}, Case{"no entry", someOtherLibrary()}}) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedEnvironment environment;
    environment.set(services::kMediaModuleVariable, c.module);
    EXPECT_EQ(services::mediaModulePath(), c.module);

    const auto expectModuleError = [&](const std::optional<base::Error>& error, const std::string& doing) {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->domain, services::Mp4Reader::kErrorDomain);
      EXPECT_EQ(error->code, services::Mp4Reader::kErrorNoModule);
      EXPECT_EQ(error->localizedDescription().rfind(doing, 0), 0u) << error->localizedDescription();
    };
    std::optional<base::Error> error;
    EXPECT_FALSE(services::Mp4Reader::open(video, &error));
    expectModuleError(error, "无法读取视频：");
    error.reset();
    EXPECT_FALSE(services::Mp4Reader::probe(video, &error));
    expectModuleError(error, "无法读取视频：");
    EXPECT_FALSE(services::VideoAsset::withPath(video)->isPlayable());

    services::Mp4WriterSettings settings;
    settings.width = settings.height = 16;
    error.reset();
    EXPECT_FALSE(services::Mp4Writer::open(existing, settings, &error));
    expectModuleError(error, "无法写入视频：");
    expectModuleError(services::transcodeVideo({video}, existing, {}), "无法读取视频：");

    EXPECT_EQ(*base::FileSystem::readBytes(video), videoBytes);
    EXPECT_EQ(*base::FileSystem::readBytes(existing), "an earlier export");
    EXPECT_EQ(base::FileSystem::list(base::Device::documents())->size(), 3u);  // no half-written file
  }

  // The module the build made is found again once the variable is gone.
  std::optional<base::Error> error;
  EXPECT_TRUE(services::Mp4Reader::probe(video, &error)) << error->localizedDescription();
}

}  // namespace
