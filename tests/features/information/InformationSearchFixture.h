#pragma once
// The search screens' tests: the screen harness with a blank root to push onto, a logged-in token,
// and the search screens and the screens results open registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQBranchHomeProperties.h"
#include "core/ui/VQScreenNames.h"
#include "core/ui/VQProgressHUD.h"
#include "features/information/InformationSearchScreens.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQWebDetailViewController.h"
#include "platform/testing/Envelope.h"
#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/ScreenHarness.h"

namespace search_test {

using testing_support::RecordedRequest;
using testing_support::Reply;

using testing_support::envelope;

// The branch home belongs to the organisation screens; the search only fills what it offers.
struct BranchHomeStandIn : ui::ViewController, VQBranchHomeProperties {};

class SearchTest : public ScreenHarness {
 protected:
  SearchTest() {
    ui::Animator::setFinishesImmediately(true);
    VQUserHelper::sharedInstance().setToken(std::string("T0KEN"));
    registerInformationSearchScreens();
    ui::Storyboard::registerScreen<VQActivityDetailViewController>("Information", "VQActivityDetailViewController");
    ui::Storyboard::registerScreen<VQWebDetailViewController>("Information", "VQWebDetailViewController");
    ui::Storyboard::registerScreen<BranchHomeStandIn>(VQScreenNames::kBranchHome.storyboard,
                                                      VQScreenNames::kBranchHome.identifier);
    root = show(std::make_shared<ui::ViewController>());
  }

  static std::string hud() { return VQProgressHUD::lastMessage(); }

  std::shared_ptr<ui::ViewController> root;
  // The name the demo module's search test still uses.
  std::shared_ptr<ui::NavigationController>& nav = navigation;
};

}  // namespace search_test
