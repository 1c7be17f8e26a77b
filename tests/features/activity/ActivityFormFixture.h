#pragma once
// A signed-in user, the activity screens registered, a test server that knows the password and
// answers the forms' start requests, and helpers to fill a form and to send it through the password
// check the way a user does.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "features/activity/ActivityScreens.h"
#include "input/InputRegistration.h"
#include "features/activity/VQActivityStaging.h"
#include "features/activity/VQPartyBranchActivityIssueViewController.h"
#include "features/activity/VQPartyDepartmentActivitiesIssueViewController.h"
#include "platform/gfx/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "tests/support/ScreenHarness.h"

namespace activity_test {

inline base::Value branchTypes() {
  return base::Value::array({
      {{"id", "1"}, {"name", "支部党员大会"}, {"type_flag", ""}, {"list_name", ""}, {"list", base::Value::array()}},
      {{"id", "2"},
       {"name", "党小组会"},
       {"type_flag", "group_id"},
       {"list_name", "党小组"},
       {"list", base::Value::array({{{"id", "g1"}, {"name", "第一党小组"}}, {{"id", "g2"}, {"name", "第二党小组"}}})}},
  });
}

inline base::Value branchMembers() {
  return base::Value::array({{{"id", "7"}, {"name", "张三"}, {"group_id", "g1"}, {"committee_id", ""}},
                             {{"id", "9"}, {"name", "李四"}, {"group_id", "g2"}, {"committee_id", ""}},
                             {{"id", "11"}, {"name", "王五"}, {"group_id", "g1"}, {"committee_id", ""}}});
}

inline std::vector<uint8_t> jpeg(uint8_t red) {
  return gfx::Image::filled(8, 8, gfx::Color::rgb255(red, 10, 10))->jpegData(0.25);
}

class ActivityFormTest : public ScreenHarness {
 public:
  using Branch = VQPartyBranchActivityIssueViewController;
  using Department = VQPartyDepartmentActivitiesIssueViewController;

  void SetUp() override {
    signIn();
    registerInput();
    registerActivityModule();
    answer("User/ValidatePwd", {{"code", 200}, {"msg", "ok"}});
    answer("Publish/BeforeBranchPublish", {{"code", 200}, {"types", branchTypes()}, {"members", branchMembers()}});
    answer("Publish/BeforeUnitPublish",
           {{"code", 200},
            {"types", base::Value::array({{{"id", "11"}, {"name", "专题会议"}}})},
            {"units", base::Value::array({{{"id", "21"}, {"name", "机关党委"}}})}});
    answer("Publish/BranchActPublish", {{"code", 200}, {"msg", "ok"}});
    answer("Publish/UnitActPublish", {{"code", 200}, {"msg", "ok"}});
    // Every upload is stored under a name of its own, in arrival order.
    server.onPrefix("/mobiletools/", [this](const testing_support::RecordedRequest& r) {
      std::lock_guard lock(uploadsMutex);
      const std::string id = "/uploads/" + std::to_string(uploads.size()) + "-" + (r.parts.empty() ? "" : r.parts[0].filename);
      uploads.push_back(r.path + " " + (r.parts.empty() ? "" : r.parts[0].filename));
      if (int(uploads.size()) - 1 == failUploadAt) {
        return testing_support::Reply::json({{"code", 500}, {"msg", "存储失败"}});
      }
      return testing_support::Reply::json({{"code", 200}, {"data", {{"value", id}}}});
    });
  }

  // A form that passes every check.
  static void fill(VQPartyBranchActivityIssueModel& m) {
    m.title = "主题党日";
    m.time = "2026-01-04";
    m.address = "三楼会议室";
    m.compere = "张三";
    m.activityType = branchActivityTypeFrom(branchTypes()[0]);
    m.dueMembers = branchMembersFrom(branchMembers());
    m.actualMembers = m.dueMembers;
    m.content = "学习讨论";
  }
  static void fill(VQPartyDepartmentActivityIssueModel& m) {
    m.title = "专题学习";
    m.time = "2026-01-04";
    m.activityType = VQPartyDepartmentActivityIssueActivityTypeModel{"专题会议", "11"};
    m.branchType = VQPartyDepartmentActivityIssueActivityTypeModel{"机关党委", "21"};
    m.content = "学习讨论";
  }

 protected:
  std::shared_ptr<Branch> openBranch(const std::function<void(Branch&)>& configure = {}) {
    return open<Branch>(Branch::kStoryboard, Branch::kIdentifier, configure);
  }
  std::shared_ptr<Department> openDepartment(const std::function<void(Department&)>& configure = {}) {
    return open<Department>(Department::kStoryboard, Department::kIdentifier, configure);
  }
  // The form pushed over a blank screen, as the publish menu opens it: its back button shows.
  template <typename Form>
  std::shared_ptr<Form> pushForm(const std::function<void(Form&)>& configure = {}) {
    show(std::make_shared<ui::ViewController>());
    auto form = ui::Storyboard::instantiateAs<Form>(Form::kStoryboard, Form::kIdentifier);
    EXPECT_TRUE(form);
    if (!form) return nullptr;
    if (configure) configure(*form);
    return push(form);
  }
  // The back button of the screen on top, tapped.
  bool tapBack() { return driver.tap(driver.findByAccessibilityLabel("返回")); }

  // Taps "发布" and, when the password dialog comes, types the password and confirms.
  void publishThroughPassword() {
    ASSERT_TRUE(driver.tap("发布"));
    settle();
    auto alerts = ui::AlertView::visibleAlertViews();
    if (alerts.empty() || alerts.back()->title() != "验证用户信息") return;
    alerts.back()->textFieldAtIndex(0)->setText("demo1234");
    ASSERT_TRUE(driver.answerAlert("验证"));
    settle();
  }

  std::vector<std::string> uploadLog() {
    std::lock_guard lock(uploadsMutex);
    return uploads;
  }
  // The form fields of the last request to the API action.
  std::map<std::string, std::string> lastForm(const std::string& action) const {
    auto requests = server.requestsTo(api(action));
    std::map<std::string, std::string> fields;
    if (requests.empty()) return fields;
    for (const auto& [key, value] : requests.back().form) fields[key] = value;
    return fields;
  }

  std::mutex uploadsMutex;
  std::vector<std::string> uploads;
  // The upload (counted from 0) that the server refuses once.
  std::atomic<int> failUploadAt{-1};
};

}  // namespace activity_test
