/*
 * SetUp registers the screens before signing in, then writes the extra user fields, so every
 * screen opened later reads them; the other helpers only read the navigation stack, the user store
 * and the recorded requests.
 */
#pragma once
// The me page's tests: the test server, the personal centre's screens registered and a signed-in
// user with a full record.
#include <memory>

#include "core/login/VQUserHelper.h"
#include "core/ui/VQRightImageTableViewCell.h"
#include "features/personal/PersonalRegistration.h"
#include "tests/support/ScreenHarness.h"

namespace me_test {

class MeScreensTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerMeScreens();
    registerRightImageCellLayouts();
    signIn("10001", "演示用户", "t0k");
    auto user = VQUserHelper::sharedInstance().currentUser();
    user->unitName = "演示单位";
    user->branchName = "第一党支部";
    user->mobile = "13800000000";
    user->nation = "汉族";
    // The edited record is stored back through setCurrentUser, so the new fields count however
    // currentUser handed the record out.
    VQUserHelper::sharedInstance().setCurrentUser(user);
  }

  template <typename T>
  std::shared_ptr<T> top() const {
    return std::dynamic_pointer_cast<T>(navigation->topViewController());
  }
  const VQUserModel& user() const { return *VQUserHelper::sharedInstance().currentUser(); }
  std::string lastForm(const std::string& action, const std::string& key) const {
    auto requests = server.requestsTo(api(action));
    return requests.empty() ? std::string("<none>") : requests.back().formValue(key);
  }
};

}  // namespace me_test
