// The main of every test program. Each test case runs in its own process (CTest runs them one by
// one), so the process gets one fresh device folder and the manual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/Clock.h"
#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/TestClock.h"

namespace {

std::filesystem::path makeDeviceFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const auto device = makeDeviceFolder();
  base::Device::setRoot(device);
  base::Clock::shared().useManual(testing_support::kTestEpoch);
  base::RunLoop::main().adoptCurrentThread();
  const int result = RUN_ALL_TESTS();
  if (!std::getenv("LUMORA_KEEP_DEVICE")) {
    std::error_code ec;
    std::filesystem::remove_all(device, ec);
  }
  return result;
}
