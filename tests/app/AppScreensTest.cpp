// One registration call makes every screen that one part of the client opens in another by name.
#include <gtest/gtest.h>

#include "app/AppScreens.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

// Registration comes before any lookup; each case instantiates a screen by storyboard and
// identifier and compares its runtime class, which for the login screen differs from the
// identifier (LoginViewController makes VQLoginViewController).
TEST(AppScreens, EveryScreenOpenedByNameIsRegistered) {
  registerAppScreens();
  struct Case {
    const char* storyboard;
    const char* identifier;
    const char* className;
  };
  const Case cases[] = {
      {"Main", "VQMainTabBarViewController", "VQMainTabBarViewController"},
      {"Login", "LoginViewController", "VQLoginViewController"},
      {"Login", "VQFingerprintLoginViewController", "VQFingerprintLoginViewController"},
      {"Login", "VQVerifyPhoneViewController", "VQVerifyPhoneViewController"},
      {"Information", "VQActivityDetailViewController", "VQActivityDetailViewController"},
      {"Information", "VQNewsDetailViewController", "VQNewsDetailViewController"},
      {"Information", "VQWebDetailViewController", "VQWebDetailViewController"},
      {"Information", "VQUnitHomeViewController", "VQUnitHomeViewController"},
      {"Manager", "VQNoticeBoardDetailViewController", "VQNoticeBoardDetailViewController"},
      {"Manager", "VQOrganizationalStructureInfoDetailViewController", "VQOrganizationalStructureInfoDetailViewController"},
      {"Manager", "VQManagerViewController", "VQManagerViewController"},
      {"Manager", "VQOrganizationalStructureViewController", "VQOrganizationalStructureViewController"},
      {"OrganizationHome", "VQOrganizationHomeViewController", "VQOrganizationHomeViewController"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    auto screen = ui::Storyboard::instantiate(c.storyboard, c.identifier);
    // A null screen means nothing is registered under the pair; the assertion ends the whole test
    // there, before the class check would dereference it.
    ASSERT_TRUE(screen);
    EXPECT_EQ(ui::runtimeClassName(*screen), c.className);
  }
}
