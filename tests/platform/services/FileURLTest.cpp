#include <gtest/gtest.h>

#include <string>

#include "platform/services/FileURL.h"

namespace {

TEST(FileURL, FileURLsRoundTripAndOtherAddressesNameNoFile) {
  const std::filesystem::path path = "/device/Library/Caches/feed video #1.mp4";
  // The space becomes %20 and # becomes %23.
  EXPECT_EQ(services::fileURL(path), "file:///device/Library/Caches/feed%20video%20%231.mp4");
  EXPECT_EQ(services::filePathFromURL(services::fileURL(path)), path);
  EXPECT_EQ(services::filePathFromURL("/plain/path.mp4"), std::filesystem::path("/plain/path.mp4"));
  for (const std::string url : {"http://host/a.mp4", "relative.mp4", "file://", "file:///bad%zz", "file:///cut%4", ""}) {
    EXPECT_FALSE(services::filePathFromURL(url)) << url;
  }
}

}  // namespace
