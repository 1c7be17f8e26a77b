// What one process stores, the next process over the same device folder reads: the child process
// writes and quits normally (within the same turn, so only the exit's flush puts the values on
// disk), this process has touched neither store before it reads them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <unistd.h>

#include "core/store/VQKeychainHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "platform/base/UserDefaults.h"

TEST(Restart, CredentialsAndSettingsWrittenByAnEarlierProcessAreRead) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    VQKeychainHelper::defaultAccount().setUsername("zhangsan");
    VQKeychainHelper::defaultAccount().setPassword("s3cret");
    base::UserDefaults::standard().setFloat(1.15f, VQUserDefaultsKeys::kSystemFontSizeScale);
    base::UserDefaults::standard().setInteger(1, VQUserDefaultsKeys::kUseTouchID);
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  EXPECT_EQ(VQKeychainHelper::defaultAccount().username(), "zhangsan");
  EXPECT_EQ(VQKeychainHelper::defaultAccount().password(), "s3cret");
  EXPECT_EQ(base::UserDefaults::standard().floatForKey(VQUserDefaultsKeys::kSystemFontSizeScale), 1.15f);
  EXPECT_EQ(base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID), 1);
}
