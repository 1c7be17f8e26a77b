// The main of every test program. CTest runs each case in a process of its own, but a program run
// whole (shuffled, repeated) runs them all in one: between cases every process-wide singleton is
// reset, the device folder and the keychain's key folder emptied and the manual clock put back, so
// no case depends on another. Both folders are the program's own, in one temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/Clock.h"
#include "platform/base/Device.h"
#include "platform/base/Keychain.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/TestClock.h"

namespace {

std::filesystem::path makeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The device folder and the key folder, inside the program's temporary folder.
std::filesystem::path deviceIn(const std::filesystem::path& folder) { return folder / "device"; }
std::filesystem::path keysIn(const std::filesystem::path& folder) { return folder / "keys"; }

void startFresh(const std::filesystem::path& folder) {
  base::Device::setRoot(deviceIn(folder));
  base::Keychain::setKeyFolder(keysIn(folder));
  base::Clock::shared().useManual(testing_support::kTestEpoch);
}

class ProcessStateReset : public ::testing::EmptyTestEventListener {
 public:
  explicit ProcessStateReset(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // After the case's fixture is gone: nothing of it is left to run.
  void OnTestEnd(const ::testing::TestInfo&) override {
    base::resetProcessState();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
      std::filesystem::remove_all(entry.path(), ec);
    }
    startFresh(folder_);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const auto folder = makeTemporaryFolder();
  startFresh(folder);
  base::RunLoop::main().adoptCurrentThread();
  // A posted block or timer that throws fails the case that was running.
  base::RunLoop::main().setFailureReporter([](const std::string& what, const std::string& where) {
    ADD_FAILURE() << where << " threw: " << what;
  });
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset(folder));
  const int result = RUN_ALL_TESTS();
  if (!std::getenv("LUMORA_KEEP_DEVICE")) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  return result;
}
