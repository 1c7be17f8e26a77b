#include <gtest/gtest.h>

#include "core/ui/VQActivityIndicatorView.h"
#include "core/ui/VQSegues.h"
#include "features/organization/OrganizationScreens.h"
#include "features/organization/VQOrganizationalStructureInfoDetailViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/ScreenHarness.h"


class OrganizationInfoTest : public ScreenHarness {};

TEST_F(OrganizationInfoTest, PostsItsPathWithTokenAndDeptIdWhileTheSpinnerShows) {
  VQSegues::Hooks::shared().token = [] { return std::optional<std::string>("t0k"); };
  answer("Org/Info", {{"code", 200}, {"data", {{"name", "第一党支部"}}}});
  registerOrganizationScreens();

  struct Case {
    std::string organizationID;
    bool sendsDeptId;
  };
  for (const Case& c : {Case{"42", true}, Case{"", false}}) {
    auto page = ui::Storyboard::instantiateAs<VQOrganizationalStructureInfoDetailViewController>(
        "Manager", "VQOrganizationalStructureInfoDetailViewController");
    ASSERT_TRUE(page);
    page->ca = "Org/Info";
    page->organizationID = c.organizationID;
    const size_t before = server.requestCount();
    page->view();  // loads, and so asks for the data
    EXPECT_TRUE(page->activityIndicatorView());
    ASSERT_TRUE(driver.waitUntil([&] { return page->infoData().has_value(); }));
    EXPECT_FALSE(page->activityIndicatorView());
    EXPECT_EQ(page->nameLabel()->text(), "第一党支部");

    ASSERT_EQ(server.requestCount(), before + 1);
    const auto request = server.lastRequest();
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->formValue("token"), "t0k");
    EXPECT_EQ(request->formValue("dept_id"), c.organizationID);
    bool hasDeptId = false;
    for (const auto& [key, value] : request->form) hasDeptId |= key == "dept_id";
    EXPECT_EQ(hasDeptId, c.sendsDeptId);
  }
}
